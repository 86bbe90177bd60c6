#include "host/qt/dialogs.h"

#include <QFileDialog>
#include <QFontDialog>
#include <cmath>
#include <ctime>

#include "host/qt/focusreturn.h"
#include "host/qt/qtdc.h"

namespace vardex::host::qt {

std::optional<TFontSpec> TQtFontDialog::ChooseFont(const TFontSpec* font, bool forPrinter) {
  const TFocusReturn focusReturn(parent);
  QFontDialog dialog(MakeFont(font), parent);
  dialog.setWindowTitle(forPrinter ? "Printer Font" : "Font");
  dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.selectedFont();
  const double points = chosen.pointSizeF();
  return TFontSpec{chosen.family().toStdString(),
                   points > 0 ? static_cast<int>(std::lround(points * 10)) : 0};
}

bool TQtFileDialog::SaveFile(TSaveFileSpec& request) {
  const TFocusReturn focusReturn(parent);
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QString::fromStdString(request.filterText));
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  dialog.setWindowModality(Qt::WindowModal);
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.fileName = dialog.selectedFiles().first().toStdString();
  return true;
}

bool TQtFileDialog::OpenFile(TSaveFileSpec& request) {
  const TFocusReturn focusReturn(parent);
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QString::fromStdString(request.filterText), QStringLiteral("All Files (*)")});
  dialog.setWindowModality(Qt::WindowModal);
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.fileName = dialog.selectedFiles().first().toStdString();
  return true;
}

TLocalDate TSystemClock::Today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace vardex::host::qt
