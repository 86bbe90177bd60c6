// The Find dialog as Qt widgets: the kind choosers, value fields, calendar
// chooser and Find button are wired to the presenter, a refused clue is
// told in the note with the dialog open, and a row double-clicked in the
// list reports its day.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/memory/mainwindow.h"
#include "host/qt/dialog.h"
#include "host/qt/mainwindow.h"
#include "support/qt_dialog_run.h"
#include "support/qt_window_fixture.h"
#include "ui/commands.h"
#include "ui/findinput.h"
#include "ui/mainwindow.h"

namespace vardex {
namespace {

class QtFindTest : public testing::TQtWindowFixture {
 protected:
  void SetUp() override { Start(); }

  static void Choose(QDialog& d, int id, const std::string& label) {
    auto* combo = Control<QComboBox>(d, id);
    ASSERT_NE(combo, nullptr) << id;
    const int index = combo->findText(QString::fromStdString(label));
    ASSERT_GE(index, 0) << label;
    combo->setFocus();
    combo->setCurrentIndex(index);
    QTest::keyClick(combo, Qt::Key_Tab);
  }
  static std::string Note(QDialog& d) { return Control<QLabel>(d, ctl::kNote)->text().toStdString(); }
};

TEST_F(QtFindTest, TheTemplarsFridayFoundAndDoubleClicked) {
  EXPECT_TRUE(testing::RunInDialog(*window->Action(cmd::Find), [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Find Day");
    EXPECT_EQ(d.windowModality(), Qt::WindowModal);
    auto* kind = Control<QComboBox>(d, TInpFind::kKind);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->count(), static_cast<int>(ClueKinds().size()));
    Choose(d, TInpFind::kKind, "Weekday");
    Type(d, TInpFind::kValue, "friday");
    Choose(d, TInpFind::kKind + 1, "Date");
    Type(d, TInpFind::kValue + 1, "13 10");
    Choose(d, TInpFind::kKind + 2, "Year");
    Type(d, TInpFind::kValue + 2, "1307");
    Choose(d, TInpFind::kCalendar, "Julian");
    auto* find = Control<QPushButton>(d, TInpFind::kFind);
    ASSERT_NE(find, nullptr);
    find->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Control<QLabel>(d, TInpFind::kCount)->text().toStdString(), "1 day fits.");
    auto* view = Control<QTableView>(d, TInpFind::kResults);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->model()->rowCount(), 1);
    EXPECT_NE(view->model()->index(0, 0).data().toString().toStdString().find("JD 2198725"),
              std::string::npos);
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_EQ(presenter->Display().CurrentJulianDay(), 2198725);
}

TEST_F(QtFindTest, ARefusedClueIsToldAndEnterFindsThenReports) {
  EXPECT_TRUE(testing::RunInDialog(*window->Action(cmd::Find), [](QDialog& d) {
    Choose(d, TInpFind::kKind, "Weekday");
    Type(d, TInpFind::kValue, "frday");
    QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Note(d).rfind("Cannot read the clue 'weekday=frday'", 0), 0u) << Note(d);
    // Easter on 25 April, 1800 to 2100: Enter finds, Enter again reports
    // the first.
    Choose(d, TInpFind::kKind, "Feast");
    Type(d, TInpFind::kValue, "Easter");
    Choose(d, TInpFind::kKind + 1, "Date");
    Type(d, TInpFind::kValue + 1, "25 4");
    Type(d, TInpFind::kSince, "1800");
    Type(d, TInpFind::kUntil, "2100");
    QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Control<QLabel>(d, TInpFind::kCount)->text().toStdString(), "3 days fit.");
    QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_EQ(presenter->Display().CurrentJulianDay(), 2410022);
}

}  // namespace
}  // namespace vardex
