// vardex-gui: the desktop window.
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "app/display.h"
#include "base/settings.h"
#include "host/qt/dialog.h"
#include "host/qt/dialogs.h"
#include "host/qt/mainwindow.h"
#include "host/qt/printer.h"
#include "ui/commands.h"
#include "ui/mainwindow.h"

namespace {

using vardex::host::qt::TQtMainWindow;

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

// Saves the open dialog as dialog-NAME.png in dir, and closes it.
void PictureDialog(const QString& dir, const QString& name) {
  QWidget* dialog = QApplication::activeModalWidget();
  if (!dialog) return;
  dialog->grab().save(dir + "/dialog-" + name + ".png", "PNG");
  std::printf("%s/dialog-%s.png\n", dir.toLocal8Bit().constData(), name.toLocal8Bit().constData());
  dialog->close();
}

// Shows a few commands and saves what the screen shows after each into
// `dir`, then closes.
void TakeScreenshots(TQtMainWindow& window, vardex::TCMainWindow& presenter, const QString& dir) {
  QDir().mkpath(dir);
  auto grab = [&window, dir](const QString& name) {
    QRect area = window.frameGeometry();
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = nullptr)
      area = area.united(popup->frameGeometry());
    const QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    shot.save(dir + "/" + name, "PNG");
    std::printf("%s/%s\n", dir.toLocal8Bit().constData(), name.toLocal8Bit().constData());
  };
  using Step = std::function<void()>;
  std::vector<Step> steps = {
      [&] { presenter.Command(vardex::cmd::Today); },
      [grab] { grab("today.png"); },
      [&] { presenter.Command(vardex::cmd::Calendar1752); },
      [grab] { grab("calendar-1752.png"); },
      [&] {
        QMenu* file = window.menuBar()->actions().first()->menu();
        file->popup(window.mapToGlobal(
            window.menuBar()->actionGeometry(window.menuBar()->actions().first()).bottomLeft()));
      },
      [grab] { grab("file-menu.png"); },
      [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      },
  };
  // Each dialog: opened by its command (which waits in the dialog), then
  // pictured and cancelled by the next step.
  const std::pair<int, const char*> dialogs[] = {
      {vardex::cmd::Gregorian, "gregorian"}, {vardex::cmd::Julian, "julian"},
      {vardex::cmd::Roman, "roman"},         {vardex::cmd::Republican, "republican"},
      {vardex::cmd::Jewish, "jewish"},       {vardex::cmd::Islamic, "islamic"},
      {vardex::cmd::Egyptian, "egyptian"},   {vardex::cmd::Coptic, "coptic"},
      {vardex::cmd::Saka, "saka"},           {vardex::cmd::JulianDay, "julian-day"},
  };
  for (const auto& [id, name] : dialogs) {
    steps.push_back([&presenter, id = id] { presenter.Command(id); });
    steps.push_back([dir, name = QString(name)] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->grab().save(dir + "/dialog-" + name + ".png", "PNG");
        std::printf("%s/dialog-%s.png\n", dir.toLocal8Bit().constData(), name.toLocal8Bit().constData());
        dialog->close();
      }
    });
  }
  // The option and chooser dialogs, then a tabulation chosen through one:
  // the Chinese year calendar.
  const std::pair<int, const char*> choosers[] = {
      {vardex::cmd::NewYearsDay, "new-year"},    {vardex::cmd::OutputOptions, "options"},
      {vardex::cmd::Calendars, "calendars"},     {vardex::cmd::Almanacs, "almanacs"},
      {vardex::cmd::Ecclesiastical, "festival"},
  };
  for (const auto& [id, name] : choosers) {
    steps.push_back([&presenter, id = id] { presenter.Command(id); });
    steps.push_back([dir, name = QString(name)] { PictureDialog(dir, name); });
  }
  // Chosen, confirmed and pictured in one step, so that no later step runs
  // while the dialog is closing; then the window closes.
  steps.push_back([&presenter, &window, grab] {
    QTimer::singleShot(300, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      if (auto* chinese = dialog->findChild<QAbstractButton*>("control-110")) chinese->click();
      if (auto* ok = dialog->findChild<QAbstractButton*>("control-1")) ok->click();
    });
    presenter.Command(vardex::cmd::Calendars);
    QTimer::singleShot(400, &window, [&window, grab] {
      grab("calendar-chinese.png");
      window.close();
    });
  });
  for (std::size_t i = 0; i < steps.size(); ++i)
    QTimer::singleShot(static_cast<int>(600 + 400 * i), &window, steps[i]);
}

}  // namespace

int main(int argc, char** argv) {
  if (!vardex::app::HasDisplay()) {
    std::fputs(vardex::app::kNoDisplay, stderr);
    return 2;
  }
  QApplication app(argc, argv);
  // Qt takes the numeric locale from the environment; numbers written to
  // files must not become "0,5".
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Vardex");
  QString screenshots;
  const QStringList args = QApplication::arguments();
  const qsizetype at = args.indexOf("--screenshots");
  if (at >= 0 && at + 1 < args.size()) screenshots = args[at + 1];

  try {
    TQtMainWindow window;
    vardex::host::qt::TQtPrinter printer(&window);
    vardex::host::qt::TQtFontDialog fonts(&window);
    vardex::host::qt::TQtFileDialog files(&window);
    vardex::host::qt::TSystemClock clock;
    vardex::host::qt::TQtDialogHost dialogs(&window);
    vardex::TCMainWindow presenter(
        {window, &printer, &fonts, &files, &clock, vardex::TSettingsFile::DefaultPath(), &dialogs});
    presenter.Create();
    CloseOnSignals(window);
    window.show();
    if (!screenshots.isEmpty()) TakeScreenshots(window, presenter, screenshots);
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
