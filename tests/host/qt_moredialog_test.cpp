// The dialogs of the more calendars and the More calendars option as Qt
// widgets: their check boxes and the era list are wired to the presenters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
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
#include "ui/mainwindow.h"
#include "ui/moreinput.h"

namespace vardex {
namespace {

class QtMoreDialogTest : public testing::TQtWindowFixture {
 protected:
  void SetUp() override { Start(); }

  static void SelectRow(QDialog& d, int id, int row) {
    auto* list = Control<QListWidget>(d, id);
    ASSERT_NE(list, nullptr) << id;
    list->setFocus();
    list->setCurrentRow(row);
  }
  static void PressOk(QDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }
};

TEST_F(QtMoreDialogTest, EachDialogOpensFromItsCommand) {
  const std::pair<int, const char*> cases[] = {
      {cmd::Persian, "Convert Persian Date"},       {cmd::Ethiopic, "Convert Ethiopic Date"},
      {cmd::UmmAlQura, "Convert Umm al-Qura Date"}, {cmd::Byzantine, "Convert Byzantine Date"},
      {cmd::Armenian, "Convert Armenian Date"},     {cmd::Japanese, "Convert Japanese Date"},
      {cmd::MoreCalendars, "Set More Calendars"},
  };
  for (const auto& [id, title] : cases) {
    RunCommand(id, [title = title](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), title);
      EXPECT_EQ(d.windowModality(), Qt::WindowModal);
    });
  }
}

TEST_F(QtMoreDialogTest, TheAmeteAlemBoxCountsTheYearFromTheCreation) {
  RunCommand(cmd::Ethiopic, [](QDialog& d) {
    Type(d, ctl::kYear, "2017");
    auto* box = Control<QCheckBox>(d, TInpEth::kAmeteAlem);
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_EQ(Control<QLineEdit>(d, ctl::kYear)->text().toStdString(), "7517");
    Type(d, ctl::kDay, "1");
    PressOk(d);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(presenter->Display().CurrentJulianDay(), 2460565);
}

TEST_F(QtMoreDialogTest, TheEraListAndARefusedJapaneseDate) {
  RunCommand(cmd::Japanese, [](QDialog& d) {
    auto* era = Control<QComboBox>(d, TInpJap::kEraList);
    ASSERT_NE(era, nullptr);
    EXPECT_EQ(era->count(), 5);
    era->setFocus();
    era->setCurrentIndex(jap::kHeisei);
    QTest::keyClick(era, Qt::Key_Tab);
    Type(d, ctl::kYear, "31");
    SelectRow(d, ctl::kMonth, 4);
    Type(d, ctl::kDay, "1");
    PressOk(d);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Control<QLabel>(d, ctl::kNote)->text().toStdString(), "Heisei 31 ended on 30 April 2019");
    SelectRow(d, ctl::kMonth, 3);
    Type(d, ctl::kDay, "30");
    PressOk(d);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(presenter->Display().CurrentJulianDay(), 2458604);
}

TEST_F(QtMoreDialogTest, TheOptionsBoxAddsTheMoreCalendars) {
  RunCommand(cmd::MoreCalendars, [](QDialog& d) {
    auto* box = Control<QCheckBox>(d, TInpMoreOption::kBox);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    box->click();
    PressOk(d);
    EXPECT_FALSE(d.isVisible());
  });
  window->Action(cmd::Today)->trigger();
  EXPECT_NE(presenter->Display().PlainText().find("Japanese Calendar:"), std::string::npos);
}

}  // namespace
}  // namespace vardex
