// The dialogs of the more calendars, the chooser's codes 10..14 and the
// option that adds the more calendars to the report: known days through
// each dialog's OK, refusals that keep it open, the settings keys, and the
// rule that a settings file gains the option's key only once it is used.
#include "ui/moreinput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cal/registry.h"
#include "cal/tabular.h"
#include "cal/umalqura.h"
#include "host/memory/dialog.h"
#include "host/memory/window.h"
#include "report/display.h"
#include "support/day_label.h"
#include "support/main_window.h"
#include "ui/commands.h"
#include "ui/mainwindow.h"
#include "ui/optinput.h"

namespace vardex {
namespace {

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

using TMake = std::unique_ptr<TInpBase> (*)(const TSettingsFile&);
template <typename T>
std::unique_ptr<TInpBase> Make(const TSettingsFile& file) {
  return std::make_unique<T>(file);
}

// Types a date as a person does: the year (and box or era) first, then the
// month and the day, then OK.
struct TTyped {
  const char* name;
  TMake make;
  int box;  // a check box clicked first, or 0
  int era;  // the Japanese era chosen, or -1
  int32_t day, month, year;
  int32_t julianDay;
};

std::function<void(TMemoryDialog&)> Typing(const TTyped& c) {
  return [c](TMemoryDialog& d) {
    if (c.box) d.Click(c.box);
    if (c.era >= 0) d.Select(TInpJap::kEraList, c.era);
    d.Type(ctl::kYear, std::to_string(c.year));
    d.Select(ctl::kMonth, c.month - 1);
    d.Type(ctl::kDay, std::to_string(c.day));
    d.Click(kIdOk);
  };
}

// Published days: the Iranian new year 1403 (20 March 2024), the Ethiopian
// new year 2017 (11 September 2024), 1 Ramadan 1445 as Saudi Arabia began
// it (11 March 2024), the Byzantine new year 7533 (1 September 2024
// Julian), the Armenian new year 1474 (21 July 2024), and the first day of
// Reiwa with the last of Heisei (1 May and 30 April 2019).
const TTyped kKnown[] = {
    {"Persian 1 Farvardin 1403", Make<TInpPer>, 0, -1, 1, 1, 1403, 2460390},
    {"Ethiopic 1 Meskerem 2017", Make<TInpEth>, 0, -1, 1, 1, 2017, 2460565},
    {"Ethiopic 1 Meskerem 7517 A.A.", Make<TInpEth>, TInpEth::kAmeteAlem, -1, 1, 1, 7517, 2460565},
    {"Umm al-Qura 1 Ramadan 1445", Make<TInpUmq>, 0, -1, 1, 9, 1445, 2460381},
    {"Byzantine 1 September 7533", Make<TInpByz>, 0, -1, 1, 9, 7533, 2460568},
    {"Armenian 1 Navasard 1474", Make<TInpArm>, 0, -1, 1, 1, 1474, 2460513},
    {"Japanese 1 May Reiwa 1", Make<TInpJap>, 0, jap::kReiwa, 1, 5, 1, 2458605},
    {"Japanese 30 April Heisei 31", Make<TInpJap>, 0, jap::kHeisei, 30, 4, 31, 2458604},
};

TEST(MoreDialogs, OkGivesTheKnownDayAndItIsRememberedUnderTheRowsKey) {
  for (const TTyped& c : kKnown) {
    SCOPED_TRACE(c.name);
    auto dialog = c.make(TSettingsFile{});
    ASSERT_EQ(RunDialog(*dialog, Typing(c)), kIdOk) << static_cast<const TInpMore&>(*dialog).Note();
    EXPECT_EQ(dialog->GetDayNumber() - JDOffset, c.julianDay) << DayLabel(dialog->GetDayNumber());

    // The day is kept under the row's key and opens the next dialog.
    TSettingsFile file;
    dialog->WriteSettings(file);
    const auto& date = static_cast<const TInpDate&>(*dialog);
    EXPECT_EQ(file.ReadInt("Input", date.Key(), 0), dialog->GetDayNumber());
    auto again = c.make(file);
    EXPECT_EQ(again->day, c.day);
    EXPECT_EQ(again->month, c.month - 1);
    EXPECT_EQ(again->year, c.year);
    ASSERT_EQ(RunDialog(*again, [](TMemoryDialog& d) { d.Click(kIdOk); }), kIdOk);
    EXPECT_EQ(again->GetDayNumber(), dialog->GetDayNumber());
  }
}

TEST(MoreDialogs, TheSettingsKeysAreTheRegistryRows) {
  const TSettingsFile none;
  EXPECT_EQ(TInpPer(none).Key(), "Persian");
  EXPECT_EQ(TInpEth(none).Key(), "Ethiopic");
  EXPECT_EQ(TInpUmq(none).Key(), "UmmAlQura");
  EXPECT_EQ(TInpByz(none).Key(), "Byzantine");
  EXPECT_EQ(TInpArm(none).Key(), "Armenian");
  EXPECT_EQ(TInpJap(none).Key(), "Japanese");
  for (const TReckoning id : kMoreOrder)
    EXPECT_TRUE(Reckoning(id).Shows(TShown::kMenu)) << Reckoning(id).name;
}

TEST(MoreDialogs, WithoutARememberedDayEachStartsOnItsFirstDay) {
  const TSettingsFile none;
  EXPECT_EQ(TInpPer(none).GetDayNumber(), per::kFirstDay);
  EXPECT_EQ(TInpEth(none).GetDayNumber(), eth::kFirstDay);
  EXPECT_EQ(TInpUmq(none).GetDayNumber(), umq::kFirstDay);
  EXPECT_EQ(TInpByz(none).GetDayNumber(), byz::kFirstDay);
  EXPECT_EQ(TInpArm(none).GetDayNumber(), arm::kFirstDay);
  EXPECT_EQ(TInpJap(none).GetDayNumber(), jap::kFirstDay);
}

TEST(MoreDialogs, RememberedDaysAreClampedIntoTheDialogsDays) {
  struct Case {
    const char* stored;
    TMake make;
    DayNumber expected;
  };
  const DayNumber lastReportDay = static_cast<DayNumber>(kLastJulianDay) + JDOffset;
  const Case cases[] = {
      {"[Input]\nPersian=-999999999\n", Make<TInpPer>, per::kFirstDay},
      {"[Input]\nPersian=999999999\n", Make<TInpPer>, per::kLastDay},
      {"[Input]\nEthiopic=5\n", Make<TInpEth>, eth::kFirstDay},
      {"[Input]\nEthiopic=5\nEthiopicAmeteAlem=1\n", Make<TInpEth>, TCalEthAlem().YearStart(1, 0)},
      {"[Input]\nEthiopic=999999999\n", Make<TInpEth>, lastReportDay},
      {"[Input]\nUmmAlQura=4610017\n", Make<TInpUmq>, umq::kFirstDay},
      {"[Input]\nUmmAlQura=4610017\nUmmAlQuraTabular=1\n", Make<TInpUmq>, tab::kIslamicFirstDay},
      {"[Input]\nUmmAlQura=999999999\n", Make<TInpUmq>, umq::kLastDay},
      {"[Input]\nByzantine=999999999\n", Make<TInpByz>, lastReportDay},
      {"[Input]\nArmenian=x\n", Make<TInpArm>, arm::kFirstDay},
      {"[Input]\nJapanese=0\n", Make<TInpJap>, jap::kFirstDay},
      {"[Input]\nJapanese=999999999\n", Make<TInpJap>, jap::kLastDay},
  };
  for (const Case& c : cases) {
    auto dialog = c.make(Settings(c.stored));
    EXPECT_EQ(dialog->GetDayNumber(), c.expected) << c.stored << DayLabel(dialog->GetDayNumber());
    // It opens on that day and OK takes it.
    ASSERT_EQ(RunDialog(*dialog, [](TMemoryDialog& d) { d.Click(kIdOk); }), kIdOk) << c.stored;
    EXPECT_EQ(dialog->GetDayNumber(), c.expected) << c.stored;
  }
}

// ------------------------------------------------------------- refusals

TEST(MoreDialogs, ADayPastTheMonthIsRefusedInTheNoteAndTheDialogStaysOpen) {
  TInpPer dialog{TSettingsFile{}};
  ASSERT_EQ(RunDialog(dialog, Typing({"", nullptr, 0, -1, 31, 1, 1403, 0})), kIdOk) << dialog.Note();
  const DayNumber farvardin31 = dialog.GetDayNumber();
  EXPECT_EQ(farvardin31 - JDOffset, 2460390 + 30);

  RunDialog(dialog, [&](TMemoryDialog& d) {
    Typing({"", nullptr, 0, -1, 32, 1, 1403, 0})(d);
    EXPECT_TRUE(d.Open());
    EXPECT_EQ(d.Text(ctl::kNote), "32 Farvardin 1403 does not exist: taken as 31 Farvardin 1403");
    EXPECT_EQ(d.Text(ctl::kDay), "31");
    d.Click(kIdCancel);
  });
  EXPECT_EQ(dialog.GetDayNumber(), farvardin31) << "Cancel keeps the day of the last OK";
}

TEST(MoreDialogs, AJapaneseDateItsEraDoesNotHoldIsRefusedWithTheReason) {
  TInpJap dialog{TSettingsFile{}};
  int presses = 0;
  EXPECT_EQ(RunDialog(dialog,
                      [&](TMemoryDialog& d) {
                        Typing({"", nullptr, 0, jap::kHeisei, 1, 5, 31, 0})(d);
                        for (; presses < 3 && d.Open(); ++presses) {
                          EXPECT_EQ(d.Text(ctl::kNote), "Heisei 31 ended on 30 April 2019");
                          d.Click(kIdOk);
                        }
                        EXPECT_EQ(d.Text(ctl::kDay), "1");
                        EXPECT_EQ(d.SelectedText(TInpJap::kEraList), "Heisei");
                        d.Click(kIdCancel);
                      }),
            kIdCancel);
  EXPECT_EQ(presses, 3) << "every OK refuses it";
  EXPECT_EQ(dialog.GetDayNumber(), jap::kFirstDay);

  // An era year outside the era is brought into it, named in the note.
  RunDialog(dialog, [](TMemoryDialog& d) {
    d.Select(TInpJap::kEraList, jap::kTaisho);
    d.Type(ctl::kYear, "20");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(ctl::kYear), "15");
    EXPECT_EQ(d.Text(ctl::kNote), "Taishō 20 is out of range (Taishō 1 to 15): taken as Taishō 15");
    d.Click(kIdCancel);
  });
}

TEST(MoreDialogs, UmmAlQuraRefusesAYearOutsideTheTableUnlessTheBoxIsChecked) {
  TInpUmq dialog{TSettingsFile{}};
  RunDialog(dialog, [](TMemoryDialog& d) {
    // The year typed last, so that OK itself brings it into the table.
    d.Select(ctl::kMonth, 0);
    d.Type(ctl::kDay, "1");
    d.Type(ctl::kYear, "1299");
    d.Click(kIdOk);
    EXPECT_TRUE(d.Open());
    EXPECT_EQ(d.Text(ctl::kYear), "1300");
    EXPECT_EQ(
        d.Text(ctl::kNote),
        "Year 1299 lies outside the Umm al-Qura table (1300 to 1600): taken as 1300; the tabular Islamic "
        "calendar beyond the table reads it");
    d.Click(kIdCancel);
  });
  EXPECT_FALSE(dialog.Tabular());

  ASSERT_EQ(RunDialog(dialog, Typing({"", nullptr, TInpUmq::kTabular, -1, 1, 1, 1299, 0})), kIdOk)
      << dialog.Note();
  TCalIsl tabular;
  tabular.SetDate(1, 1, 1299, 1, 0, 0);
  EXPECT_EQ(dialog.GetDayNumber(), tabular.dayNumber) << DayLabel(dialog.GetDayNumber());
  EXPECT_TRUE(dialog.Tabular());
  TSettingsFile file;
  dialog.WriteSettings(file);
  EXPECT_EQ(file.ReadInt("Input", "UmmAlQuraTabular", -1), 1);
  TInpUmq again{file};
  EXPECT_TRUE(again.Tabular());
  RunDialog(again, [](TMemoryDialog& d) {
    EXPECT_TRUE(d.Checked(TInpUmq::kTabular));
    EXPECT_EQ(d.Text(ctl::kYear), "1299");
    // Cleared again, the day outside the table becomes its first day.
    d.Click(TInpUmq::kTabular);
    EXPECT_EQ(d.Text(ctl::kYear), "1300");
    EXPECT_EQ(d.Text(ctl::kNote),
              "1 Muharram 1299 lies outside the Umm al-Qura table: taken as 1 Muharram 1300");
    d.Click(kIdOk);
  });
  EXPECT_FALSE(again.Tabular());
  EXPECT_EQ(again.GetDayNumber(), umq::kFirstDay);
}

TEST(MoreDialogs, AmeteAlemCountsTheSameDayFromTheCreation) {
  TInpEth dialog{TSettingsFile{}};
  ASSERT_EQ(RunDialog(dialog,
                      [](TMemoryDialog& d) {
                        Typing({"", nullptr, 0, -1, 1, 1, 2017, 0})(d);
                        ASSERT_FALSE(d.Open());
                      }),
            kIdOk);
  RunDialog(dialog, [](TMemoryDialog& d) {
    EXPECT_FALSE(d.Checked(TInpEth::kAmeteAlem));
    d.Click(TInpEth::kAmeteAlem);
    EXPECT_EQ(d.Text(ctl::kYear), "7517");
    EXPECT_EQ(d.Text(ctl::kDay), "1");
    EXPECT_EQ(d.Text(ctl::kNote), "");
    // Years of the World before those of Mercy have no year of Mercy.
    d.Type(ctl::kYear, "100");
    d.Click(TInpEth::kAmeteAlem);
    EXPECT_EQ(d.Text(ctl::kYear), "1");
    EXPECT_EQ(d.Text(ctl::kNote), "1 Meskerem 100 comes before the years of Mercy: taken as 1 Meskerem 1");
    d.Click(TInpEth::kAmeteAlem);
    d.Type(ctl::kYear, "7517");
    d.Click(kIdOk);
  });
  EXPECT_TRUE(dialog.AmeteAlem());
  EXPECT_EQ(dialog.GetDayNumber() - JDOffset, 2460565);
  TSettingsFile file;
  dialog.WriteSettings(file);
  EXPECT_EQ(file.ReadInt("Input", "EthiopicAmeteAlem", -1), 1);
  TInpEth again{file};
  EXPECT_EQ(again.year, 7517);
  EXPECT_TRUE(again.AmeteAlem());
}

TEST(MoreDialogs, ADayPastTheReportsLastDayIsTakenAsThatDayAndTheDialogStaysOpen) {
  struct Case {
    TMake make;
    int32_t day, month, year;
    const char* note;
  };
  const Case cases[] = {
      {Make<TInpByz>, 1, 3, 15508,
       "1 March 15508 lies outside the days the report covers: taken as 31 December 15508"},
      {Make<TInpArm>, 1, 1, 9999, "1 Navasard 9999 lies outside the days the report covers: taken as "},
      {Make<TInpEth>, 1, 1, 9999, "1 Meskerem 9999 lies outside the days the report covers: taken as "},
  };
  const DayNumber lastReportDay = static_cast<DayNumber>(kLastJulianDay) + JDOffset;
  for (const Case& c : cases) {
    auto dialog = c.make(TSettingsFile{});
    int presses = 0;
    ASSERT_EQ(RunDialog(*dialog,
                        [&](TMemoryDialog& d) {
                          Typing({"", nullptr, 0, -1, c.day, c.month, c.year, 0})(d);
                          EXPECT_TRUE(d.Open()) << c.note;
                          EXPECT_EQ(d.Text(ctl::kNote).rfind(c.note, 0), 0u) << d.Text(ctl::kNote);
                          for (; d.Open() && presses < 3; ++presses) d.Click(kIdOk);
                        }),
              kIdOk);
    EXPECT_EQ(presses, 1) << c.note;
    EXPECT_EQ(dialog->GetDayNumber(), lastReportDay) << c.note << DayLabel(dialog->GetDayNumber());
  }
}

TEST(MoreDialogs, TheirTemplatesHoldEachIdOnceAndFitTheirDialog) {
  std::vector<std::unique_ptr<TInpBase>> dialogs;
  const TSettingsFile none;
  for (TMake make : {Make<TInpPer>, Make<TInpEth>, Make<TInpUmq>, Make<TInpByz>, Make<TInpArm>, Make<TInpJap>,
                     Make<TInpMoreOption>})
    dialogs.push_back(make(none));
  std::set<int> templateIds;
  for (const auto& dialog : dialogs) {
    const host::TDialogTemplate& t = dialog->Template();
    SCOPED_TRACE(std::string(t.title));
    EXPECT_TRUE(templateIds.insert(t.id).second);
    std::set<int> ids;
    for (const host::TControlTemplate& c : t.controls) {
      if (c.id != 0) {
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
      }
      EXPECT_LE(c.x + c.width, t.width) << c.id;
      EXPECT_LE(c.y + c.height, t.height) << c.id;
    }
    EXPECT_TRUE(ids.count(ctl::kNote));
    EXPECT_TRUE(ids.count(ctl::kHelp));
    EXPECT_NE(FindHelpTopic(dialog->HelpContext()), nullptr);
  }
}

// ------------------------------------------------------------- chooser

TEST(YearChooserMore, OffersTheTabulatingMoreCalendarsAsCodes10To14WithIdsOfTheirOwn) {
  ASSERT_EQ(kChooserRows.size(), 15u);
  const std::pair<int32_t, const char*> more[] = {
      {10, "Persian"}, {11, "Ethiopic"}, {12, "UmmAlQura"}, {13, "Byzantine"}, {14, "Armenian"}};
  for (const auto& [code, key] : more) EXPECT_EQ(kChooserRows[static_cast<std::size_t>(code)].key, key);
  // Every control of the chooser has an id of its own.
  TInpYear chooser{TSettingsFile{}, "Calendar"};
  std::set<int> ids;
  for (const host::TControlTemplate& c : chooser.Template().controls) {
    if (c.id != 0) {
      EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    }
  }
  // The year, the group, the radios, the note and three buttons.
  EXPECT_EQ(ids.size(), 2 + kChooserRows.size() + 4);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(kChooserRows[i].id, 102 + static_cast<int>(i));
}

class MoreWindowTest : public testing::TMainWindowFixture {
 protected:
  void Close() { ASSERT_TRUE(presenter->CanClose(false)); }
};

TEST_F(MoreWindowTest, ThePersianYear1403Tabulates) {
  TCMainWindow& w = Start();
  Run(cmd::Calendars, [](TMemoryDialog& d) {
    d.Click(kChooserRows[kCodePersian].id);
    d.Type(ctl::kYear, "1403");
    d.Click(kIdOk);
  });
  const std::string shown = Report();
  EXPECT_EQ(shown.rfind("Persian Calendar for Year 1403\n", 0), 0u) << shown;
  w.ShowYearCalendar(kCodePersian, 1403);
  EXPECT_EQ(shown, Report());
  // Each chooser keeps its code and the calendar's year.
  Run(cmd::Almanacs, [](TMemoryDialog& d) {
    d.Click(kChooserRows[kCodeUmmAlQura].id);
    d.Type(ctl::kYear, "1299");
    d.Focus(kIdOk);
    EXPECT_EQ(d.Text(ctl::kYear), "1300");
    d.Click(kIdOk);
    d.Click(kIdOk);
  });
  EXPECT_NE(Report().find("1300"), std::string::npos);
  Close();
  const std::string text = GetSettings();
  for (const char* line :
       {"[Calendar]\ncalendar=10\n", "Persian=1403\n", "[Almanac]\ncalendar=12\n", "UmmAlQura=1300\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST_F(MoreWindowTest, EachConvertCommandReportsTheDayOfItsDialog) {
  const std::pair<int, TTyped> commands[] = {
      {cmd::Persian, kKnown[0]},   {cmd::Ethiopic, kKnown[1]}, {cmd::UmmAlQura, kKnown[3]},
      {cmd::Byzantine, kKnown[4]}, {cmd::Armenian, kKnown[5]}, {cmd::Japanese, kKnown[6]},
  };
  TCMainWindow& w = Start();
  for (const auto& [id, typed] : commands) {
    SCOPED_TRACE(typed.name);
    ASSERT_TRUE(w.CommandEnabled(id));
    Run(id, Typing(typed));
    EXPECT_EQ(w.LastDialogCommand(), id);
    EXPECT_EQ(w.Display().CurrentJulianDay(), typed.julianDay);
  }
}

// ------------------------------------------------------ the option

TEST_F(MoreWindowTest, TheOptionIsOffAndWritesNothingUntilItIsUsed) {
  TCMainWindow& w = Start();
  w.Command(cmd::Today);
  const std::string plain = Report();
  EXPECT_EQ(plain.find("Persian Calendar:"), std::string::npos);
  // Off: the report is the one without the option, byte for byte.
  host::TMemoryWindow other;
  TDisplay bare(other);
  bare.ShowConversion(w.TodayDayNumber(), w.TodayDayNumber(), true);
  EXPECT_EQ(plain, bare.PlainText());
  // Opened and confirmed unchanged: still nothing to keep.
  Run(cmd::MoreCalendars, [](TMemoryDialog& d) {
    EXPECT_FALSE(d.Checked(TInpMoreOption::kBox));
    EXPECT_EQ(d.Text(TInpMoreOption::kList),
              "After the report's own calendars: Persian, Ethiopic, Umm al-Qura, Byzantine, Armenian and "
              "Japanese.");
    d.Click(kIdOk);
  });
  Close();
  EXPECT_EQ(GetSettings().find("MoreCalendars"), std::string::npos) << GetSettings();
}

TEST_F(MoreWindowTest, OnAddsTheSixBlocksAfterTheReportsOwnAndIsRemembered) {
  TCMainWindow& w = Start();
  Run(cmd::MoreCalendars, [](TMemoryDialog& d) {
    d.Click(TInpMoreOption::kBox);
    d.Click(kIdOk);
  });
  EXPECT_EQ(w.LastDialogCommand(), 0) << "an option is not repeated by Enter";
  Run(cmd::Gregorian, [](TMemoryDialog& d) {
    d.Type(ctl::kYear, "2024");
    d.Select(ctl::kMonth, 2);
    d.Type(ctl::kDay, "20");
    d.Click(kIdOk);
  });
  const std::string report = Report();
  std::size_t at = report.find("Bahá’í Calendar:");
  ASSERT_NE(at, std::string::npos) << report;
  for (const char* heading : {"Persian Calendar:", "Ethiopic Calendar:", "Umm al-Qura Calendar:",
                              "Byzantine Calendar:", "Armenian Calendar:", "Japanese Calendar:"}) {
    const std::size_t next = report.find(heading);
    ASSERT_NE(next, std::string::npos) << heading << " in\n" << report;
    EXPECT_GT(next, at) << heading;
    at = next;
  }
  EXPECT_NE(report.find("The 1st day of Farvardin in the 1403rd year"), std::string::npos) << report;
  // The same blocks as the display gives with every one of them.
  host::TMemoryWindow other;
  TDisplay all(other);
  all.SetMoreCalendars({kMoreOrder.begin(), kMoreOrder.end()});
  all.ShowConversion(static_cast<DayNumber>(w.Display().CurrentJulianDay() + JDOffset), w.TodayDayNumber(),
                     false);
  EXPECT_EQ(report, all.PlainText());

  // Cancel keeps it on.
  Run(cmd::MoreCalendars, [](TMemoryDialog& d) {
    EXPECT_TRUE(d.Checked(TInpMoreOption::kBox));
    d.Click(TInpMoreOption::kBox);
    d.Click(kIdCancel);
  });
  w.Command(cmd::Today);
  EXPECT_NE(Report().find("Japanese Calendar:"), std::string::npos);
  Close();
  EXPECT_NE(GetSettings().find("[Display]\n"), std::string::npos);
  EXPECT_NE(GetSettings().find("MoreCalendars=1\n"), std::string::npos) << GetSettings();

  // The next start begins with it on; turned off, the key says so.
  presenter.reset();
  TCMainWindow& next = Start();
  next.Command(cmd::Today);
  EXPECT_NE(Report().find("Persian Calendar:"), std::string::npos);
  Run(cmd::MoreCalendars, [](TMemoryDialog& d) {
    d.Click(TInpMoreOption::kBox);
    d.Click(kIdOk);
  });
  next.Command(cmd::Today);
  EXPECT_EQ(Report().find("Persian Calendar:"), std::string::npos);
  Close();
  EXPECT_NE(GetSettings().find("MoreCalendars=0\n"), std::string::npos) << GetSettings();
}

TEST_F(MoreWindowTest, AStoredOptionIsReadAsTheSettingsFileHoldsIt) {
  struct Case {
    const char* stored;
    bool on;
    const char* written;  // after a close without using the dialog; null: no key
  };
  const Case cases[] = {
      {"", false, nullptr},
      {"[Display]\nMoreCalendars=1\n", true, "MoreCalendars=1\n"},
      {"[Display]\nMoreCalendars=0\n", false, "MoreCalendars=0\n"},
      {"[Display]\nMoreCalendars=\n", false, "MoreCalendars=0\n"},
      {"[Display]\nMoreCalendars=7\n", false, "MoreCalendars=0\n"},
      {"[Display]\nmorecalendars=1x\n", true, "alendars=1\n"},
  };
  for (const Case& c : cases) {
    PutSettings(c.stored);
    TCMainWindow& w = Start();
    w.Command(cmd::Today);
    EXPECT_EQ(Report().find("Armenian Calendar:") != std::string::npos, c.on) << c.stored;
    Close();
    const std::string text = GetSettings();
    if (c.written)
      EXPECT_NE(text.find(c.written), std::string::npos) << c.stored << " gave\n" << text;
    else
      EXPECT_EQ(text.find("MoreCalendars"), std::string::npos) << text;
    presenter.reset();
  }
}

TEST_F(MoreWindowTest, TheReportReadsDaysBeyondTheTableAsTheUmmAlQuraDialogDid) {
  PutSettings("[Display]\nMoreCalendars=1\n");
  TCMainWindow& w = Start();
  Run(cmd::UmmAlQura, Typing({"", nullptr, TInpUmq::kTabular, -1, 1, 1, 1299, 0}));
  EXPECT_NE(Report().find("tabular Islamic calendar, outside the Umm al-Qura table"), std::string::npos)
      << Report();
  Run(cmd::UmmAlQura, [](TMemoryDialog& d) {
    d.Click(TInpUmq::kTabular);
    d.Click(kIdOk);
    d.Click(kIdOk);
  });
  TCalIsl tabular;
  tabular.SetDate(1, 1, 1299, 1, 0, 0);
  Run(cmd::JulianDay, [&](TMemoryDialog& d) {
    d.Type(TInpJD::kEdit, std::to_string(tabular.dayNumber - JDOffset));
    d.Click(kIdOk);
  });
  EXPECT_EQ(w.Display().CurrentJulianDay(), tabular.dayNumber - JDOffset);
  EXPECT_NE(Report().find("Umm al-Qura Calendar:"), std::string::npos);
  EXPECT_EQ(Report().find("tabular Islamic calendar, outside the Umm al-Qura table"), std::string::npos)
      << Report();
}

}  // namespace
}  // namespace vardex
