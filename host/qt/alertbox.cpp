#include "host/qt/alertbox.h"

#include <QApplication>
#include <QMessageBox>

#include "host/qt/focusreturn.h"

namespace vardex::host::qt {

void ShowAlertBox(std::string_view text, std::string_view caption) {
  const TFocusReturn focusReturn(QApplication::activeWindow());
  QMessageBox box(QMessageBox::Warning,
                  QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace vardex::host::qt
