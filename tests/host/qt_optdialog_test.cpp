// The option and chooser dialogs as Qt widgets, opened from the window's
// menu: each one opens, and OK shows what it chose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/memory/mainwindow.h"
#include "host/qt/dialog.h"
#include "host/qt/mainwindow.h"
#include "support/qt_dialog_run.h"
#include "ui/commands.h"
#include "ui/mainwindow.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;

class QtOptionDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::StartQtApplication(); }

  void SetUp() override {
    dir = fs::temp_directory_path() / ("vardex-qtoptions-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    window = std::make_unique<host::qt::TQtMainWindow>();
    dialogs = std::make_unique<host::qt::TQtDialogHost>(window.get());
    presenter = std::make_unique<TCMainWindow>(TMainWindowHost{*window, nullptr, nullptr, nullptr, &clock,
                                                               (dir / "vardex.ini").string(), dialogs.get()});
    presenter->Create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    presenter.reset();
    dialogs.reset();
    window.reset();
    fs::remove_all(dir);
    std::setlocale(LC_NUMERIC, "C");
  }

  void RunCommand(int id, const std::function<void(QDialog&)>& user) {
    EXPECT_TRUE(testing::RunInDialog(*window->Action(id), user));
  }
  template <typename W>
  static W* Control(QDialog& d, int id) {
    return testing::DialogControl<W>(d, id);
  }
  static void PressOk(QDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }

  std::string Text() { return presenter->Display().PlainText(); }

  fs::path dir;
  host::TMemoryClock clock;
  std::unique_ptr<host::qt::TQtMainWindow> window;
  std::unique_ptr<host::qt::TQtDialogHost> dialogs;
  std::unique_ptr<TCMainWindow> presenter;
};

TEST_F(QtOptionDialogTest, AsInputIsOneGroupWithTheFourStyles) {
  RunCommand(cmd::NewYearsDay, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Set New Year's Day");
    auto* asInput = Control<QRadioButton>(d, 111);
    auto* january = Control<QRadioButton>(d, 107);
    ASSERT_TRUE(asInput && january);
    EXPECT_TRUE(january->isChecked());
    asInput->click();
    EXPECT_FALSE(january->isChecked());
    EXPECT_TRUE(asInput->isChecked());
    PressOk(d);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(presenter->NewYearOption(), 0);
  EXPECT_EQ(presenter->LastDialogCommand(), 0);
}

TEST_F(QtOptionDialogTest, OutputOptionsUnderACommaDecimalLocale) {
  // Qt puts the user's numeric locale into the C library.
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  RunCommand(cmd::OutputOptions, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Output Options");
    auto* margin = Control<QLineEdit>(d, 119);
    auto* oem = Control<QCheckBox>(d, 118);
    ASSERT_TRUE(margin && oem);
    EXPECT_EQ(margin->text().toStdString(), "0.5");
    margin->setFocus();
    margin->selectAll();
    QTest::keyClicks(margin, "1,25x");  // neither comma nor letter is typed
    EXPECT_EQ(margin->text().toStdString(), "125");
    margin->selectAll();
    QTest::keyClicks(margin, "1.25");
    QTest::keyClick(margin, Qt::Key_Tab);  // the focus leaves the margin
    oem->click();
    EXPECT_EQ(margin->text().toStdString(), "1.2");
    PressOk(d);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_FLOAT_EQ(presenter->Display().PrintMargin(), 1.2f);
  EXPECT_TRUE(presenter->Display().OemText());
  presenter->CanClose(false);
  std::setlocale(LC_NUMERIC, "C");
  const TSettingsFile written((dir / "vardex.ini").string());
  EXPECT_EQ(written.ReadString("Display", "PrintMargin", 30, ""), "1.2");
  if (!german) {
    if (std::getenv("CI")) FAIL() << "de_DE.UTF-8 is not installed";
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
}

TEST_F(QtOptionDialogTest, TheCalendarChooserShowsTheChosenYearCalendar) {
  RunCommand(cmd::Calendars, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Calendar");
    auto* year = Control<QLineEdit>(d, 101);
    auto* chinese = Control<QRadioButton>(d, 110);
    ASSERT_TRUE(year && chinese);
    auto* group = qobject_cast<QGroupBox*>(chinese->parentWidget());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title().toStdString(), "&Calendar");
    EXPECT_EQ(year->text().toStdString(), "1583");
    chinese->click();
    EXPECT_EQ(year->text().toStdString(), "4261");
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, "7000");
    QTest::keyClick(year, Qt::Key_Return);  // the year is replaced: the note first
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(year->text().toStdString(), "6600");
    auto* note = Control<QLabel>(d, 150);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->wordWrap());
    EXPECT_EQ(note->text().toStdString(), "Year 7000 is out of range (4261 to 6600): taken as 6600");
    QTest::keyClick(year, Qt::Key_Return);  // the second Enter accepts it
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(presenter->LastDialogCommand(), cmd::Calendars);
  const std::string shown = Text();
  presenter->ShowYearCalendar(8, 6600);
  EXPECT_EQ(shown, Text());
}

TEST_F(QtOptionDialogTest, TheAlmanacChooserShowsTheAlmanac) {
  RunCommand(cmd::Almanacs, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Almanac");
    // An arrow key moves to the next calendar, which is a click on it.
    auto* gregorian = Control<QRadioButton>(d, 102);
    gregorian->setFocus();
    QTest::keyClick(gregorian, Qt::Key_Down);
    EXPECT_TRUE(Control<QRadioButton>(d, 103)->isChecked());  // Julian
    EXPECT_EQ(Control<QLineEdit>(d, 101)->text().toStdString(), "325");
    PressOk(d);
    EXPECT_FALSE(d.isVisible());
  });
  const std::string shown = Text();
  presenter->ShowAlmanac(1, 325);
  EXPECT_EQ(shown, Text());
}

TEST_F(QtOptionDialogTest, TheFestivalChooserReportsTheFestivalsDay) {
  RunCommand(cmd::Ecclesiastical, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Date of Ecclesiastical Festival");
    auto* year = Control<QLineEdit>(d, 101);
    auto* list = Control<QListWidget>(d, 117);
    ASSERT_TRUE(year && list);
    EXPECT_EQ(list->count(), 153);  // A.D. 325
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, "2024");
    list->setFocus();  // the list of 2024
    EXPECT_EQ(list->count(), 154);
    const auto found = list->findItems("Easter Day", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
    PressOk(d);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(presenter->LastDialogCommand(), cmd::Ecclesiastical);
  EXPECT_NE(Text().find("The 31st day of March, 2024 Anno Domini"), std::string::npos) << Text();
}

}  // namespace
}  // namespace vardex
