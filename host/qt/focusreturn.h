// Gives the keyboard focus back to the window a modal chooser, prompt or
// message box was run over, once that has closed. Qt does not re-activate
// the parent window itself, and neither does every window manager, so the
// user's next key would otherwise go nowhere.
#pragma once

#include <QPointer>
#include <QWidget>

namespace vardex::host::qt {

class TFocusReturn {
 public:
  // `owner`: the modal window's parent; its top-level window and the
  // control that has its focus now are what comes back. Null: nothing.
  explicit TFocusReturn(QWidget* owner);
  ~TFocusReturn();
  TFocusReturn(const TFocusReturn&) = delete;
  TFocusReturn& operator=(const TFocusReturn&) = delete;

 private:
  QPointer<QWidget> window;
  QPointer<QWidget> focus;
};

}  // namespace vardex::host::qt
