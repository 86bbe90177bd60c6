#include "host/qt/focusreturn.h"

#include <QApplication>

namespace vardex::host::qt {

TFocusReturn::TFocusReturn(QWidget* owner) {
  if (!owner) return;
  window = owner->window();
  focus = window->focusWidget();
}

TFocusReturn::~TFocusReturn() {
  if (!window || !window->isVisible()) return;
  // A window the user has gone to meanwhile (the help window, say) keeps
  // the focus.
  const QWidget* active = QApplication::activeWindow();
  if (active && active != window && active->isVisible()) return;
  window->activateWindow();
  if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace vardex::host::qt
