// Printing through Qt: the print dialog (which always offers printing to a
// PDF file), the page set-up dialog and the page loop.
#pragma once

#include <QPrinter>
#include <optional>
#include <string>

#include "host/host.h"

class QWidget;

namespace vardex::host::qt {

class TQtPrinter : public IPrinter {
 public:
  explicit TQtPrinter(QWidget* parent);

  bool HasDevice() const override { return true; }
  void Setup() override;
  bool Print(IPrintout& printout) override;

  // Prints straight into this PDF file, without asking (tests, scripts).
  void PrintToFile(std::string path) { pdfFile = std::move(path); }
  QPrinter& Printer() { return printer; }

 private:
  QWidget* parent;
  QPrinter printer;
  std::optional<std::string> pdfFile;
};

}  // namespace vardex::host::qt
