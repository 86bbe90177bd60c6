// The common dialogs and the local clock.
#pragma once

#include "host/host.h"

class QWidget;

namespace vardex::host::qt {

class TQtFontDialog : public IFontDialog {
 public:
  explicit TQtFontDialog(QWidget* parent) : parent(parent) {}
  // Qt's fonts serve screen and printer alike, so both choose from the
  // same list.
  std::optional<TFontSpec> ChooseFont(const TFontSpec* font, bool forPrinter) override;

 private:
  QWidget* parent;
};

class TQtFileDialog : public IFileDialog {
 public:
  explicit TQtFileDialog(QWidget* parent) : parent(parent) {}
  bool SaveFile(TSaveFileSpec& request) override;
  bool OpenFile(TSaveFileSpec& request) override;

 private:
  QWidget* parent;
};

class TSystemClock : public IClock {
 public:
  TLocalDate Today() const override;
};

}  // namespace vardex::host::qt
