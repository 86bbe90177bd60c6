#include "ui/regnalinput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/format.h"
#include "cal/gregorian.h"
#include "host/memory/dialog.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using host::kIdCancel;
using host::kIdOk;
using host::TMemoryDialog;
using host::TMemoryDialogHost;
using testing::DayLabel;

DayNumber Greg(int32_t d, int32_t m, int32_t y) {
  TCalGreg g;
  g.SetDate(d, m, y, 0, 0, 0);
  return g.dayNumber;
}

// Today, fixed: 13 December 2026; and an anniversary of Charles III.
const DayNumber kToday = Greg(13, 12, 2026);
const DayNumber kAnniversary = Greg(8, 9, 2026);

int32_t ReignNamed(const char* name) { return reg::FindReign(name); }

reg::YearSpan OfferedYear(const char* reign, int32_t year, DayNumber today = kToday) {
  for (const reg::YearSpan& y : inp::OfferedYears(ReignNamed(reign), reg::CodeOfDay(today)))
    if (y.regnalYear == year) return y;
  ADD_FAILURE() << reign << " " << year << " not offered";
  return {};
}

std::string Ranges(const reg::MonthRange& e) {
  if (!e.present) return "-";
  if (e.second) return Format("%d-%d, %d-%d", e.from, e.to, e.secondFrom, e.secondTo);
  return Format("%d-%d", e.from, e.to);
}

// ------------------------------------------------------------ the sweep

// Every day from the first to today is offered under the reign, year and
// month the engine gives it, and every date offered converts back to
// itself whichever year the chooser answers. The exceptions: the days
// between a sovereign's death and the next accession, which no list offers,
// and a reign's last day that is its successor's first, which the engine
// gives the successor.
void Sweep(DayNumber today) {
  const reg::DateCode todayCode = reg::CodeOfDay(today);
  std::map<int32_t, std::vector<reg::YearSpan>> years;
  for (int32_t r = 0; r < reg::kReignCount; ++r) years[r] = inp::OfferedYears(r, todayCode);

  int gapDays = 0;
  std::set<int32_t> gapReigns;
  for (DayNumber n = reg::kFirstDay; n <= today; ++n) {
    const TCalReg e(n, today);
    ASSERT_TRUE(e.IsDefined()) << DayLabel(n);
    const auto& list = years[e.reign];
    const auto y = std::find_if(list.begin(), list.end(),
                                [&](const reg::YearSpan& s) { return s.regnalYear == e.year; });
    const bool offered = y != list.end() && inp::Offers(inp::OfferedMonths(*y)[e.month], e.day);
    if (offered) continue;
    const reg::DateCode c = reg::CodeOfDay(n);
    ASSERT_GT(c, reg::ReignAt(e.reign).end) << DayLabel(n) << " not offered in " << e.ShortText();
    ++gapDays;
    gapReigns.insert(e.reign);
  }
  EXPECT_EQ(gapDays, 207);
  EXPECT_EQ(gapReigns.size(), 8u);

  int successorDays = 0;
  int asked = 0;
  for (int32_t r : inp::OfferedReigns(todayCode)) {
    for (const reg::YearSpan& y : years[r]) {
      const auto months = inp::OfferedMonths(y);
      for (int32_t m = 1; m <= 12; ++m) {
        for (int32_t d = 1; d <= 31; ++d) {
          if (!inp::Offers(months[m], d)) continue;
          for (int answer = 0; answer < 2; ++answer) {
            TFixedYearChooser chooser;
            TCalReg e(today, &chooser);
            e.SetDate(d, m, y.regnalYear, r, 0, 0);
            if (answer == 1) {
              if (!chooser.asked) break;
              ++asked;
              chooser.answer = chooser.askedYear + 1;
              e.SetDate(d, m, y.regnalYear, r, 0, 0);
            }
            const TCalReg back(e.dayNumber, today);
            const std::string what =
                Format("%d/%d year %d of %s, answer %d", d, m, y.regnalYear, reg::ReignAt(r).name, answer);
            ASSERT_TRUE(back.IsDefined()) << what;
            if (back.reign == r + 1 && reg::CodeOfDay(e.dayNumber) == reg::ReignAt(r + 1).start &&
                reg::CodeOfDay(e.dayNumber) == y.last) {
              ++successorDays;
              continue;
            }
            ASSERT_EQ(back.reign, r) << what << " gives " << back.ShortText();
            ASSERT_EQ(back.year, y.regnalYear) << what << " gives " << back.ShortText();
            ASSERT_EQ(back.month, m) << what << " gives " << back.ShortText();
            ASSERT_EQ(back.day, d) << what << " gives " << back.ShortText();
          }
        }
      }
    }
  }
  EXPECT_GT(asked, 0);
  // Reigns that end on the day their successor begins.
  EXPECT_GE(successorDays, 15);
  EXPECT_LE(successorDays, 25);
}

TEST(RegnalDialogSweep, EveryDayIsOfferedAndEveryOfferConvertsBack) { Sweep(kToday); }

TEST(RegnalDialogSweep, TodayOnAnAnniversary) { Sweep(kAnniversary); }

// ------------------------------------------------------- years and months

TEST(RegnalDialogYears, EachReignOffersTheDaysTheEngineGivesIt) {
  struct Case {
    const char* reign;
    int32_t year;
    reg::DateCode first, last;
  };
  const Case cases[] = {
      // Cut the day before Edward IV's accession.
      {"Henry VI", 39, 14600901, 14610303},
      // The period record stands as it is.
      {"Henry VI", 49, 14701003, 14710410},
      {"George II", 26, 17520611, 17530621},
      // Cut at the reign's end.
      {"George II", 34, 17600622, 17601025},
      // The last day, which is also Charles III's first, stays offered.
      {"Elizabeth II", 71, 20220206, 20220908},
      {"Charles III", 5, 20260908, 20261213},
      {"Charles II", 12, 16600529, 16610129},
      {"William III", 6, 16941228, 16950212},
      {"John", 5, 12030515, 12040602},
  };
  for (const Case& c : cases) {
    const reg::YearSpan y = OfferedYear(c.reign, c.year);
    EXPECT_EQ(y.first, c.first) << c.reign << " " << c.year;
    EXPECT_EQ(y.last, c.last) << c.reign << " " << c.year;
  }
  const auto henry = inp::OfferedYears(ReignNamed("Henry VI"), reg::CodeOfDay(kToday));
  ASSERT_EQ(henry.size(), 40u);
  EXPECT_EQ(henry[38].regnalYear, 39);
  EXPECT_EQ(henry[39].regnalYear, 49);
  EXPECT_EQ(inp::OfferedYears(ReignNamed("George II"), reg::CodeOfDay(kToday)).size(), 34u);
  // On the anniversary the new year is offered, holding only today.
  const reg::YearSpan today = OfferedYear("Charles III", 5, kAnniversary);
  EXPECT_EQ(today.first, 20260908);
  EXPECT_EQ(today.last, 20260908);
  EXPECT_EQ(Ranges(inp::OfferedMonths(today)[9]), "8-8");
  EXPECT_EQ(OfferedYear("Elizabeth II", 71, Greg(6, 2, 2022)).last, 20220206);
  EXPECT_TRUE(inp::OfferedYears(reg::kReignCount, reg::CodeOfDay(kToday)).empty());
  EXPECT_TRUE(inp::OfferedYears(-1, reg::CodeOfDay(kToday)).empty());
}

TEST(RegnalDialogYears, MonthRanges) {
  struct Case {
    const char* reign;
    int32_t year;
    int32_t month;
    const char* ranges;
  };
  const Case cases[] = {
      // 18 May 1200 - 2 May 1201: both visits of May, apart.
      {"John", 2, 5, "1-2, 18-31"},
      {"John", 2, 6, "1-30"},
      // 15 May 1203 - 2 June 1204: May and June whole from their two visits.
      {"John", 5, 5, "1-31"},
      {"John", 5, 6, "1-30"},
      {"John", 5, 2, "1-29"},
      {"George II", 26, 9, "1-2, 14-30"},
      {"George II", 26, 6, "1-30"},
      // 29 February 1956 belongs to year 5, 29 February 1996 to year 45.
      {"Elizabeth II", 4, 2, "1-28"},
      {"Elizabeth II", 45, 2, "1-29"},
      {"Henry VI", 39, 3, "1-3"},
      {"Henry VI", 39, 4, "-"},
      {"Henry VI", 39, 9, "1-30"},
      {"Henry VI", 49, 10, "3-31"},
      {"Henry VI", 49, 4, "1-10"},
      {"Henry VI", 49, 5, "-"},
      {"Philip & Mary", 1, 7, "1-5, 25-31"},
      {"Philip & Mary", 2, 7, "6-24"},
      {"Philip & Mary", 2, 8, "-"},
      {"Charles III", 5, 12, "1-13"},
      {"Charles III", 5, 1, "-"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ranges(inp::OfferedMonths(OfferedYear(c.reign, c.year))[c.month]), c.ranges)
        << c.reign << " " << c.year << " month " << c.month;
}

// ------------------------------------------------------------- the dialog

TSettingsFile Remembering(DayNumber n) {
  TSettingsFile file;
  file.WriteString("Input", "Regnal", std::to_string(n));
  return file;
}

// The day of a date code, as the historical calendar reads it.
DayNumber Code(reg::DateCode c) { return reg::DayOfCode(c); }

int IndexOf(const TMemoryDialog& d, int list, const std::string& text) {
  const auto& items = d.Items(list);
  const auto at = std::find(items.begin(), items.end(), text);
  EXPECT_NE(at, items.end()) << text;
  return static_cast<int>(at - items.begin());
}

void Choose(TMemoryDialog& d, const char* reign, const std::string& year, const char* month,
            const char* day) {
  d.Select(TInpReg::kReignList, IndexOf(d, TInpReg::kReignList, reign));
  d.Select(TInpReg::kYearList, IndexOf(d, TInpReg::kYearList, year));
  d.Select(TInpReg::kMonthList, IndexOf(d, TInpReg::kMonthList, month));
  d.Type(ctl::kDay, day);
  d.Focus(TInpReg::kMonthList);
}

TEST(RegnalDialog, OpensOnTheFirstDayAndListsTheReignsByName) {
  TInpReg r(TSettingsFile(), kToday, nullptr);
  EXPECT_EQ(r.GetDayNumber(), reg::kFirstDay);
  EXPECT_EQ(r.Template().title, "Convert Regnal Date");
  EXPECT_EQ(r.HelpContext(), 115);
  TMemoryDialogHost host;
  host.script = [](TMemoryDialog& d) {
    const auto& reigns = d.Items(TInpReg::kReignList);
    ASSERT_EQ(reigns.size(), 46u);
    EXPECT_EQ(reigns.front(), "Anne");
    EXPECT_LT(IndexOf(d, TInpReg::kReignList, "William & Mary"),
              IndexOf(d, TInpReg::kReignList, "William I"));
    EXPECT_EQ(d.SelectedText(TInpReg::kReignList), "William I");
    EXPECT_EQ(d.SelectedText(TInpReg::kYearList), " 1");
    // 25 December 1066 to 24 December 1067: December from both visits.
    EXPECT_EQ(d.Items(TInpReg::kMonthList).size(), 12u);
    EXPECT_EQ(d.SelectedText(TInpReg::kMonthList), "December");
    EXPECT_EQ(d.Text(ctl::kDay), "25");
    EXPECT_EQ(d.Text(ctl::kDayRange), "(1-31)");
    // Any position selects its own reign.
    d.Select(TInpReg::kReignList, IndexOf(d, TInpReg::kReignList, "Philip & Mary"));
    const auto& pairs = d.Items(TInpReg::kYearList);
    ASSERT_EQ(pairs.size(), 9u);
    EXPECT_EQ(pairs.front(), "1 & 2");
    EXPECT_EQ(pairs.back(), "5 & 6");
    EXPECT_EQ(d.SelectedText(TInpReg::kMonthList), "December");
    d.Select(TInpReg::kMonthList, IndexOf(d, TInpReg::kMonthList, "July"));
    EXPECT_EQ(d.Text(ctl::kDayRange), "(1-5, 25-31)");
    d.Select(TInpReg::kYearList, 1);
    EXPECT_EQ(d.Items(TInpReg::kMonthList), (std::vector<std::string>{"July"}));
    EXPECT_EQ(d.Text(ctl::kDayRange), "(6-24)");
    EXPECT_EQ(d.Text(ctl::kDay), "24");
  };
  r.Execute(host);
  // Before Charles III's accession his reign is not listed.
  TInpReg before(TSettingsFile(), Greg(7, 9, 2022), nullptr);
  host.script = [](TMemoryDialog& d) {
    EXPECT_EQ(d.Items(TInpReg::kReignList).size(), 45u);
    EXPECT_EQ(d.Items(TInpReg::kReignList).back(), "William IV");
  };
  before.Execute(host);
}

TEST(RegnalDialog, TheLastYearEndsToday) {
  TInpReg r(Remembering(Greg(1, 3, 2023)), kToday, nullptr);
  TMemoryDialogHost host;
  host.script = [](TMemoryDialog& d) {
    EXPECT_EQ(d.SelectedText(TInpReg::kReignList), "Charles III");
    d.Select(TInpReg::kReignList, IndexOf(d, TInpReg::kReignList, "Elizabeth II"));
    EXPECT_EQ(d.Items(TInpReg::kYearList).back(), "71");
    d.Select(TInpReg::kReignList, IndexOf(d, TInpReg::kReignList, "Charles III"));
    d.Select(TInpReg::kYearList, IndexOf(d, TInpReg::kYearList, " 5"));
    EXPECT_EQ(d.Items(TInpReg::kMonthList).back(), "December");
    d.Select(TInpReg::kMonthList, IndexOf(d, TInpReg::kMonthList, "December"));
    EXPECT_EQ(d.Text(ctl::kDayRange), "(1-13)");
    d.Type(ctl::kDay, "31");
    d.Click(kIdOk);
    EXPECT_EQ(
        d.Text(ctl::kNote),
        "31 December in year 5 of Charles III does not exist: taken as 13 December in year 5 of Charles III");
    d.Click(kIdOk);
  };
  EXPECT_EQ(r.Execute(host), kIdOk);
  EXPECT_EQ(r.GetDayNumber(), kToday);
}

TEST(RegnalDialog, TodayIsOfferedOnTheAnniversary) {
  TInpReg r(Remembering(kAnniversary), kAnniversary, nullptr);
  EXPECT_EQ(r.reign, ReignNamed("Charles III"));
  EXPECT_EQ(r.year, 5);
  TMemoryDialogHost host;
  host.script = [](TMemoryDialog& d) {
    EXPECT_EQ(d.SelectedText(TInpReg::kYearList), " 5");
    EXPECT_EQ(d.Items(TInpReg::kMonthList), (std::vector<std::string>{"September"}));
    EXPECT_EQ(d.Text(ctl::kDayRange), "(8)");
    d.Click(kIdOk);
  };
  EXPECT_EQ(r.Execute(host), kIdOk);
  EXPECT_EQ(r.GetDayNumber(), kAnniversary);
}

TEST(RegnalDialog, ADayBetweenTwoRangesMovesToTheNearer) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"3", "2"}, {"7", "2"}, {"8", "14"}, {"13", "14"}, {"0", "1"}, {"31", "30"}};
  for (const Case& c : cases) {
    TInpReg r(TSettingsFile(), kToday, nullptr);
    TMemoryDialogHost host;
    host.script = [&](TMemoryDialog& d) {
      Choose(d, "George II", "26", "September", c.typed);
      EXPECT_EQ(d.Text(ctl::kDayRange), "(1-2, 14-30)");
      EXPECT_EQ(d.Text(ctl::kDay), c.shown) << c.typed;
    };
    r.Execute(host);
  }
}

struct ChooserCase {
  const char* reign;
  const char* year;
  const char* month;
  const char* day;
  int answer;                 // kIdOk, kIdCancel, or 0 for Escape; -1: must not ask
  const char* earlierButton;  // what the chooser offers
  reg::DateCode result;
};

TEST(RegnalDialog, TheYearChooserAsksOnlyWhenTheDateFallsInTwoYears) {
  const ChooserCase cases[] = {
      {"George II", "26", "June", "15", 0, "1752", 17520615},
      {"George II", "26", "June", "15", kIdOk, "1752", 17530615},
      {"George II", "26", "June", "10", -1, "", 17530610},
      {"George II", "26", "June", "22", -1, "", 17520622},
      {"John", " 5", "May", "20", kIdCancel, "1203", 12030520},
      {"John", " 5", "May", "20", kIdOk, "1203", 12040520},
      {"John", " 5", "June", "2", kIdOk, "1203", 12040602},
      {"John", " 5", "May", "1", -1, "", 12040501},
      {"John", " 5", "May", "14", -1, "", 12040514},
      {"John", " 5", "June", "3", -1, "", 12030603},
      {"John", " 5", "June", "30", -1, "", 12030630},
      {"John", " 5", "January", "1", -1, "", 12040101},
      {"John", " 5", "July", "1", -1, "", 12030701},
      {"Elizabeth II", "45", "February", "29", -1, "", 19960229},
  };
  for (const ChooserCase& c : cases) {
    TMemoryDialogHost chooserHost;
    std::string earlier, later;
    chooserHost.script = [&](TMemoryDialog& d) {
      EXPECT_EQ(d.dialogTemplate.title, "Regnal Conversion");
      earlier = d.Text(kIdCancel);
      later = d.Text(kIdOk);
      if (c.answer == 0)
        d.PressEscape();
      else
        d.Click(c.answer);
    };
    TInpReg r(TSettingsFile(), kToday, &chooserHost);
    TMemoryDialogHost host;
    host.script = [&](TMemoryDialog& d) {
      Choose(d, c.reign, c.year, c.month, c.day);
      EXPECT_EQ(d.Text(ctl::kDay), c.day);
      d.Click(kIdOk);
    };
    const std::string what = Format("%s %s %s %s", c.reign, c.year, c.month, c.day);
    EXPECT_EQ(r.Execute(host), kIdOk) << what;
    EXPECT_EQ(r.GetDayNumber(), Code(c.result)) << what;
    if (c.answer < 0) {
      EXPECT_TRUE(chooserHost.runs.empty()) << what;
    } else {
      EXPECT_EQ(chooserHost.runs, std::vector<int>{18}) << what;
      EXPECT_EQ(earlier, c.earlierButton) << what;
      EXPECT_EQ(later, std::to_string(std::stoi(c.earlierButton) + 1)) << what;
    }
  }
}

TEST(RegnalDialog, RememberedDaysAreClampedIntoWhatTheDialogShows) {
  struct Case {
    const char* stored;
    DayNumber opens;
  };
  const Case cases[] = {
      {"", reg::kFirstDay},
      {"1", reg::kFirstDay},
      {"-99999999", reg::kFirstDay},
      // A clock set back: the day after today is today.
      {"5555555", kToday},
      {"999999999", kToday},
      {"5100000", 5100000},
  };
  for (const Case& c : cases) {
    TSettingsFile file;
    file.WriteString("Input", "Regnal", c.stored);
    TInpReg r(file, kToday, nullptr);
    EXPECT_EQ(r.GetDayNumber(), c.opens) << c.stored;
    TMemoryDialogHost host;
    host.script = [](TMemoryDialog& d) { d.Click(kIdOk); };
    EXPECT_EQ(r.Execute(host), kIdOk) << c.stored;
    EXPECT_EQ(r.GetDayNumber(), c.opens) << c.stored;
    TSettingsFile out;
    r.WriteSettings(out);
    EXPECT_EQ(out.ReadString("Input", "Regnal", 20, ""), std::to_string(c.opens)) << c.stored;
  }
}

TEST(RegnalDialog, CancelKeepsTheLastCommittedDay) {
  TInpReg r(Remembering(Greg(1, 3, 2023)), kToday, nullptr);
  TMemoryDialogHost host;
  host.script = [](TMemoryDialog& d) {
    Choose(d, "Anne", " 3", "May", "5");
    d.PressEscape();
  };
  EXPECT_EQ(r.Execute(host), kIdCancel);
  EXPECT_EQ(r.GetDayNumber(), Greg(1, 3, 2023));
  // The fields stay as they were left.
  host.script = [](TMemoryDialog& d) {
    EXPECT_EQ(d.SelectedText(TInpReg::kReignList), "Anne");
    EXPECT_EQ(d.SelectedText(TInpReg::kMonthList), "May");
    d.Click(kIdOk);
  };
  r.Execute(host);
  EXPECT_EQ(r.GetDayNumber(), Code(17040505));
}

}  // namespace
}  // namespace vardex
