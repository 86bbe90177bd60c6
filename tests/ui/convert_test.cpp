// The Convert commands of the main window with their date dialogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cal/julian.h"
#include "host/memory/dialog.h"
#include "host/memory/mainwindow.h"
#include "support/main_window.h"
#include "ui/commands.h"
#include "ui/dateinput.h"
#include "ui/mainwindow.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;
using host::kIdOk;
using host::TMemoryDialog;

class ConvertTest : public testing::TMainWindowFixture {
 protected:
  void Close() {
    presenter->CanClose(false);
    presenter.reset();
  }
};

TEST_F(ConvertTest, OkShowsTheReportOfTheChosenDay) {
  TCMainWindow& w = Start();
  dialogs.script = [](TMemoryDialog& d) {
    d.Type(112, "2451545");
    d.Click(kIdOk);
  };
  w.Command(cmd::JulianDay);
  EXPECT_EQ(dialogs.runs, std::vector<int>{9});
  EXPECT_NE(Report().find("Julian day number:  2 451 545"), std::string::npos);
  EXPECT_EQ(w.LastDialogCommand(), cmd::JulianDay);
}

TEST_F(ConvertTest, EveryDateCommandOpensItsDialog) {
  TCMainWindow& w = Start();
  const std::pair<int, int> commands[] = {
      {cmd::Gregorian, 1}, {cmd::Julian, 2}, {cmd::Islamic, 4},   {cmd::Egyptian, 5}, {cmd::Coptic, 6},
      {cmd::Saka, 7},      {cmd::Jewish, 8}, {cmd::JulianDay, 9}, {cmd::Roman, 10},   {cmd::Republican, 11}};
  dialogs.script = [](TMemoryDialog& d) { d.Click(kIdOk); };
  for (const auto& [id, templateId] : commands) {
    dialogs.runs.clear();
    EXPECT_TRUE(w.CommandEnabled(id));
    w.Command(id);
    EXPECT_EQ(dialogs.runs, std::vector<int>{templateId}) << id;
    EXPECT_EQ(w.LastDialogCommand(), id);
    EXPECT_EQ(w.Display().LineCount() > 0, true);
  }
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(ConvertTest, CancelShowsNothingAndEnterRepeatsTheLastOk) {
  TCMainWindow& w = Start();
  dialogs.script = [](TMemoryDialog& d) { d.Click(2); };
  w.Command(cmd::Gregorian);
  EXPECT_EQ(w.Display().LineCount(), 0);
  EXPECT_EQ(w.LastDialogCommand(), 0);
  w.Command(cmd::RepeatLast);  // nothing confirmed yet
  EXPECT_EQ(dialogs.runs.size(), 1u);

  dialogs.script = [](TMemoryDialog& d) {
    d.Type(101, "2000");
    d.Click(kIdOk);
  };
  w.Command(cmd::Gregorian);
  EXPECT_EQ(w.LastDialogCommand(), cmd::Gregorian);
  // Enter opens the same dialog with its last values.
  std::string year;
  dialogs.script = [&](TMemoryDialog& d) {
    year = d.Text(101);
    d.Click(2);
  };
  w.Command(cmd::RepeatLast);
  EXPECT_EQ(dialogs.runs.back(), 1);
  EXPECT_EQ(year, "2000");
  EXPECT_EQ(w.LastDialogCommand(), cmd::Gregorian);
}

TEST_F(ConvertTest, JulianAndRomanSetTheReportsNewYearStyle) {
  TCMainWindow& w = Start();
  EXPECT_EQ(w.NewYearOption(), 1);
  EXPECT_EQ(w.Display().NewYearStyle(), 1);
  // The stored option is 1, which the report follows whatever the dialog.
  dialogs.script = [](TMemoryDialog& d) { d.Click(108), d.Click(kIdOk); };
  w.Command(cmd::Julian);
  EXPECT_EQ(w.Display().NewYearStyle(), 1);
  Close();

  PutSettings("[Display]\nNYD=0\n[Input]\nJulianNYD=3\nRomanNYD=4\n");
  TCMainWindow& again = Start();
  EXPECT_EQ(again.Display().NewYearStyle(), 3);
  dialogs.script = [](TMemoryDialog& d) { d.Click(108), d.Click(kIdOk); };
  again.Command(cmd::Julian);
  EXPECT_EQ(again.Display().NewYearStyle(), 2);
  dialogs.script = [](TMemoryDialog& d) { d.Click(kIdOk); };
  again.Command(cmd::Roman);
  EXPECT_EQ(again.Display().NewYearStyle(), 4);
  // A style clicked and cancelled changes nothing.
  dialogs.script = [](TMemoryDialog& d) { d.Click(107), d.Click(2); };
  again.Command(cmd::Julian);
  EXPECT_EQ(again.Display().NewYearStyle(), 4);
  Close();
  EXPECT_NE(GetSettings().find("JulianNYD=2\n"), std::string::npos);
}

TEST_F(ConvertTest, TheStoredOptionIsClamped) {
  PutSettings("[Display]\nNYD=9\n");
  EXPECT_EQ(Start().NewYearOption(), 4);
  Close();
  PutSettings("[Display]\nNYD=-2\n");
  EXPECT_EQ(Start().NewYearOption(), 0);
}

TEST_F(ConvertTest, DatesAreRememberedAcrossRuns) {
  TCMainWindow& w = Start();
  dialogs.script = [](TMemoryDialog& d) {
    d.Type(103, "14");
    d.Select(102, 6);
    d.Type(101, "1789");
    d.Click(kIdOk);
  };
  w.Command(cmd::Gregorian);
  Close();
  const std::string text = GetSettings();
  // Written in the order the dialogs were made.
  const char* keys[] = {"Gregorian=", "Julian=", "JulianNYD=", "Islamic=", "Egyptian=", "Coptic=", "Saka=",
                        "Jewish=",    "JDay=",   "RomanAUC=",  "Roman=",   "RomanNYD=", "French="};
  std::size_t at = 0;
  for (const char* key : keys) {
    const std::size_t found = text.find(std::string("\n") + key, at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found + 1;
  }
  TCMainWindow& next = Start();
  std::string day, year, month;
  dialogs.script = [&](TMemoryDialog& d) {
    day = d.Text(103);
    month = d.SelectedText(102);
    year = d.Text(101);
    d.Click(kIdOk);
  };
  next.Command(cmd::Gregorian);
  EXPECT_EQ(day + " " + month + " " + year, "14 July 1789");
}

TEST_F(ConvertTest, ACommandWhoseDialogCannotBeMadeIsGreyed) {
  TCMainWindow& w = Start([](int id, const TSettingsFile&) -> std::unique_ptr<TInpBase> {
    if (id == cmd::Coptic) throw std::runtime_error("no Coptic dialog");
    return nullptr;
  });
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "no Coptic dialog");
  EXPECT_FALSE(w.CommandEnabled(cmd::Coptic));
  EXPECT_TRUE(w.CommandEnabled(cmd::Saka));
  EXPECT_EQ(w.InputDialog(cmd::Coptic), nullptr);
  ASSERT_NE(w.InputDialog(cmd::Saka), nullptr);
  w.Command(cmd::Coptic);
  EXPECT_TRUE(dialogs.runs.empty());
}

TEST_F(ConvertTest, AnErrorInADialogIsReportedAfterIt) {
  class TBroken : public TInpGreg {
   public:
    using TInpGreg::TInpGreg;
    bool Commit() override { throw std::runtime_error("Commit failed"); }
  };
  TCMainWindow& w = Start([](int id, const TSettingsFile& f) -> std::unique_ptr<TInpBase> {
    if (id == cmd::Gregorian) return std::make_unique<TBroken>(f);
    return nullptr;
  });
  dialogs.script = [](TMemoryDialog& d) { d.Click(kIdOk); };
  w.Command(cmd::Gregorian);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "Commit failed");
  EXPECT_EQ(w.LastDialogCommand(), 0);
  EXPECT_EQ(w.Display().LineCount(), 0);
}

TEST_F(ConvertTest, AFailedReportAfterOkStillLetsEnterRepeatTheDialog) {
  class TNoDay : public TInpGreg {
   public:
    using TInpGreg::TInpGreg;
    DayNumber GetDayNumber() const override { throw std::runtime_error("no day"); }
  };
  TCMainWindow& w = Start([](int id, const TSettingsFile& f) -> std::unique_ptr<TInpBase> {
    if (id == cmd::Gregorian) return std::make_unique<TNoDay>(f);
    return nullptr;
  });
  dialogs.script = [](TMemoryDialog& d) { d.Click(kIdOk); };
  w.Command(cmd::Gregorian);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "no day");
  EXPECT_EQ(w.LastDialogCommand(), cmd::Gregorian);
}

}  // namespace
}  // namespace vardex
