// Driving the real Qt dialogs from a test: the application object, a
// command's modal dialog run by a zero-delay timer, and its controls by id.
// For the test programs that link Qt only.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QTest>
#include <QTimer>
#include <functional>

namespace vardex::testing {

// One application for the whole test program, with the font the dialog
// layouts are drawn in.
inline void StartQtApplication() {
  static int argc = 1;
  static char name[] = "test_host";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  QApplication::setFont(QFont("DejaVu Sans", 9));
}

// Triggers the action; `user` acts in the modal dialog it opens once that
// dialog is the active window (focus changes reach only the active
// window). A dialog still open afterwards is cancelled. False when no
// dialog came.
inline bool RunInDialog(QAction& action, const std::function<void(QDialog&)>& user) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000)) return;
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->activateWindow();
    if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 2000)) return;
    seen = true;
    user(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  action.trigger();
  return seen;
}

// The control of a template id, or null.
template <typename W>
W* DialogControl(QDialog& dialog, int id) {
  return dialog.findChild<W*>(QString("control-%1").arg(id));
}

}  // namespace vardex::testing
