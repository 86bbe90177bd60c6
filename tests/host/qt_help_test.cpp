// The help window beside the window-modal dialogs: opened by a dialog's
// Help button or F1, or by F1 in the main window first, and used (scrolled,
// a link followed, closed) while the dialog is still open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/memory/mainwindow.h"
#include "host/qt/dialog.h"
#include "host/qt/helpwindow.h"
#include "host/qt/mainwindow.h"
#include "support/qt_dialog_run.h"
#include "ui/commands.h"
#include "ui/help.h"
#include "ui/mainwindow.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;

const fs::path kPages = fs::path(VARDEX_TEST_DATA) / ".." / ".." / "docs" / "help";

class QtHelpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::StartQtApplication(); }

  void SetUp() override {
    dir = fs::temp_directory_path() / ("vardex-qthelp-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    viewer = std::make_unique<host::qt::TQtHelpViewer>();
    help = std::make_unique<THtmlHelp>(kHelpFileName, fs::canonical(kPages), *viewer);
    window = std::make_unique<host::qt::TQtMainWindow>();
    dialogs = std::make_unique<host::qt::TQtDialogHost>(window.get());
    presenter = std::make_unique<TCMainWindow>(TMainWindowHost{*window, nullptr, nullptr, nullptr, &clock,
                                                               (dir / "vardex.ini").string(), dialogs.get(),
                                                               help.get()});
    presenter->Create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    presenter.reset();
    dialogs.reset();
    window.reset();
    help.reset();
    viewer.reset();
    fs::remove_all(dir);
  }

  // Runs the command; `user` acts in its dialog, which is cancelled
  // afterwards if still open. Returns whether the dialog was seen.
  bool RunCommand(int id, const std::function<void(QDialog&)>& user) {
    return testing::RunInDialog(*window->Action(id), user);
  }

  std::string Page() const { return viewer->Window()->Browser()->source().fileName().toStdString(); }

  // Uses the help window as a person would, through the window system, so
  // that input a modal dialog blocks would be lost: Page Down scrolls, Tab
  // and Return follow the first link, Escape closes.
  void UseHelp(const std::string& page) {
    host::qt::THelpWindow* help = viewer->Window();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(Page(), page);
    QTextBrowser* browser = help->Browser();
    browser->setFocus();
    QWindow* handle = help->windowHandle();
    QScrollBar* bar = browser->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << page << " is too short to scroll";
    const int before = bar->value();
    QTest::keyClick(handle, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), before);
    bar->setValue(0);
    QTest::keyClick(handle, Qt::Key_Tab);
    QTest::keyClick(handle, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Page() != page; }, 2000)) << "no link followed on " << page;
    QTest::mouseClick(handle, Qt::LeftButton, {},
                      help->findChild<QWidget*>("help-back")->mapTo(help, QPoint(5, 5)));
    EXPECT_EQ(Page(), page);
    QTest::mouseClick(handle, Qt::LeftButton, {},
                      help->findChild<QWidget*>("help-close")->mapTo(help, QPoint(5, 5)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !help->isVisible(); }, 2000));
  }

  fs::path dir;
  host::TMemoryClock clock;
  std::unique_ptr<host::qt::TQtHelpViewer> viewer;
  std::unique_ptr<THtmlHelp> help;
  std::unique_ptr<host::qt::TQtMainWindow> window;
  std::unique_ptr<host::qt::TQtDialogHost> dialogs;
  std::unique_ptr<TCMainWindow> presenter;
};

TEST_F(QtHelpTest, ADialogsHelpButtonOpensHelpThatIsUsableBeforeTheDialogCloses) {
  const bool seen = RunCommand(cmd::Gregorian, [&](QDialog& d) {
    auto* button = d.findChild<QPushButton*>("control-115");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    UseHelp("gregorian.html");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &d);
  });
  EXPECT_TRUE(seen);
}

TEST_F(QtHelpTest, F1FirstThenADialogsF1ShowsItsPageInTheSameWindow) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_F1);
  ASSERT_NE(viewer->Window(), nullptr);
  EXPECT_EQ(Page(), "index.html");
  host::qt::THelpWindow* first = viewer->Window();
  const bool seen = RunCommand(cmd::Julian, [&](QDialog& d) {
    // The help window opened first is not blocked by the dialog.
    EXPECT_TRUE(first->isVisible());
    QScrollBar* bar = first->Browser()->verticalScrollBar();
    first->Browser()->setFocus();
    QTest::keyClick(first->windowHandle(), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }, 2000));
    QTest::keyClick(&d, Qt::Key_F1);
    EXPECT_EQ(viewer->Window(), first);
    UseHelp("julian.html");
    EXPECT_TRUE(d.isVisible());
  });
  EXPECT_TRUE(seen);
}

// The boxes of a binding without pages (a second binding beside the
// fixture's): each is answered as it appears.
TEST_F(QtHelpTest, WithoutPagesTheBoxesSayInitFailedAndChmHelpNull) {
  std::vector<std::pair<std::string, std::string>> boxes;
  auto answerNextBox = [&boxes] {
    QTimer::singleShot(0, [&boxes] {
      if (!QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                           2000))
        return;
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      boxes.emplace_back(box->windowTitle().toStdString(), box->text().toStdString());
      box->accept();
    });
  };
  host::qt::TQtHelpViewer noViewer;
  answerNextBox();
  THtmlHelp noHelp(kHelpFileName, std::nullopt, noViewer);
  answerNextBox();
  noHelp.ShowIndex();
  EXPECT_EQ(noViewer.Window(), nullptr);
  const std::string program = QApplication::applicationName().toStdString();
  EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::string>>{{"5 htmlhelp", "5 Init failed"},
                                                                     {program, "ChmHelp NULL"}}));
}

TEST_F(QtHelpTest, AMissingPageSaysSoAndTheIndexStillWorks) {
  std::ofstream(dir / "index.html") << "<html><body><h1>Only the index</h1></body></html>";
  host::qt::TQtHelpViewer partViewer;
  THtmlHelp partHelp(kHelpFileName, dir, partViewer);
  partHelp.ShowHelpContext(100);
  ASSERT_NE(partViewer.Window(), nullptr);
  EXPECT_NE(partViewer.Window()->Browser()->toPlainText().toStdString().find("Page not found"),
            std::string::npos);
  partHelp.ShowIndex();
  EXPECT_NE(partViewer.Window()->Browser()->toPlainText().toStdString().find("Only the index"),
            std::string::npos);
  partHelp.CloseHelp(true);
  EXPECT_FALSE(partViewer.IsOpen());
}

}  // namespace
}  // namespace vardex
