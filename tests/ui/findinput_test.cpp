// The Find dialog: published days found through its rows (the Templars'
// Friday, Easter on 25 April), a row chosen giving the day's report, clues
// the finder refuses told in the note with the dialog left open, the list
// capped, and the clues remembered only once the dialog has been used.
#include "ui/findinput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/memory/dialog.h"
#include "host/memory/window.h"
#include "report/display.h"
#include "support/main_window.h"
#include "ui/commands.h"
#include "ui/help.h"
#include "ui/mainwindow.h"

namespace vardex {
namespace {

using host::kIdCancel;
using host::kIdOk;
using host::TMemoryDialog;
using host::TMemoryDialogHost;

constexpr DayNumber kToday = 2461000 + JDOffset;  // 2025-09-11

int RunDialog(TInpBase& dialog, const std::function<void(TMemoryDialog&)>& script) {
  TMemoryDialogHost host;
  host.script = script;
  return dialog.Execute(host);
}

TSettingsFile Settings(std::string_view text) { return TSettingsFile::FromText("", text); }

int KindIndex(std::string_view key) {
  const std::vector<TClueKind>& kinds = ClueKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].key == key) return static_cast<int>(i);
  ADD_FAILURE() << "no kind " << key;
  return 0;
}

int CalendarIndex(std::string_view name) {
  const std::vector<std::string>& names = FindCalendars();
  const auto it = std::find(names.begin(), names.end(), name);
  EXPECT_NE(it, names.end()) << name;
  return static_cast<int>(it - names.begin());
}

struct TClue {
  const char* key;
  const char* value;
};

// Fills the rows with the clues (the rest emptied), the calendar and the
// years, as a person would.
void Fill(TMemoryDialog& d, const std::vector<TClue>& clues, std::string_view calendar = "gregorian",
          std::string_view since = "", std::string_view until = "") {
  for (std::size_t i = 0; i < TInpFind::kRows; ++i) {
    const int row = static_cast<int>(i);
    if (i < clues.size()) d.Select(TInpFind::kKind + row, KindIndex(clues[i].key));
    d.Type(TInpFind::kValue + row, i < clues.size() ? clues[i].value : "");
  }
  d.Select(TInpFind::kCalendar, CalendarIndex(calendar));
  d.Type(TInpFind::kSince, since);
  d.Type(TInpFind::kUntil, until);
}

std::vector<std::string> Rows(const TMemoryDialog& d) {
  std::vector<std::string> rows;
  for (const auto& r : d.Control(TInpFind::kResults).table.rows) rows.push_back(r.at(0));
  return rows;
}

const std::vector<TClue> kTemplars = {{"weekday", "friday"}, {"date", "13 10"}, {"year", "1307"}};

TEST(FindDialog, TheKindsAreTheFindersKeysWithReadableLabels) {
  const std::vector<TClueKind>& kinds = ClueKinds();
  const std::vector<std::pair<std::string, std::string>> first = {
      {"weekday", "Weekday"},    {"date", "Date"}, {"day", "Day"},
      {"month", "Month"},        {"year", "Year"}, {"feast", "Feast"},
      {"regnal", "Regnal year"}, {"moon", "Moon"}, {"season", "Season"}};
  ASSERT_GT(kinds.size(), first.size() + 5);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(kinds[i].key, first[i].first);
    EXPECT_EQ(kinds[i].label, first[i].second);
  }
  const std::vector<std::pair<std::string, std::string>> last = {{"after", "After feast"},
                                                                 {"before", "Before feast"},
                                                                 {"vigil", "Vigil of"},
                                                                 {"morrow", "Morrow of"},
                                                                 {"octave", "Octave of"}};
  for (std::size_t i = 0; i < last.size(); ++i) {
    EXPECT_EQ(kinds[kinds.size() - 5 + i].key, last[i].first);
    EXPECT_EQ(kinds[kinds.size() - 5 + i].label, last[i].second);
  }
  // Every calendar the dialog reads dates in is a kind of clue of its own.
  for (const std::string& name : FindCalendars()) EXPECT_GE(KindIndex(name), 0) << name;
  EXPECT_EQ(kinds[static_cast<std::size_t>(KindIndex("jewish"))].label, "Date in another calendar: Jewish");
  EXPECT_EQ(FindCalendars().front(), "gregorian");
  EXPECT_GE(TInpFind::kRows, 5u);
}

TEST(FindDialog, TheTemplarsFridayIsFoundAndChosen) {
  TInpFind find(Settings(""), kToday);
  const int result = RunDialog(find, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Items(TInpFind::kKind).size(), ClueKinds().size());
    EXPECT_EQ(d.Items(TInpFind::kCalendar).size(), FindCalendars().size());
    EXPECT_EQ(d.SelectedText(TInpFind::kCalendar), "Gregorian");
    Fill(d, kTemplars, "julian");
    d.Click(TInpFind::kFind);
    EXPECT_EQ(d.Text(TInpFind::kCount), "1 day fits.");
    ASSERT_EQ(Rows(d).size(), 1u);
    EXPECT_EQ(
        Rows(d)[0],
        "Friday 21 October 1307 Gregorian, 13 October 1307 Julian, JD 2198725 | weekday: Friday | date: "
        "13 October 1307 | year: 1307");
    EXPECT_EQ(d.Selection(TInpFind::kResults), 0);
    EXPECT_TRUE(d.Open());
    d.Activate(TInpFind::kResults, 0);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(find.GetDayNumber() - JDOffset, 2198725);
  EXPECT_EQ(find.Calendar(), "julian");
  ASSERT_EQ(find.Found().size(), 1u);
}

TEST(FindDialog, EasterOn25AprilFrom1800To2100) {
  TInpFind find(Settings(""), kToday);
  RunDialog(find, [](TMemoryDialog& d) {
    Fill(d, {{"feast", "Easter"}, {"date", "25 4"}}, "gregorian", "1800", "2100");
    d.Click(TInpFind::kFind);
    EXPECT_EQ(d.Text(TInpFind::kCount), "3 days fit.");
    const std::vector<std::string> rows = Rows(d);
    ASSERT_EQ(rows.size(), 3u);
    const char* years[] = {"25 April 1886 Gregorian", "25 April 1943 Gregorian", "25 April 2038 Gregorian"};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NE(rows[i].find(years[i]), std::string::npos) << rows[i];
      EXPECT_EQ(rows[i].rfind("Sunday ", 0), 0u) << rows[i];
    }
    // The second one chosen, then OK.
    d.Select(TInpFind::kResults, 1);
    d.Click(kIdOk);
  });
  EXPECT_EQ(find.GetDayNumber() - JDOffset, 2430840);
}

TEST(FindDialog, EnterInChangedCluesFindsTheirDaysFirst) {
  TInpFind find(Settings(""), kToday);
  const int result = RunDialog(find, [](TMemoryDialog& d) {
    Fill(d, kTemplars, "julian");
    d.PressEnter();
    ASSERT_TRUE(d.Open()) << "the first Enter finds";
    EXPECT_EQ(Rows(d).size(), 1u);
    EXPECT_EQ(d.Text(ctl::kNote), "Choose a day for its report.");
    // A clue changed after the search: Enter searches again.
    d.Type(TInpFind::kValue + 2, "1308");
    d.PressEnter();
    ASSERT_TRUE(d.Open());
    EXPECT_EQ(d.Text(TInpFind::kCount), "No day fits.");
    EXPECT_TRUE(Rows(d).empty());
    d.PressEnter();
    EXPECT_TRUE(d.Open()) << "no day to report";
    d.Type(TInpFind::kValue + 2, "1307");
    d.PressEnter();
    d.PressEnter();
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(find.GetDayNumber() - JDOffset, 2198725);
}

TEST(FindDialog, WhatTheFinderRefusesIsToldAndTheDialogStaysOpen) {
  struct TCase {
    std::vector<TClue> clues;
    const char* since;
    const char* note;  // how the note begins
  };
  const TCase cases[] = {
      {{{"weekday", "frday"}}, "", "Cannot read the clue 'weekday=frday': unknown weekday 'frday'"},
      {{{"feast", "no such feast at all"}}, "", "Cannot read the clue 'feast=no such feast at all'"},
      {{{"day", "40"}}, "", "Cannot read the clue 'day=40': day 40 is outside the accepted range 1 to 31"},
      {{{"moon", "half"}}, "", "Cannot read the clue 'moon=half'"},
      {{{"weekday", "friday"}}, "-", "The since year '-' is not a number"},
      {{}, "", "Give a clue: choose its kind and type its value."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.note);
    TInpFind find(Settings(""), kToday);
    const int result = RunDialog(find, [&](TMemoryDialog& d) {
      Fill(d, c.clues, "gregorian", c.since);
      d.Click(TInpFind::kFind);
      EXPECT_EQ(d.Text(ctl::kNote).rfind(c.note, 0), 0u) << d.Text(ctl::kNote);
      EXPECT_TRUE(Rows(d).empty());
      EXPECT_EQ(d.Text(TInpFind::kCount), "");
      // OK asks again and tells the same.
      d.Click(kIdOk);
      EXPECT_TRUE(d.Open());
      EXPECT_EQ(d.Text(ctl::kNote).rfind(c.note, 0), 0u) << d.Text(ctl::kNote);
      d.Click(kIdCancel);
    });
    EXPECT_EQ(result, kIdCancel);
  }
}

TEST(FindDialog, AnAmbiguousFeastListsItsCandidates) {
  TInpFind find(Settings(""), kToday);
  RunDialog(find, [](TMemoryDialog& d) {
    Fill(d, {{"feast", "New Year"}});
    d.Click(TInpFind::kFind);
    const std::string note = d.Text(ctl::kNote);
    EXPECT_EQ(note.rfind("The feast in 'feast=New Year' is ambiguous", 0), 0u) << note;
    ASSERT_GT(finder::FeastCandidates("New Year").size(), 1u);
    for (const std::string& candidate : finder::FeastCandidates("New Year"))
      EXPECT_NE(note.find(candidate), std::string::npos) << candidate << " in " << note;
  });
}

TEST(FindDialog, TheListShowsTheFirstThousandDaysAndSaysHowManyFit) {
  finder::TFindRequest request;
  request.clues = {"weekday=friday"};
  request.since = 1;
  request.until = 400;
  const std::size_t all = finder::Find(request).size();
  ASSERT_GT(all, TInpFind::kShown);
  TInpFind find(Settings(""), kToday);
  RunDialog(find, [&](TMemoryDialog& d) {
    Fill(d, {{"weekday", "friday"}}, "gregorian", "1", "400");
    d.Click(TInpFind::kFind);
    EXPECT_EQ(d.Text(TInpFind::kCount), "First 1000 of " + std::to_string(all) + " days shown.");
    EXPECT_EQ(Rows(d).size(), TInpFind::kShown);
    EXPECT_NE(d.Text(ctl::kNote).find("More days fit than the list shows"), std::string::npos);
    d.Select(TInpFind::kResults, 999);
    d.Click(kIdOk);
  });
  EXPECT_EQ(find.Total(), all);
  EXPECT_EQ(find.Found().size(), TInpFind::kShown) << "only the days shown are kept";
  EXPECT_EQ(find.GetDayNumber(), find.Found()[999].day);
}

TEST(FindDialog, AHandEditedSectionFallsBackToTheDefaults) {
  TInpFind find(Settings("[Find]\nKind1=nonsense\nValue1=friday\nKind2=feast\nValue2=Easter\n"
                         "Calendar=klingon\nSince=12abc\nUntil=-40\n"),
                kToday);
  EXPECT_EQ(find.Rows()[0].kind, 0u);
  EXPECT_EQ(find.Rows()[0].value, "friday");
  EXPECT_EQ(find.Rows()[1].kind, static_cast<std::size_t>(KindIndex("feast")));
  EXPECT_EQ(find.Calendar(), "gregorian");
  EXPECT_EQ(find.Since(), "");
  EXPECT_EQ(find.Until(), "-40");
}

// ------------------------------------------------------ in the window

class FindWindowTest : public testing::TMainWindowFixture {
 protected:
  void Close() { ASSERT_TRUE(presenter->CanClose(false)); }
};

TEST_F(FindWindowTest, ARowChosenShowsThatDaysReport) {
  TCMainWindow& w = Start();
  const TCommand* c = FindCommand(cmd::Find);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->text, "&Find Day...");
  EXPECT_EQ(c->menu, TMenuPlace::Convert);
  ASSERT_TRUE(w.CommandEnabled(cmd::Find));
  Run(cmd::Find, [](TMemoryDialog& d) {
    EXPECT_EQ(d.dialogTemplate.title, "Find Day");
    Fill(d, kTemplars, "julian");
    d.Click(TInpFind::kFind);
    d.Activate(TInpFind::kResults, 0);
  });
  EXPECT_EQ(w.Display().CurrentJulianDay(), 2198725);
  EXPECT_EQ(w.LastDialogCommand(), cmd::Find);
  host::TMemoryWindow other;
  TDisplay bare(other);
  bare.ShowConversion(2198725 + JDOffset, w.TodayDayNumber(), false);
  EXPECT_EQ(Report(), bare.PlainText());
  // The help page of the dialog.
  const THelpTopic* topic = FindHelpTopic(w.InputDialog(cmd::Find)->HelpContext());
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->page, "find.html");
}

TEST_F(FindWindowTest, NothingIsWrittenUntilTheDialogIsUsed) {
  Start();
  // Opened and cancelled without a search: nothing to keep.
  Run(cmd::Find, [](TMemoryDialog& d) { d.Click(kIdCancel); });
  Close();
  EXPECT_EQ(GetSettings().find("[Find]"), std::string::npos) << GetSettings();
}

TEST_F(FindWindowTest, TheLastCluesCalendarAndYearsAreRemembered) {
  Start();
  Run(cmd::Find, [](TMemoryDialog& d) {
    Fill(d, {{"feast", "Easter"}, {"date", "25 4"}}, "julian", "1800", "2100");
    d.Click(TInpFind::kFind);
    d.Click(kIdCancel);
  });
  Close();
  const std::string text = GetSettings();
  EXPECT_NE(text.find("[Find]\nKind1=feast\nValue1=Easter\nKind2=date\nValue2=25 4\nKind3=year\nValue3=\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Calendar=julian\nSince=1800\nUntil=2100\n"), std::string::npos) << text;

  presenter.reset();
  Start();
  Run(cmd::Find, [](TMemoryDialog& d) {
    EXPECT_EQ(d.SelectedText(TInpFind::kKind), "Feast");
    EXPECT_EQ(d.Text(TInpFind::kValue), "Easter");
    EXPECT_EQ(d.Text(TInpFind::kValue + 1), "25 4");
    EXPECT_EQ(d.SelectedText(TInpFind::kCalendar), "Julian");
    EXPECT_EQ(d.Text(TInpFind::kSince), "1800");
    EXPECT_EQ(d.Text(TInpFind::kUntil), "2100");
    d.Click(kIdCancel);
  });
}

}  // namespace
}  // namespace vardex
