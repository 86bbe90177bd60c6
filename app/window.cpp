#include "app/window.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>

#include "app/display.h"
#include "base/alert.h"
#include "base/helpdir.h"
#include "base/settings.h"
#include "host/qt/alertbox.h"
#include "host/qt/dialog.h"
#include "host/qt/dialogs.h"
#include "host/qt/helpwindow.h"
#include "host/qt/mainwindow.h"
#include "host/qt/printer.h"
#include "ui/help.h"
#include "ui/mainwindow.h"

namespace vardex::app {
namespace {

using host::qt::TQtMainWindow;

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

// SIGTERM and SIGHUP (a logout, a closed terminal) become a close request,
// so the settings are written as on any other close.
void CloseOnSignals(TQtMainWindow& window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char byte;
    [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
    window.CloseBySignal();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

int RunWindow(int argc, char** argv, const TOnShown& onShown) {
  if (!HasDisplay()) {
    std::fputs(kNoDisplay, stderr);
    return 2;
  }
  QApplication app(argc, argv);
  // Qt takes the numeric locale from the environment; numbers written to
  // files must not become "0,5".
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Vardex");
  // The engines' alerts are boxes while the application object lives, and
  // go to standard error again before it goes.
  struct TAlertBoxes {
    TAlertBoxes() { SetAlertHook(host::qt::ShowAlertBox); }
    ~TAlertBoxes() { SetAlertHook(nullptr); }
  } alertBoxes;
  try {
    // The help binding comes first, before any window, as the viewer's
    // "5 Init failed" box does when the pages are missing.
    host::qt::TQtHelpViewer helpViewer;
    THtmlHelp help(kHelpFileName, FindHelpFolder(), helpViewer);
    TQtMainWindow window;
    host::qt::TQtPrinter printer(&window);
    host::qt::TQtFontDialog fonts(&window);
    host::qt::TQtFileDialog files(&window);
    host::qt::TSystemClock clock;
    host::qt::TQtDialogHost dialogs(&window);
    TCMainWindow presenter(
        {window, &printer, &fonts, &files, &clock, TSettingsFile::DefaultPath(), &dialogs, &help});
    presenter.Create();
    CloseOnSignals(window);
    window.show();
    if (onShown) onShown(window, presenter);
    return QApplication::exec();
  } catch (const std::exception& e) {
    const bool hasText = e.what() && *e.what();
    QMessageBox box(QMessageBox::Critical, hasText ? "Exception" : "Vardex",
                    hasText ? QString::fromUtf8(e.what()) : QString("Undefined Exception"));
    box.exec();
  } catch (...) {
    QMessageBox box(QMessageBox::Critical, "Vardex", "Undefined Exception");
    box.exec();
  }
  return -1;
}

}  // namespace vardex::app
