// Modal dialogs built from templates: Qt widgets for the controls, their
// signals and focus changes turned into the presenters' notifications.
#pragma once

#include "host/dialog.h"

class QWidget;

namespace vardex::host::qt {

class TQtDialogHost : public IDialogHost {
 public:
  // The dialogs are window-modal to `parent`, so other windows (help)
  // stay usable. A dialog run while another is open (a question asked on
  // OK) is window-modal to that one.
  explicit TQtDialogHost(QWidget* parent) : parent(parent) {}
  int Execute(const TDialogTemplate& dialog, IDialogEvents& events) override;

 private:
  QWidget* parent;
  QWidget* running = nullptr;
};

}  // namespace vardex::host::qt
