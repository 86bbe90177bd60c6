// The place dialogs as Qt widgets: a date that occurred twice makes the
// dialog ask, with the two days on its radios, and the Place option adds
// the place's block to the next report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cal/places.h"
#include "support/qt_window_fixture.h"
#include "ui/commands.h"
#include "ui/mainwindow.h"
#include "ui/placeinput.h"

namespace vardex {
namespace {

class QtPlaceTest : public testing::TQtWindowFixture {
 protected:
  void SetUp() override { Start(); }
  static void Pick(QDialog& d, int id, const char* text) {
    auto* combo = Control<QComboBox>(d, id);
    ASSERT_NE(combo, nullptr) << id;
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text;
    combo->setFocus();
    combo->setCurrentIndex(index);
  }
  static void TypeIn(QDialog& d, int id, const char* text) {
    auto* edit = Control<QLineEdit>(d, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
};

TEST_F(QtPlaceTest, ADateThatOccurredTwiceIsAskedOnTheRadios) {
  RunCommand(cmd::Place, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Convert Date as Written in a Place");
    EXPECT_FALSE(Control<QRadioButton>(d, TInpPlace::kFirst)->isVisible());
    Pick(d, TPlaceList::kList, "France (france)");
    TypeIn(d, ctl::kDay, "10");
    Pick(d, ctl::kMonth, "April");
    TypeIn(d, ctl::kYear, "1564");
    QTest::keyClick(Control<QLineEdit>(d, ctl::kYear), Qt::Key_Return);
    ASSERT_TRUE(d.isVisible()) << "the dialog asks instead of guessing";
    auto* second = Control<QRadioButton>(d, TInpPlace::kSecond);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->text().toStdString(), "&Second: 10 April 1565 (Julian)");
    EXPECT_EQ(Control<QLabel>(d, ctl::kNote)->text().toStdString(),
              "10 April 1564 occurred twice in france: choose which");
    second->click();
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(presenter->LastDialogCommand(), cmd::Place);
  EXPECT_EQ(presenter->InputDialog(cmd::Place)->GetDayNumber(), place::JulianDay(10, 4, 1565));
}

TEST_F(QtPlaceTest, ThePlaceOptionAddsTheBlockToTheNextReport) {
  RunCommand(cmd::PlaceOption, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Set Place");
    EXPECT_EQ(Control<QComboBox>(d, TPlaceList::kList)->currentText().toStdString(), "None");
    Pick(d, TPlaceList::kList, "Russia (russia)");
    QTest::keyClick(Control<QComboBox>(d, TPlaceList::kList), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  window->Action(cmd::Today)->trigger();
  const std::string text = presenter->Display().PlainText();
  EXPECT_NE(
      text.find(
          "As written in Russia (russia):\n        13 December 2026 (Gregorian, New Year on 1 January)\n"),
      std::string::npos)
      << text;
}

}  // namespace
}  // namespace vardex
