// The option and chooser dialogs on the in-memory host, alone and behind
// the main window's commands.
#include "ui/optinput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cal/gregorian.h"
#include "host/memory/dialog.h"
#include "host/memory/mainwindow.h"
#include "support/day_label.h"
#include "support/main_window.h"
#include "ui/commands.h"
#include "ui/mainwindow.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;
using host::kIdCancel;
using host::kIdOk;
using host::TMemoryDialog;
using host::TMemoryDialogHost;
using testing::DayLabel;

int RunDialog(TInpBase& dialog, const std::function<void(TMemoryDialog&)>& script) {
  TMemoryDialogHost host;
  host.script = script;
  return dialog.Execute(host);
}

TSettingsFile Settings(std::string_view text) { return TSettingsFile::FromText("", text); }

DayNumber Gregorian(int32_t d, int32_t m, int32_t y) {
  TCalGreg g;
  g.SetDate(d, m, y, 0, 0, 0);
  return g.dayNumber;
}

// The festival names of a year, as the chooser lists them.
std::vector<std::string> FestivalNames(int32_t year) {
  TCalJG cal;
  cal.SetDate(1, 1, year, 0, 0, 0);
  TCEvJG events(cal, 1);
  return events.FestivalNames();
}

DayNumber English(int32_t d, int32_t m, int32_t y) {
  TCalJG cal;
  cal.SetDate(d, m, y, 0, 0, 0);
  return cal.dayNumber;
}

int Index(const std::vector<std::string>& names, std::string_view name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// What a change of year takes for a festival the new year lacks: a Sunday
// counted after Epiphany or Trinity becomes the last of that count the year
// has; anything else keeps its position.
int Substitute(const std::vector<std::string>& names, const std::string& name, std::size_t position) {
  for (const char* series : {"Sunday: Epiphany ", "Sunday: Trinity "}) {
    if (name.rfind(series, 0) != 0) continue;
    int last = -1;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i].rfind(series, 0) == 0 && names[i].find_first_of("0123456789") != std::string::npos &&
          (last < 0 || std::stoi(names[i].substr(std::strlen(series))) >
                           std::stoi(names[static_cast<std::size_t>(last)].substr(std::strlen(series)))))
        last = static_cast<int>(i);
    return last;
  }
  return static_cast<int>(std::min(position, names.size() - 1));
}

// ---------------------------------------------------------------- TInpNYD

TEST(NewYearDialog, ReadsTheOptionClampedAndShowsItInOneGroupOfRadios) {
  struct Case {
    const char* stored;
    int32_t option;
    int checked;
  };
  const Case cases[] = {{"", 1, 107},        {"NYD=0\n", 0, 111},    {"NYD=3\n", 3, 109},
                        {"NYD=4\n", 4, 110}, {"NYD=9\n", 4, 110},    {"NYD=-2\n", 0, 111},
                        {"NYD=x\n", 0, 111}, {"NYD=2junk\n", 2, 108}};
  for (const Case& c : cases) {
    TInpNYD n{Settings(std::string("[Display]\n") + c.stored)};
    EXPECT_EQ(n.NewYearStyle(), c.option) << c.stored;
    RunDialog(n, [&](TMemoryDialog& d) {
      for (int id : {107, 108, 109, 110, 111}) EXPECT_EQ(d.Checked(id), id == c.checked) << c.stored << id;
      // "As Input" and the four styles are one group: a click on one
      // clears the others.
      d.Click(c.checked == 111 ? 108 : 111);
      EXPECT_FALSE(d.Checked(c.checked)) << c.stored;
    });
  }
  TInpNYD n{TSettingsFile()};
  EXPECT_EQ(n.Template().title, "Set New Year's Day");
  EXPECT_EQ(n.HelpContext(), 112);
}

TEST(NewYearDialog, OkTakesTheClickedStyleAndCancelRestoresTheLastOk) {
  struct Case {
    const char* what;
    std::vector<int> clicks;
    int close;
    int32_t option;
  };
  const Case cases[] = {
      {"As Input", {111}, kIdOk, 0},
      {"September", {111, 109}, kIdOk, 3},
      {"nothing clicked", {}, kIdOk, 2},
      {"cancelled As Input", {111}, kIdCancel, 2},
      {"cancelled December", {110}, kIdCancel, 2},
  };
  for (const Case& c : cases) {
    TInpNYD n{Settings("[Display]\nNYD=2\n")};
    RunDialog(n, [&](TMemoryDialog& d) {
      for (int id : c.clicks) d.Click(id);
      d.Click(c.close);
    });
    EXPECT_EQ(n.NewYearStyle(), c.option) << c.what;
    EXPECT_EQ(n.nyd, c.option) << c.what;
    TSettingsFile out;
    n.WriteSettings(out);
    EXPECT_EQ(out.ReadInt("Display", "NYD", -1), c.option) << c.what;
    // The next run shows the style of the last OK.
    RunDialog(n, [&](TMemoryDialog& d) {
      EXPECT_EQ(d.Checked(111), c.option == 0) << c.what;
      for (int i = 1; i <= 4; ++i) EXPECT_EQ(d.Checked(106 + i), c.option == i) << c.what;
    });
  }
}

// ---------------------------------------------------------------- TInpOpt

TEST(OutputOptions, TheMarginIsClampedAndKeptAsShown) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"3.75", "2.0"},         {".", "0.0"},         {"", "0.0"},     {"0.25", "0.2"}, {"0.35", "0.3"},
      {"1.5", "1.5"},          {"1..5", "1.0"},      {"0.05", "0.1"}, {"2.04", "2.0"}, {"0.96", "1.0"},
      {"123456789012", "2.0"}, {"00000.751", "0.8"},  // nine characters: "00000.751"
      {"0000000.19", "0.1"},                          // nine characters: "0000000.1"
  };
  for (const Case& c : cases) {
    TInpOpt o(false, 0.5f);
    RunDialog(o, [&](TMemoryDialog& d) {
      EXPECT_EQ(d.Text(119), "0.5");
      d.Type(119, c.typed);
      d.Focus(118);
      EXPECT_EQ(d.Text(119), c.shown) << c.typed;
      d.Click(kIdOk);
    });
    // What is used is what was shown.
    EXPECT_EQ(OneDecimal(o.margin), c.shown) << c.typed;
    EXPECT_FLOAT_EQ(o.margin, static_cast<float>(LeadingDecimal(c.shown))) << c.typed;
  }
}

TEST(OutputOptions, AMarginGivenIsShownAndReturnedRounded) {
  struct Case {
    float given;
    const char* shown;
  };
  const Case cases[] = {{0.75f, "0.8"}, {0.25f, "0.2"}, {5.0f, "2.0"}, {-1.0f, "0.0"}, {1.2f, "1.2"}};
  for (const Case& c : cases) {
    TInpOpt o(true, c.given);
    std::string shown;
    RunDialog(o, [&](TMemoryDialog& d) {
      shown = d.Text(119);
      EXPECT_TRUE(d.Checked(118));
      d.Click(kIdOk);  // leaves the margin as shown
    });
    EXPECT_EQ(shown, c.shown) << c.given;
    EXPECT_EQ(OneDecimal(o.margin), c.shown) << c.given;
    EXPECT_TRUE(o.oem);
  }
}

TEST(OutputOptions, TheCheckBoxSetsTheConversionAndAReplacedMarginIsToldBeforeClosing) {
  TInpOpt o(false, 0.5f);
  EXPECT_EQ(RunDialog(o,
                      [](TMemoryDialog& d) {
                        d.Click(118);
                        EXPECT_TRUE(d.Checked(118));
                        d.Type(119, "9");
                        d.PressEnter();  // the margin is replaced: the note first
                        EXPECT_TRUE(d.Open());
                        EXPECT_EQ(d.Text(ctl::kNote),
                                  "A margin of 9 inches is out of range (0 to 2): taken as 2.0");
                        d.PressEnter();
                        EXPECT_FALSE(d.Open());
                      }),
            kIdOk);
  EXPECT_TRUE(o.oem);
  EXPECT_FLOAT_EQ(o.margin, 2.0f);
  EXPECT_EQ(o.Template().title, "Output Options");
  EXPECT_EQ(o.HelpContext(), 114);
}

TEST(OutputOptions, NumbersIgnoreACommaDecimalLocale) {
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  TInpOpt o(false, 0.5f);
  RunDialog(o, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Text(119), "0.5");
    d.Type(119, "1.5");
    d.Click(kIdOk);
    EXPECT_EQ(d.Text(119), "1.5");
  });
  EXPECT_FLOAT_EQ(o.margin, 1.5f);
  std::setlocale(LC_NUMERIC, "C");
  if (!german) {
    // CI installs the locale; there its absence is a fault.
    if (std::getenv("CI")) FAIL() << "de_DE.UTF-8 is not installed";
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
}

// --------------------------------------------------------------- TInpYear

TEST(YearChooser, OpensWithTheSectionAsTitleAndTheDefaults) {
  TInpYear y(TSettingsFile(), "Almanac");
  EXPECT_EQ(y.Code(), 0);
  for (std::size_t i = 0; i < kChooserRows.size(); ++i)
    EXPECT_EQ(y.YearOf(static_cast<int32_t>(i)), kChooserRows[i].firstYear);
  RunDialog(y, [](TMemoryDialog& d) {
    EXPECT_EQ(d.dialogTemplate.title, "Almanac");
    EXPECT_EQ(d.Text(101), "1583");
    for (const TChooserRow& row : kChooserRows) EXPECT_EQ(d.Checked(row.id), row.id == 102) << row.text;
    EXPECT_EQ(d.Control(111).caption, "Bahá’í");
  });
  EXPECT_EQ(y.HelpContext(), 111);
}

TEST(YearChooser, EachCalendarKeepsItsOwnYearInItsRange) {
  TInpYear y(TSettingsFile(), "Calendar");
  RunDialog(y, [](TMemoryDialog& d) {
    d.Click(110);  // Chinese
    EXPECT_EQ(d.Text(101), "4261");
    d.Type(101, "7000");
    d.Focus(kIdOk);
    EXPECT_EQ(d.Text(101), "6600");
    d.Click(102);
    EXPECT_EQ(d.Text(101), "1583");
    d.Click(110);
    EXPECT_EQ(d.Text(101), "6600");
    // A year typed and then a radio clicked belongs to the calendar it
    // was typed for.
    d.Type(101, "5000");
    d.Click(106);  // Jewish
    EXPECT_EQ(d.Text(101), "1");
    d.Click(kIdOk);
  });
  EXPECT_EQ(y.Code(), 4);
  EXPECT_EQ(y.YearOf(8), 5000);
  // Every row clamps at both of its ends.
  for (std::size_t i = 0; i < kChooserRows.size(); ++i) {
    const TChooserRow& row = kChooserRows[i];
    for (const char* typed : {"0", "99999"}) {
      RunDialog(y, [&](TMemoryDialog& d) {
        d.Click(row.id);
        d.Type(101, typed);
        d.PressEnter();  // the year was replaced: the note first, then the second Enter closes
        EXPECT_TRUE(d.Open()) << row.text;
        const int32_t taken = typed[0] == '0' ? row.firstYear : row.lastYear;
        EXPECT_EQ(d.Text(101), std::to_string(taken)) << row.text;
        EXPECT_EQ(d.Text(ctl::kNote),
                  "Year " + std::string(typed) + " is out of range (" + std::to_string(row.firstYear) +
                      " to " + std::to_string(row.lastYear) + "): taken as " + std::to_string(taken))
            << row.text;
        d.PressEnter();
        EXPECT_FALSE(d.Open()) << row.text;
      });
      EXPECT_EQ(y.Code(), static_cast<int32_t>(i));
    }
  }
}

TEST(YearChooser, StoredValuesAreClampedWhenRead) {
  struct Case {
    const char* stored;
    int32_t code;
    int32_t year;  // of that code
  };
  const Case cases[] = {
      {"calendar=4\nJewish=5760\n", 4, 5760},   // valid: unchanged
      {"calendar=8\nChinese=4700\n", 8, 4700},  // valid: unchanged
      {"calendar=4\nJewish=0\n", 4, 1},         // the month grid needs a year
      {"calendar=8\nChinese=100\n", 8, 4261},
      {"calendar=9\nBahai=9000\n", 9, 8155},
      {"calendar=0\nGregorian=1582\n", 0, 1583},
      {"calendar=2\nRoman=-5\n", 2, 8},
      {"calendar=10\nPersian=1403\n", 10, 1403},
      {"calendar=12\nUmmAlQura=1299\n", 12, 1300},
      {"calendar=13\nByzantine=15508\n", 13, 15507},
      {"calendar=14\nArmenian=0\n", 14, 1},
      {"calendar=15\n", 0, 1583},
      {"calendar=-1\n", 0, 1583},
      {"calendar=99999999999\n", 0, 1583},
      {"calendar=x\n", 0, 1583},
  };
  for (const Case& c : cases) {
    TInpYear y(Settings(std::string("[Calendar]\n") + c.stored), "Calendar");
    EXPECT_EQ(y.Code(), c.code) << c.stored;
    EXPECT_EQ(y.Year(), c.year) << c.stored;
    TSettingsFile out;
    y.WriteSettings(out);
    EXPECT_EQ(out.ReadInt("Calendar", "calendar", -1), c.code) << c.stored;
    EXPECT_EQ(out.ReadInt("Calendar", kChooserRows[static_cast<std::size_t>(c.code)].key, -1), c.year)
        << c.stored;
  }
}

// ---------------------------------------------------------------- TInpECC

TEST(FestivalChooser, OpensOnTheStoredFestivalOfTheStoredYear) {
  TInpECC e{TSettingsFile()};
  EXPECT_EQ(e.year, 325);
  EXPECT_EQ(e.event, 0);
  RunDialog(e, [](TMemoryDialog& d) {
    EXPECT_EQ(d.dialogTemplate.title, "Date of Ecclesiastical Festival");
    EXPECT_EQ(d.Text(101), "325");
    EXPECT_EQ(d.Items(117), FestivalNames(325));
    EXPECT_EQ(d.Selection(117), 0);
  });
  EXPECT_EQ(e.HelpContext(), 113);
}

TEST(FestivalChooser, TheYearIsClampedAndTheDayIsThatFestivalsDay) {
  struct Case {
    const char* typed;
    const char* festival;
    const char* shownYear;
    DayNumber day;
  };
  const Case cases[] = {
      {"2024", "Easter Day", "2024", Gregorian(31, 3, 2024)},
      {"2025", "Sunday: Trinity 20", "2025", Gregorian(2, 11, 2025)},
      {"100", "Christmas Day", "325", English(25, 12, 325)},
      {"99999", "Christmas Day", "9999", Gregorian(25, 12, 9999)},
  };
  for (const Case& c : cases) {
    TInpECC e{TSettingsFile()};
    RunDialog(e, [&](TMemoryDialog& d) {
      d.Type(101, c.typed);
      d.Focus(117);
      EXPECT_EQ(d.Text(101), c.shownYear) << c.typed;
      const int at = Index(d.Items(117), c.festival);
      ASSERT_GE(at, 0) << c.festival;
      d.Select(117, at);
      d.PressEnter();
      EXPECT_FALSE(d.Open());
    });
    EXPECT_EQ(e.Names()[static_cast<std::size_t>(e.event)], c.festival);
    EXPECT_EQ(DayLabel(e.GetDayNumber()), DayLabel(c.day)) << c.festival << " " << c.typed;
  }
}

TEST(FestivalChooser, AnotherYearKeepsTheFestivalByName) {
  // Trinity 20 chosen in the 2024 list is Trinity 20 of 2025, not
  // whatever stands at its position in the 2025 list.
  const std::vector<std::string> names2024 = FestivalNames(2024);
  const std::vector<std::string> names2025 = FestivalNames(2025);
  const int at = Index(names2024, "Sunday: Trinity 20");
  ASSERT_GE(at, 0);
  ASSERT_NE(names2025[static_cast<std::size_t>(at)], "Sunday: Trinity 20");
  TInpECC e{Settings("[Ecclesiastical]\nYear=2024\nEvent=" + std::to_string(at) + "\n")};
  RunDialog(e, [](TMemoryDialog& d) {
    EXPECT_EQ(d.SelectedText(117), "Sunday: Trinity 20");
    d.Type(101, "2025");
    d.Focus(117);
    EXPECT_EQ(d.SelectedText(117), "Sunday: Trinity 20");
    d.Click(kIdOk);
  });
  EXPECT_EQ(DayLabel(e.GetDayNumber()), DayLabel(Gregorian(2, 11, 2025)));
  TSettingsFile out;
  e.WriteSettings(out);
  EXPECT_EQ(out.ReadInt("Ecclesiastical", "Year", 0), 2025);
  EXPECT_EQ(out.ReadInt("Ecclesiastical", "Event", -1), Index(names2025, "Sunday: Trinity 20"));
}

TEST(FestivalChooser, EveryFestivalAcrossListsOf152To154Names) {
  // A year of each length; the list of 1752 is the shortest.
  std::map<std::size_t, int32_t> yearOfSize;
  for (int32_t y = 1740; y <= 1760 || yearOfSize.size() < 3; ++y)
    yearOfSize.emplace(FestivalNames(y).size(), y);
  ASSERT_EQ(yearOfSize.count(152), 1u);
  ASSERT_EQ(yearOfSize.count(153), 1u);
  ASSERT_EQ(yearOfSize.count(154), 1u);
  for (const auto& fromEntry : yearOfSize) {
    const int32_t from = fromEntry.second;
    const std::vector<std::string> fromNames = FestivalNames(from);
    for (const auto& toEntry : yearOfSize) {
      const std::size_t toSize = toEntry.first;
      const int32_t to = toEntry.second;
      if (from == to) continue;
      const std::vector<std::string> toNames = FestivalNames(to);
      TCalJG cal;
      cal.SetDate(1, 1, to, 0, 0, 0);
      TCEvJG toEvents(cal, 1);
      TInpECC e{Settings("[Ecclesiastical]\nYear=" + std::to_string(from) + "\n")};
      for (std::size_t i = 0; i < fromNames.size(); ++i) {
        // Back to the first year at the same position, then over.
        RunDialog(e, [&](TMemoryDialog& d) {
          d.Type(101, std::to_string(from));
          d.Select(117, static_cast<int>(i));
          d.Type(101, std::to_string(to));
          d.Focus(117);
          const int expected = Index(toNames, fromNames[i]);
          const int selected = d.Selection(117);
          if (expected >= 0) {
            EXPECT_EQ(selected, expected) << from << "->" << to << " " << fromNames[i];
            EXPECT_EQ(d.Text(ctl::kNote), "") << from << "->" << to << " " << fromNames[i];
          } else {
            const int substitute = Substitute(toNames, fromNames[i], i);
            ASSERT_GE(substitute, 0) << fromNames[i];
            EXPECT_EQ(selected, substitute) << from << "->" << to << " " << fromNames[i];
            EXPECT_EQ(d.Text(ctl::kNote), "There is no " + fromNames[i] + " in " + std::to_string(to) +
                                              ": taken as " + toNames[static_cast<std::size_t>(substitute)]);
          }
          EXPECT_EQ(d.Count(117), static_cast<int>(toSize));
          d.Click(kIdOk);
        });
        ASSERT_LT(e.event, static_cast<int32_t>(toSize));
        EXPECT_EQ(e.GetDayNumber(), toEvents.FestivalDay(e.event, to))
            << toNames[static_cast<std::size_t>(e.event)];
      }
    }
  }
}

TEST(FestivalChooser, StoredValuesAreClampedWhenRead) {
  const std::size_t last325 = FestivalNames(325).size() - 1;
  const std::size_t last1752 = FestivalNames(1752).size() - 1;
  struct Case {
    const char* stored;
    int32_t year;
    std::size_t event;
  };
  const Case cases[] = {
      {"Year=2024\nEvent=40\n", 2024, 40},  // valid: unchanged
      {"Year=100\n", 325, 0},
      {"Year=-7\nEvent=-5\n", 325, 0},
      {"Year=99999\n", 9999, 0},
      {"Year=1752\nEvent=153\n", 1752, last1752},
      {"Event=99999999999\n", 325, last325},
  };
  for (const Case& c : cases) {
    TInpECC e{Settings(std::string("[Ecclesiastical]\n") + c.stored)};
    EXPECT_EQ(e.year, c.year) << c.stored;
    EXPECT_EQ(e.event, static_cast<int32_t>(c.event)) << c.stored;
    RunDialog(e,
              [&](TMemoryDialog& d) { EXPECT_EQ(d.Selection(117), static_cast<int>(c.event)) << c.stored; });
  }
}

// ------------------------------------------------- behind the main window

class ChooserCommandTest : public testing::TMainWindowFixture {
 protected:
  ChooserCommandTest() { parts.files = true; }
  void Close() {
    window.minimized = true;  // no placement keys
    presenter->CanClose(false);
    presenter.reset();
    window.minimized = false;
  }
  std::string ReadAll(const std::string& path) const { return ReadFile(path); }
};

TEST_F(ChooserCommandTest, AsInputFollowsTheJulianAndRomanDialogs) {
  PutSettings("[Input]\nJulianNYD=3\nRomanNYD=4\n");
  TCMainWindow& w = Start();
  EXPECT_EQ(w.Display().NewYearStyle(), 1);
  struct Step {
    const char* what;
    int command;
    std::vector<int> clicks;
    int32_t style;
  };
  const Step steps[] = {
      {"As Input takes the Julian dialog's style", cmd::NewYearsDay, {111, kIdOk}, 3},
      {"a Julian conversion in March style", cmd::Julian, {108, kIdOk}, 2},
      {"a Roman conversion", cmd::Roman, {kIdOk}, 4},
      {"As Input again goes back to the Julian", cmd::NewYearsDay, {kIdOk}, 2},
      {"a fixed option wins", cmd::NewYearsDay, {110, kIdOk}, 4},
      {"the Julian dialog no longer matters", cmd::Julian, {107, kIdOk}, 4},
      {"a cancelled option changes nothing", cmd::NewYearsDay, {111, kIdCancel}, 4},
  };
  for (const Step& s : steps) {
    const int last = w.LastDialogCommand();
    Run(s.command, [&](TMemoryDialog& d) {
      for (int id : s.clicks) d.Click(id);
    });
    EXPECT_EQ(w.Display().NewYearStyle(), s.style) << s.what;
    if (s.command == cmd::NewYearsDay) {
      EXPECT_EQ(w.LastDialogCommand(), last) << s.what;
    }
  }
  EXPECT_EQ(w.NewYearOption(), 4);
  Close();
  EXPECT_NE(GetSettings().find("NYD=4\n"), std::string::npos);
  EXPECT_EQ(Start().NewYearOption(), 4);
}

TEST_F(ChooserCommandTest, TheChoosersTabulateAndAreKeptApart) {
  TCMainWindow& w = Start();
  Run(cmd::Calendars, [](TMemoryDialog& d) {
    d.Click(106);
    d.Type(101, "5760");
    d.Click(kIdOk);
  });
  EXPECT_EQ(dialogs.runs.back(), 14);
  EXPECT_EQ(w.LastDialogCommand(), cmd::Calendars);
  const std::string calendar = w.Display().PlainText();
  w.ShowYearCalendar(4, 5760);
  EXPECT_EQ(calendar, w.Display().PlainText());

  std::string title, year;
  Run(cmd::Almanacs, [&](TMemoryDialog& d) {
    title = d.dialogTemplate.title;
    year = d.Text(101);
    EXPECT_TRUE(d.Checked(102));
    d.Click(110);
    d.Click(kIdOk);
  });
  EXPECT_EQ(title, "Almanac");
  EXPECT_EQ(year, "1583");
  EXPECT_EQ(w.LastDialogCommand(), cmd::Almanacs);
  const std::string almanac = w.Display().PlainText();
  w.ShowAlmanac(8, 4261);
  EXPECT_EQ(almanac, w.Display().PlainText());

  // Enter opens the almanac chooser again; Cancel shows nothing new.
  w.ShowYearCalendar(0, 2000);
  Run(cmd::RepeatLast, [](TMemoryDialog& d) { d.Click(kIdCancel); });
  EXPECT_EQ(dialogs.runs.back(), 14);
  Close();
  const std::string text = GetSettings();
  EXPECT_NE(text.find("[Calendar]\ncalendar=4\nGregorian=1583\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Jewish=5760\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Almanac]\ncalendar=8\n"), std::string::npos) << text;

  TCMainWindow& next = Start();
  std::string shown;
  Run(cmd::Calendars, [&](TMemoryDialog& d) {
    shown = d.Text(101);
    d.Click(kIdCancel);
  });
  EXPECT_EQ(shown, "5760");
  EXPECT_EQ(next.Display().LineCount(), 0);
}

TEST_F(ChooserCommandTest, EcclesiasticalReportsTheFestivalsDay) {
  TCMainWindow& w = Start();
  Run(cmd::Ecclesiastical, [](TMemoryDialog& d) {
    d.Type(101, "2024");
    d.Focus(117);
    d.Select(117, Index(d.Items(117), "Easter Day"));
    d.Click(kIdOk);
  });
  EXPECT_EQ(dialogs.runs.back(), 15);
  EXPECT_EQ(w.LastDialogCommand(), cmd::Ecclesiastical);
  const std::string report = w.Display().PlainText();
  w.Display().ShowConversion(Gregorian(31, 3, 2024), w.TodayDayNumber(), false);
  EXPECT_EQ(report, w.Display().PlainText());
  Close();
  EXPECT_NE(GetSettings().find("[Ecclesiastical]\nYear=2024\nEvent="), std::string::npos);
}

TEST_F(ChooserCommandTest, OutputOptionsReachPrintingAndSaving) {
  TCMainWindow& w = Start();
  w.Command(cmd::Today);
  // The left edge of the text on the printed page.
  const auto printedLeft = [&] {
    w.Command(cmd::Print);
    int left = 1 << 30;
    for (const auto& page : printer.pages)
      for (const auto& drawn : page) left = std::min(left, drawn.x);
    return left;
  };
  Run(cmd::OutputOptions, [](TMemoryDialog& d) {
    d.Type(119, "0");
    d.Click(kIdOk);
  });
  const int at0 = printedLeft();
  Run(cmd::OutputOptions, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Text(119), "0.0");
    d.Type(119, "1.04");
    d.Click(118);
    d.Click(kIdOk);
  });
  EXPECT_FLOAT_EQ(w.Display().PrintMargin(), 1.0f);
  EXPECT_TRUE(w.Display().OemText());
  EXPECT_EQ(printedLeft() - at0, 100);  // 100 pixels an inch on the fake printer

  // Saving converts to the PC character set.
  files.answer = (dir / "out.txt").string();
  w.Command(cmd::SaveAs);
  const std::string saved = ReadAll(*files.answer);
  EXPECT_EQ(saved.find("\xC3"), std::string::npos);  // no UTF-8 accented letters
  EXPECT_NE(saved.find("Bah\xA0"), std::string::npos);

  // Cancel changes nothing; the options are not a repeatable dialog.
  Run(cmd::OutputOptions, [](TMemoryDialog& d) {
    d.Type(119, "2");
    d.Click(118);
    d.Click(kIdCancel);
  });
  EXPECT_FLOAT_EQ(w.Display().PrintMargin(), 1.0f);
  EXPECT_TRUE(w.Display().OemText());
  EXPECT_EQ(w.LastDialogCommand(), 0);
  Close();
  const std::string text = GetSettings();
  EXPECT_NE(text.find("PrintMargin=1.0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("OemText=1\n"), std::string::npos) << text;
}

TEST_F(ChooserCommandTest, AFirstRunWritesEveryKeyOfTheseDialogs) {
  Start();
  Close();
  const TSettingsFile written(settingsPath);
  EXPECT_EQ(written.ReadInt("Display", "NYD", -1), 1);
  for (const char* section : {"Calendar", "Almanac"}) {
    EXPECT_EQ(written.ReadInt(section, "calendar", -1), 0) << section;
    for (const TChooserRow& row : kChooserRows)
      EXPECT_EQ(written.ReadInt(section, row.key, -1), row.firstYear) << section << " " << row.key;
  }
  EXPECT_EQ(written.ReadInt("Ecclesiastical", "Year", -1), 325);
  EXPECT_EQ(written.ReadInt("Ecclesiastical", "Event", -1), 0);
}

TEST_F(ChooserCommandTest, EveryKeyOutOfRangeIsClampedAndWrittenBackInRange) {
  PutSettings(
      "[Display]\nNYD=7\nPrintMargin=5\n"
      "[Calendar]\ncalendar=15\nJewish=0\nChinese=1\n"
      "[Almanac]\ncalendar=-3\nBahai=99999\nRoman=2\n"
      "[Ecclesiastical]\nYear=100\nEvent=9999\n");
  TCMainWindow& w = Start();
  EXPECT_EQ(w.NewYearOption(), 4);
  EXPECT_FLOAT_EQ(w.Display().PrintMargin(), 2.0f);
  const auto* calendar = dynamic_cast<const TInpYear*>(w.InputDialog(cmd::Calendars));
  const auto* almanac = dynamic_cast<const TInpYear*>(w.InputDialog(cmd::Almanacs));
  const auto* festival = dynamic_cast<const TInpECC*>(w.InputDialog(cmd::Ecclesiastical));
  ASSERT_TRUE(calendar && almanac && festival);
  EXPECT_EQ(calendar->Code(), 0);
  EXPECT_EQ(calendar->YearOf(4), 1);
  EXPECT_EQ(calendar->YearOf(8), 4261);
  EXPECT_EQ(almanac->Code(), 0);
  EXPECT_EQ(almanac->YearOf(9), 8155);
  EXPECT_EQ(almanac->YearOf(2), 8);
  EXPECT_EQ(festival->year, 325);
  EXPECT_EQ(festival->event, static_cast<int32_t>(FestivalNames(325).size()) - 1);
  // A Jewish calendar chosen now tabulates year 1, not year 0.
  Run(cmd::Calendars, [](TMemoryDialog& d) { d.Click(106), d.Click(kIdOk); });
  const std::string shown = w.Display().PlainText();
  w.ShowYearCalendar(4, 1);
  EXPECT_EQ(shown, w.Display().PlainText());
  Close();
  const std::string text = GetSettings();
  for (const char* line :
       {"NYD=4\n", "PrintMargin=2.0\n", "[Calendar]\ncalendar=4\n", "Jewish=1\n", "Chinese=4261\n",
        "[Almanac]\ncalendar=0\n", "Bahai=8155\n", "Roman=8\n", "[Ecclesiastical]\nYear=325\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  EXPECT_NE(text.find("Event=" + std::to_string(FestivalNames(325).size() - 1) + "\n"), std::string::npos);
}

}  // namespace
}  // namespace vardex
