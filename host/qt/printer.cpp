#include "host/qt/printer.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <algorithm>
#include <stdexcept>

#include "host/qt/focusreturn.h"
#include "host/qt/qtdc.h"

namespace vardex::host::qt {

TQtPrinter::TQtPrinter(QWidget* p) : parent(p), printer(QPrinter::HighResolution) {
  printer.setPageSize(QPageSize(QPageSize::A4));
}

void TQtPrinter::Setup() {
  const TFocusReturn focusReturn(parent);
  QPageSetupDialog dialog(&printer, parent);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.exec();
}

bool TQtPrinter::Print(IPrintout& printout) {
  printer.setDocName(QString::fromStdString(printout.Title()));
  int minPage = 1, maxPage = 1, fromPage = 0, toPage = 0;
  {
    TQtDC info(&printer);
    printout.GetDialogInfo(info, minPage, maxPage, fromPage, toPage);
  }
  if (pdfFile) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(*pdfFile));
    printer.setFromTo(0, 0);
  } else {
    const TFocusReturn focusReturn(parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(minPage, std::max(minPage, maxPage));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("The printer could not be started");
  TQtDC dc(&printer, &painter);
  const TDeviceCaps caps = dc.Caps();
  printout.SetPrintParams(dc, caps.horzRes, caps.vertRes);
  int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
  const int last = printer.toPage() > 0 ? printer.toPage() : INT32_MAX;
  for (int page = first; page <= last && printout.HasPage(page); ++page) {
    if (page > first && !printer.newPage()) throw std::runtime_error("The printer refused a new page");
    printout.PrintPage(page);
  }
  painter.end();
  return true;
}

}  // namespace vardex::host::qt
