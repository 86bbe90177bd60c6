#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "base/alert.h"
#include "base/settings.h"
#include "host/memory/mainwindow.h"
#include "host/qt/alertbox.h"
#include "host/qt/dialog.h"
#include "host/qt/dialogs.h"
#include "host/qt/mainwindow.h"
#include "host/qt/printer.h"
#include "support/qt_dialog_run.h"
#include "ui/commands.h"
#include "ui/mainwindow.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;

class QtWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_host";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) app = new QApplication(argc, argv);
    QApplication::setFont(QFont("DejaVu Sans", 9));
  }

  void SetUp() override {
    dir = fs::temp_directory_path() / ("vardex-qt-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    window = std::make_unique<host::qt::TQtMainWindow>();
    printer = std::make_unique<host::qt::TQtPrinter>(window.get());
    presenter = std::make_unique<TCMainWindow>(
        TMainWindowHost{*window, printer.get(), nullptr, nullptr, &clock, (dir / "vardex.ini").string()});
    presenter->Create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    presenter.reset();
    dialogs.reset();
    files.reset();
    fonts.reset();
    printer.reset();
    window.reset();
    fs::remove_all(dir);
  }

  // A new window and presenter on the same settings file, as at the next
  // start; with `hosts`, the dialogs and choosers run for real.
  void Restart(bool hosts = false) {
    presenter.reset();
    dialogs.reset();
    files.reset();
    fonts.reset();
    printer.reset();
    window = std::make_unique<host::qt::TQtMainWindow>();
    printer = std::make_unique<host::qt::TQtPrinter>(window.get());
    if (hosts) {
      fonts = std::make_unique<host::qt::TQtFontDialog>(window.get());
      files = std::make_unique<host::qt::TQtFileDialog>(window.get());
      dialogs = std::make_unique<host::qt::TQtDialogHost>(window.get());
    }
    presenter =
        std::make_unique<TCMainWindow>(TMainWindowHost{*window, printer.get(), fonts.get(), files.get(),
                                                       &clock, (dir / "vardex.ini").string(), dialogs.get()});
    presenter->Create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  static std::string Describe(const host::TRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
           "x" + std::to_string(r.bottom - r.top);
  }

  // Dark pixels in the result view: text drawn on the light background.
  int InkPixels() {
    QApplication::processEvents();
    const QImage image = window->View()->viewport()->grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
  }

  static inline QApplication* app = nullptr;
  fs::path dir;
  host::TMemoryClock clock;
  std::unique_ptr<host::qt::TQtMainWindow> window;
  std::unique_ptr<host::qt::TQtPrinter> printer;
  std::unique_ptr<host::qt::TQtFontDialog> fonts;
  std::unique_ptr<host::qt::TQtFileDialog> files;
  std::unique_ptr<host::qt::TQtDialogHost> dialogs;
  std::unique_ptr<TCMainWindow> presenter;
};

TEST_F(QtWindowTest, MenusCarryTheCommandTable) {
  EXPECT_EQ(window->windowTitle(), "Vardex");
  const auto menus = window->menuBar()->actions();
  ASSERT_EQ(menus.size(), 6);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[1]->text(), "&Edit");
  EXPECT_EQ(menus[5]->text(), "&Help");
  // Edit: Copy, and the Copy as submenu of the day's forms.
  const auto edit = menus[1]->menu()->actions();
  ASSERT_EQ(edit.size(), 2);
  ASSERT_NE(edit[1]->menu(), nullptr);
  EXPECT_EQ(edit[1]->text(), "Copy &as");
  QStringList copyAs;
  for (QAction* a : edit[1]->menu()->actions()) copyAs << a->text();
  EXPECT_EQ(copyAs.join("|").toStdString(), "&Text|&ISO 8601|E&DTF|&GEDCOM|T&EI|&Wikidata");
  EXPECT_FALSE(window->Action(cmd::CopyAsGedcom)->isEnabled());
  QStringList file;
  for (QAction* a : menus[0]->menu()->actions()) file << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(file.join("|").toStdString(),
            "&New|Check &GEDCOM File...|Save &as...|-|P&rint Setup...|&Print...|-|E&xit");
  EXPECT_EQ(window->Action(cmd::HelpIndex)->text().toStdString(), "&Index\tF1");
  EXPECT_EQ(window->Action(cmd::Bahai)->text().toStdString(), "&Bahá'í...");
  EXPECT_EQ(window->Action(cmd::SaveAs)->shortcut(), QKeySequence("Ctrl+S"));

  EXPECT_FALSE(window->Action(cmd::SaveAs)->isEnabled());
  EXPECT_FALSE(window->Action(cmd::Print)->isEnabled());
  EXPECT_FALSE(window->Action(cmd::Mark)->isEnabled());
  EXPECT_TRUE(window->Action(cmd::PrintSetup)->isEnabled());
  window->Action(cmd::Today)->trigger();
  EXPECT_TRUE(window->Action(cmd::SaveAs)->isEnabled());
  EXPECT_TRUE(window->Action(cmd::Print)->isEnabled());
  EXPECT_TRUE(window->Action(cmd::Mark)->isEnabled());
  EXPECT_TRUE(window->Action(cmd::CopyAsGedcom)->isEnabled());
}

TEST_F(QtWindowTest, TodayPaintsTextAndKeysScroll) {
  EXPECT_EQ(InkPixels(), 0);
  window->Action(cmd::Today)->trigger();
  EXPECT_GT(InkPixels(), 500);
  EXPECT_EQ(presenter->Display().LineHeight(), QFontMetrics(QApplication::font()).lineSpacing());

  window->resize(500, 120);
  QApplication::processEvents();
  QScrollBar* bar = window->View()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << presenter->Scroller()->YRange() << " " << window->ClientHeight() << " "
                               << presenter->Scroller()->TotalHeight();
  window->View()->setFocus();
  QTest::keyClick(window->View(), Qt::Key_End);
  EXPECT_EQ(bar->value(), presenter->Scroller()->YPos());
  EXPECT_GT(bar->value(), 0);
  QTest::keyClick(window->View(), Qt::Key_Home);
  EXPECT_EQ(presenter->Scroller()->YPos(), 0);
  bar->setValue(bar->maximum());  // dragging past the end stops at its limit
  EXPECT_LE(bar->value(), bar->maximum());
  EXPECT_EQ(bar->value(), presenter->Scroller()->YPos());
}

TEST_F(QtWindowTest, PlacementComesBackAsItWasWritten) {
  window->move(40, 30);
  window->resize(600, 400);
  QTest::qWait(20);
  const host::TRect before = window->FrameRect();
  presenter->CanClose(false);
  presenter.reset();
  window = std::make_unique<host::qt::TQtMainWindow>();
  presenter = std::make_unique<TCMainWindow>(
      TMainWindowHost{*window, printer.get(), nullptr, nullptr, &clock, (dir / "vardex.ini").string()});
  presenter->Create();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTest::qWait(20);
  const host::TRect after = window->FrameRect();
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
}

// A window manager reports its decorations only after the window is shown,
// and a window that took the saved frame for its inside grew by them at
// every start.
TEST_F(QtWindowTest, EachStartWritesBackTheFrameItRead) {
  const host::TRect saved{100, 80, 740, 560};
  std::ofstream(dir / "vardex.ini") << "[Display]\nLeft=100\nRight=740\nTop=80\nBottom=560\n";
  for (int start = 1; start <= 3; ++start) {
    Restart();
    (void)QTest::qWaitFor([&] { return Describe(window->FrameRect()) == Describe(saved); }, 3000);
    QTest::qWait(100);  // a late word from the window manager
    EXPECT_EQ(Describe(window->FrameRect()), Describe(saved)) << "start " << start;
    presenter->CanClose(false);
    const TSettingsFile file((dir / "vardex.ini").string());
    const host::TRect written{file.ReadInt("Display", "Left", 0), file.ReadInt("Display", "Top", 0),
                              file.ReadInt("Display", "Right", 0), file.ReadInt("Display", "Bottom", 0)};
    EXPECT_EQ(Describe(written), Describe(saved)) << "start " << start;
  }
}

// A saved placement that would hide the window, or that no rectangle can
// hold, leaves the window where the system put it.
TEST_F(QtWindowTest, OnlyAPlacementThatShowsIsTaken) {
  struct Case {
    host::TRect rect;
    bool shows;
  };
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const Case cases[] = {
      {{100, 80, 740, 560}, true},         {{-600, -400, 40, 40}, true},
      {{-600, -400, 20, 40}, false},  // too little of it on the screen to grab
      {{100, 80, 100, 560}, false},        {{740, 80, 100, 560}, false},
      {{kMax - 600, 0, kMax, 400}, false}, {{kMin, kMin, kMin + 600, kMin + 400}, false},
      {{kMin, 0, kMax, 400}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(window->OnSomeScreen(c.rect), c.shows) << Describe(c.rect);
}

// The same starts on an X server with a window manager that draws a title
// bar and borders, where these tools are installed.
TEST_F(QtWindowTest, EachStartWritesBackTheFrameItReadUnderAWindowManager) {
  if (std::system("{ command -v Xvfb && command -v openbox && command -v xprop; } > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb, openbox or xprop is missing";
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const fs::path log = dir / "x.log";
  // The X server picks a free display and names it; the window manager is
  // up once it has set its check window on the root.
  const std::string script =
      "cd '" + dir.string() +
      "' || exit 2\n"
      "Xvfb -displayfd 1 -nolisten tcp -screen 0 1280x1024x24 > display 2> /dev/null & x=$!\n"
      "for i in $(seq 100); do [ -s display ] && break; sleep 0.05; done\n"
      "export DISPLAY=:$(head -1 display) QT_QPA_PLATFORM=xcb\n"
      "openbox > /dev/null 2>&1 & wm=$!\n"
      "for i in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && "
      "break; "
      "sleep 0.05; done\n"
      "'" +
      self.string() + "' --gtest_filter=QtWindowTest.EachStartWritesBackTheFrameItRead > '" + log.string() +
      "' 2>&1\nstatus=$?\n"
      "kill $wm $x; wait\nexit $status\n";
  std::ofstream(dir / "x.sh") << script;
  const int status = std::system(("bash '" + (dir / "x.sh").string() + "' > /dev/null 2>&1").c_str());
  std::ifstream in(log);
  const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// After a chooser, a prompt or a message box run over the window, the
// window is active again and its view has the keyboard.
TEST_F(QtWindowTest, TheFocusComesBackAfterEveryNestedWindow) {
  Restart(true);
  window->Action(cmd::Today)->trigger();
  presenter->SetDialogCommand(cmd::Julian, [](TCMainWindow&) -> bool { throw 42; });
  struct Case {
    int command;
    const char* what;
  };
  const Case cases[] = {
      {cmd::Gregorian, "a date dialog"}, {cmd::DisplayFont, "the font dialog"},
      {cmd::SaveAs, "the file dialog"},  {cmd::PrintSetup, "the page set-up"},
      {cmd::About, "the about box"},     {cmd::Julian, "a message box"},
  };
  for (const Case& c : cases) {
    window->activateWindow();
    window->View()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 2000));
    QString shown;
    EXPECT_TRUE(testing::RunInDialog(*window->Action(c.command), [&shown](QDialog& d) {
      shown = d.windowTitle();
    })) << c.what;
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 2000))
        << c.what << " (" << shown.toStdString() << ")";
    EXPECT_EQ(QApplication::focusWidget(), window->View()) << c.what;
  }
}

// An engine's alert is a box with no owner, modal to the whole program;
// afterwards the window has the keyboard again.
TEST_F(QtWindowTest, AnEnginesAlertIsABoxOfItsOwn) {
  window->activateWindow();
  window->View()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 2000));
  const AlertHook previous = SetAlertHook(host::qt::ShowAlertBox);
  std::string shown;
  QTimer::singleShot(0, [&shown] {
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000)) return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->windowTitle().toStdString() + ": " + box->text().toStdString();
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    box->accept();
  });
  Alert("Chinese month not found in Set()");
  SetAlertHook(previous);
  EXPECT_EQ(shown, "Vardex: Chinese month not found in Set()");
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 2000));
  EXPECT_EQ(QApplication::focusWidget(), window->View());
}

TEST_F(QtWindowTest, EnterRepeatsTheLastDialogAndF1DoesNothing) {
  int runs = 0;
  presenter->SetDialogCommand(cmd::Gregorian, [&runs](TCMainWindow&) { return ++runs > 0; });
  window->activateWindow();
  QTest::qWait(20);
  QTest::keyClick(window.get(), Qt::Key_Return);
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_EQ(runs, 0);
  window->Action(cmd::Gregorian)->trigger();
  QTest::keyClick(window.get(), Qt::Key_Return);
  QTest::keyClick(window.get(), Qt::Key_Enter);
  EXPECT_EQ(runs, 3);
}

TEST_F(QtWindowTest, ErrorsThatGetPastThePresenterAreShown) {
  presenter->SetDialogCommand(cmd::Gregorian, [](TCMainWindow&) -> bool { throw 42; });
  QString shown;
  EXPECT_TRUE(testing::RunInDialog(*window->Action(cmd::Gregorian), [&shown](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) shown = box->windowTitle() + ": " + box->text();
  }));
  EXPECT_EQ(shown, "Vardex: Undefined Exception");
  // The program goes on.
  window->Action(cmd::Today)->trigger();
  EXPECT_GT(presenter->Display().LineCount(), 0);
}

TEST_F(QtWindowTest, CtrlCCopiesTheText) {
  window->Action(cmd::Today)->trigger();
  window->activateWindow();
  QTest::qWait(20);
  QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), presenter->Display().PlainText());
}

TEST_F(QtWindowTest, PrintingToPdfProducesThePages) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is missing";
  TDisplay& display = presenter->Display();
  display.ClearText(true);
  display.AddLine("A printed title", TDisplay::kTitle);
  for (int i = 1; i <= 150; ++i) display.AddLine("printed line " + std::to_string(i), TDisplay::kTabbed);
  display.Relayout();
  const std::string pdf = (dir / "out.pdf").string();
  printer->PrintToFile(pdf);
  presenter->Command(cmd::Print);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string txt = (dir / "out.txt").string();
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
  std::FILE* f = std::fopen(txt.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string text;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  // pdftotext ends every page with a form feed.
  const auto pages = std::count(text.begin(), text.end(), '\f');
  EXPECT_GE(pages, 2);
  std::size_t titles = 0;
  for (std::size_t at = text.find("A printed title"); at != std::string::npos;
       at = text.find("A printed title", at + 1))
    ++titles;
  EXPECT_EQ(static_cast<long>(titles), pages);
  for (int i : {1, 75, 150})
    EXPECT_NE(text.find("printed line " + std::to_string(i) + "\n"), std::string::npos) << i;
}

}  // namespace
}  // namespace vardex
