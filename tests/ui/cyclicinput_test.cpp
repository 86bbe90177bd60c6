#include "ui/cyclicinput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/format.h"
#include "cal/bahai.h"
#include "cal/chinese.h"
#include "cal/mayan.h"
#include "host/memory/dialog.h"

namespace vardex {
namespace {

using host::kIdOk;
using host::TMemoryDialog;
using host::TMemoryDialogHost;

int RunDialog(TInpBase& dialog, const std::function<void(TMemoryDialog&)>& script) {
  TMemoryDialogHost host;
  host.script = script;
  return dialog.Execute(host);
}

TSettingsFile Input(const std::string& key, const std::string& value) {
  TSettingsFile file;
  file.WriteString("Input", key, value);
  return file;
}

// ----------------------------------------------------------------- Chinese

TEST(ChineseDialog, CycleStemAndBranchOfEveryYearBothWays) {
  for (int32_t y = chi::kFirstYear; y <= chi::kLastYear; ++y) {
    int32_t c = 0, s = 0, b = 0;
    TInpChi::CycleOfYear(y, c, s, b);
    const int32_t a = y - 1;
    ASSERT_EQ(c, a / 60 + 1) << y;
    ASSERT_EQ(s, a % 10) << y;
    ASSERT_EQ(b, a % 12) << y;
    ASSERT_GE(c, TInpChi::kFirstCycle);
    ASSERT_LE(c, TInpChi::kLastCycle);
    ASSERT_EQ(TInpChi::YearOfCycle(c, s, b), y);
    // The rule of the year from its sexagesimal parts, written out.
    ASSERT_EQ(b + ((s - b) * 36 + 420) % 60 + c * 60 - 59, y);
  }
  EXPECT_EQ(TInpChi::YearOfCycle(78, 0, 0), 4621);
}

TEST(ChineseDialog, ABranchMovesOneStepTowardsTheStemsParity) {
  struct Case {
    int32_t stem, branch, moved;
  };
  const Case cases[] = {{1, 0, 1}, {0, 1, 0}, {9, 0, 1}, {3, 6, 5}, {5, 5, 5}, {0, 11, 10}, {9, 11, 11}};
  for (const Case& c : cases)
    EXPECT_EQ(TInpChi::BranchForStem(c.stem, c.branch), c.moved) << c.stem << c.branch;
}

TEST(ChineseDialog, EveryFormFollowsTheOneEdited) {
  TInpChi c{TSettingsFile()};
  EXPECT_EQ(c.GetDayNumber(), chi::kFirstDay);
  RunDialog(c, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Text(ctl::kYear), "4261");
    EXPECT_EQ(d.Text(TInpChi::kGregorianEdit), "1624");
    EXPECT_EQ(d.Text(TInpChi::kCycleEdit), "72");
    EXPECT_EQ(d.SelectedText(TInpChi::kStemList), "Jia (Growing wood)");
    EXPECT_EQ(d.SelectedText(TInpChi::kBranchList), "Zi (Rat)");
    EXPECT_EQ(d.Items(TInpChi::kStemList)[3], "Ding (Artifical fire)");

    d.Type(TInpChi::kCycleEdit, "78");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(ctl::kYear), "4621");
    EXPECT_EQ(d.Text(TInpChi::kGregorianEdit), "1984");

    d.Type(TInpChi::kGregorianEdit, "2000");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(ctl::kYear), "4637");
    EXPECT_EQ(d.Text(TInpChi::kCycleEdit), "78");
    EXPECT_EQ(d.SelectedText(TInpChi::kStemList), "Geng (Metal)");
    EXPECT_EQ(d.SelectedText(TInpChi::kBranchList), "Chen (Dragon)");

    d.Type(ctl::kYear, "4700");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(TInpChi::kGregorianEdit), "2063");

    // Geng-Chen to Xin: the branch steps up to Si and the list holds the
    // odd branches.
    d.Type(ctl::kYear, "4637");
    d.Select(TInpChi::kStemList, 7);
    EXPECT_EQ(d.SelectedText(TInpChi::kBranchList), "Si (Snake)");
    EXPECT_EQ(d.Items(TInpChi::kBranchList),
              (std::vector<std::string>{"Chou (Ox)", "Mao (Hare)", "Si (Snake)", "Wei (Sheep)", "You (Cock)",
                                        "Hai (Pig)"}));
    EXPECT_EQ(d.Text(ctl::kYear), std::to_string(TInpChi::YearOfCycle(78, 7, 5)));
    d.Select(TInpChi::kBranchList, 0);
    EXPECT_EQ(d.Text(ctl::kYear), std::to_string(TInpChi::YearOfCycle(78, 7, 1)));

    // Fields clamp.
    d.Type(ctl::kYear, "9999");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(ctl::kYear), "6600");
    d.Type(TInpChi::kCycleEdit, "5");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(TInpChi::kCycleEdit), "72");
    d.Type(TInpChi::kGregorianEdit, "0");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(ctl::kYear), "4261");
    EXPECT_EQ(d.Text(TInpChi::kGregorianEdit), "1624");
  });
}

TEST(ChineseDialog, AMonthPastTheNewYearsCountIsItsLast) {
  // A year of thirteen months, then one of twelve.
  int32_t leapYear = 0, plainYear = 0;
  TCalChi e;
  for (int32_t y = 4700; y < 4720 && (!leapYear || !plainYear); ++y) {
    e.SetDate(1, 1, y, 0, 0, 0);
    const int32_t months = e.TableSize() - 1;
    if (months == 13 && !leapYear) leapYear = y;
    if (months == 12 && leapYear && !plainYear) plainYear = y;
  }
  ASSERT_TRUE(leapYear && plainYear);
  e.SetDate(1, 13, leapYear, 0, 0, 0);
  TInpChi c(Input("Chinese", std::to_string(e.dayNumber)));
  RunDialog(c, [&](TMemoryDialog& d) {
    EXPECT_EQ(d.Items(ctl::kMonth).size(), 13u);
    EXPECT_EQ(d.Selection(ctl::kMonth), 12);
    d.Type(ctl::kYear, std::to_string(plainYear));
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Items(ctl::kMonth).size(), 12u);
    EXPECT_EQ(d.Selection(ctl::kMonth), 11);
    d.Click(kIdOk);
  });
  const TCalChi last(c.GetDayNumber());
  EXPECT_EQ(last.year, plainYear);
  EXPECT_EQ(last.MonthInYear(), 12);
}

TEST(ChineseDialog, CommitStaysOpenWhenTheDayMoves) {
  TInpChi c{TSettingsFile()};
  EXPECT_EQ(RunDialog(c,
                      [](TMemoryDialog& d) {
                        d.Type(ctl::kDay, "45");
                        d.PressEnter();
                        EXPECT_TRUE(d.Open());
                        EXPECT_NE(d.Text(ctl::kDay), "45");
                        d.PressEnter();
                      }),
            kIdOk);
}

// ----------------------------------------------------------------- Bahá'í

TEST(BahaiDialog, TheCyclicFormAndTheYearAgree) {
  TInpBah b{TSettingsFile()};
  EXPECT_EQ(b.GetDayNumber(), bah::kFirstDay);
  RunDialog(b, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Text(TInpBah::kKullEdit), "1");
    EXPECT_EQ(d.Text(TInpBah::kVahidEdit), "1");
    EXPECT_EQ(d.Items(TInpBah::kNameList).size(), 19u);
    EXPECT_EQ(d.Selection(TInpBah::kNameList), 0);

    d.Type(TInpBah::kVahidEdit, "9");
    d.Select(TInpBah::kNameList, 3);  // Dál
    EXPECT_EQ(d.SelectedText(TInpBah::kNameList), bah::VahidYearName(4));
    EXPECT_EQ(d.Text(ctl::kYear), "156");

    d.Type(ctl::kYear, "8156");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(TInpBah::kKullEdit), "23");
    EXPECT_EQ(d.Text(TInpBah::kVahidEdit), "12");
    EXPECT_EQ(d.Selection(TInpBah::kNameList), 4);

    // Kull-i-Shay 23, Váhid 19 would be year 8303: the last year instead.
    d.Type(TInpBah::kVahidEdit, "19");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(ctl::kYear), "8156");
    EXPECT_EQ(d.Text(TInpBah::kKullEdit), "23");
    EXPECT_EQ(d.Text(TInpBah::kVahidEdit), "12");
    EXPECT_EQ(d.Selection(TInpBah::kNameList), 4);

    // Nothing or nonsense counts as 1; above the labels' ranges, the largest.
    d.Type(TInpBah::kKullEdit, "0");
    d.Type(TInpBah::kVahidEdit, "");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(ctl::kYear), "5");
    d.Type(TInpBah::kKullEdit, "2");
    d.Type(TInpBah::kVahidEdit, "99");
    d.Focus(ctl::kDay);
    EXPECT_EQ(d.Text(ctl::kYear), std::to_string(361 + 18 * 19 + 5));
    d.Click(kIdOk);
  });
  const TCalBah e(b.GetDayNumber());
  EXPECT_EQ(e.year, 361 + 18 * 19 + 5);
}

TEST(BahaiDialog, YearOfEveryCyclicFormStaysInTheEnginesYears) {
  for (int32_t k = -1; k <= 25; ++k)
    for (int32_t v = -1; v <= 21; ++v)
      for (int32_t n = -1; n <= 19; ++n) {
        const int32_t y = TInpBah::YearOfCycle(k, v, n);
        ASSERT_GE(y, 1);
        ASSERT_LE(y, bah::kLastYear);
      }
}

// ------------------------------------------------------------------- Maya

TEST(MayanDialog, TheDefaultIsTheStartOfTheCount) {
  TInpMay m{TSettingsFile()};
  EXPECT_EQ(m.GetDayNumber(), may::kFirstDay);
  RunDialog(m, [](TMemoryDialog& d) {
    for (int id = TInpMay::kPictunEdit; id <= TInpMay::kPictunEdit + 5; ++id) EXPECT_EQ(d.Text(id), "0");
    EXPECT_EQ(d.Text(TInpMay::kTrecenaEdit), "4");
    EXPECT_EQ(d.SelectedText(TInpMay::kVeintenaList), "Ahau");
    EXPECT_EQ(d.Text(ctl::kDay), "8");
    EXPECT_EQ(d.SelectedText(TInpMay::kUinalList), "Cumhu");
    EXPECT_EQ(d.Text(TInpMay::kCycleEdit), "0");
    EXPECT_EQ(d.Text(ctl::kDayRange), "(0-19)");
    EXPECT_EQ(d.Items(TInpMay::kUinalList).size(), 18u);

    // 4 Ahau 9 Cumhu never happens: 8 Cumhu.
    d.Type(ctl::kDay, "9");
    d.Focus(TInpMay::kCycleEdit);
    EXPECT_EQ(d.Text(ctl::kDay), "8");
    d.Type(TInpMay::kCycleEdit, "1");
    d.Focus(ctl::kDay);
    // 0.0.2.12.13.0 is 18980 days.
    EXPECT_EQ(d.Text(TInpMay::kPictunEdit + 2), "2");
    EXPECT_EQ(d.Text(TInpMay::kPictunEdit + 3), "12");
    EXPECT_EQ(d.Text(TInpMay::kPictunEdit + 4), "13");
    d.Click(kIdOk);
  });
  EXPECT_EQ(m.GetDayNumber(), may::kFirstDay + may::kCycleDays);
}

TEST(MayanDialog, UayebKeepsItsFiveDays) {
  TInpMay m{TSettingsFile()};
  RunDialog(m, [&](TMemoryDialog& d) {
    d.Type(ctl::kDay, "3");
    d.Focus(TInpMay::kCycleEdit);
    ASSERT_EQ(d.Items(TInpMay::kUinalList).size(), 19u);
    d.Select(TInpMay::kUinalList, 18);
    EXPECT_EQ(d.Text(ctl::kDayRange), "(0-4)");
    // A day above 4 typed under Uayeb becomes 4 (then the nearest real day).
    d.Type(ctl::kDay, "9");
    d.Focus(TInpMay::kCycleEdit);
    const TCalMay shown(m.GetDayNumber());
    EXPECT_EQ(d.Text(ctl::kDay), std::to_string(shown.day));
    EXPECT_EQ(d.SelectedText(TInpMay::kUinalList), may::HaabMonthName(shown.haabMonth));
    EXPECT_EQ(m.uinal, shown.haabMonth);
    EXPECT_EQ(m.day, shown.day);
    const may::RoundDate want = may::NearestRealRound(may::RoundDate{m.trecena, m.veintena, 18, 4});
    EXPECT_EQ(shown.haabMonth, want.haabMonth);
    EXPECT_EQ(shown.day, want.haabDay);
  });
}

TEST(MayanDialog, EveryRoundTheFieldsCanHoldMatchesTheEngine) {
  TInpMay m{TSettingsFile()};
  for (int32_t t = 1; t <= 13; ++t)
    for (int32_t v = 1; v <= 20; ++v)
      for (int32_t u = 0; u <= 18; ++u)
        for (int32_t d = 0; d <= 19; ++d) {
          m.SetRound(7, t, v, u, d);
          const auto& e = static_cast<const TCalMay&>(*m.Engine());
          int32_t et, ev, eu, ed, ec;
          e.GetCycleDate(et, ev, eu, ed, ec);
          const std::string what = Format("%d %d %d %d", t, v, u, d);
          ASSERT_EQ(m.trecena, et) << what;
          ASSERT_EQ(m.veintena, ev) << what;
          ASSERT_EQ(m.uinal, eu) << what;
          ASSERT_EQ(m.day, ed) << what;
          ASSERT_EQ(m.cycle, ec) << what;
          ASSERT_EQ(m.digits, e.GetLongCount()) << what;
          // The day the engine holds has that very round.
          const TCalMay check(e.dayNumber);
          ASSERT_EQ(check.tzolkinNumber, et) << what;
          ASSERT_EQ(check.tzolkinName, ev) << what;
          ASSERT_EQ(check.haabMonth, eu) << what;
          ASSERT_EQ(check.day, ed) << what;
          ASSERT_EQ(check.cycleCount, 7) << what;
          const may::RoundDate want =
              may::NearestRealRound(may::RoundDate{t, v, u, u == 18 ? std::min(d, 4) : d});
          ASSERT_EQ(eu, want.haabMonth) << what;
          ASSERT_EQ(ed, want.haabDay) << what;
          ASSERT_EQ(et, t) << what;
          ASSERT_EQ(ev, v) << what;
        }
}

TEST(MayanDialog, OneCycleRangeForBothForms) {
  TInpMay m{TSettingsFile()};
  RunDialog(m, [&](TMemoryDialog& d) {
    // Long Count 1.15.0.0.0.0, in cycle 265: tabbing through the cycle
    // leaves it where it is.
    d.Type(TInpMay::kPictunEdit, "1");
    d.Type(TInpMay::kPictunEdit + 1, "15");
    d.Focus(TInpMay::kCycleEdit);
    const DayNumber n = m.GetDayNumber();
    EXPECT_EQ(d.Text(TInpMay::kCycleEdit), "265");
    d.Focus(TInpMay::kTrecenaEdit);
    EXPECT_EQ(m.GetDayNumber(), n);
    EXPECT_EQ(d.Text(TInpMay::kCycleEdit), "265");

    // Cycle 303 holds this round only after the Long Count's last day.
    d.Type(TInpMay::kCycleEdit, "999");
    d.Focus(TInpMay::kTrecenaEdit);
    EXPECT_EQ(d.Text(TInpMay::kCycleEdit), "302");
    EXPECT_LE(m.GetDayNumber(), inp::kLastMayanDay);

    // A clamped digit is shown even when it equals the one held.
    d.Type(TInpMay::kPictunEdit + 5, "19");
    d.Focus(TInpMay::kCycleEdit);
    d.Type(TInpMay::kPictunEdit + 5, "45");
    d.Focus(TInpMay::kCycleEdit);
    EXPECT_EQ(d.Text(TInpMay::kPictunEdit + 5), "19");
  });
  // The last day the Long Count reaches is in cycle 303; a round of cycle
  // 303 that would lie later is taken in cycle 302.
  const TCalMay last(inp::kLastMayanDay);
  EXPECT_EQ(last.cycleCount, 303);
  m.SetRound(303, last.tzolkinNumber, last.tzolkinName, last.haabMonth, last.day);
  EXPECT_EQ(m.GetDayNumber(), inp::kLastMayanDay);
  const TCalMay next(inp::kLastMayanDay + 1);
  m.SetRound(303, next.tzolkinNumber, next.tzolkinName, next.haabMonth, next.day);
  EXPECT_EQ(m.cycle, 302);
  EXPECT_EQ(m.GetDayNumber(), inp::kLastMayanDay + 1 - may::kCycleDays);
  m.SetDigit(5, 1);
  for (int i = 0; i < 5; ++i) m.SetDigit(i, 99);
  EXPECT_EQ(m.GetDayNumber(), inp::kLastMayanDay);
}

// ------------------------------------------------------------ remembered

TEST(CyclicDialogs, RememberedDaysAreClampedIntoWhatTheDialogsShow) {
  const DayNumber lastChinese = TInpChi::Range().last;
  const DayNumber lastBahai = TInpBah::Range().last;
  EXPECT_EQ(TCalChi(lastChinese).year, 6600);
  EXPECT_FALSE(TCalChi(lastChinese + 1).IsDefined());
  EXPECT_EQ(TCalBah(lastBahai).year, 8156);
  EXPECT_EQ(TCalBah(lastBahai + 1).year, 8157);
  struct Case {
    const char* key;
    const char* stored;
    DayNumber opens;
  };
  const Case cases[] = {
      {"Chinese", "1", chi::kFirstDay},
      {"Chinese", "999999999", lastChinese},
      {"Chinese", "", chi::kFirstDay},
      {"Bahai", "-5", bah::kFirstDay},
      {"Bahai", "999999999", lastBahai},
      {"Mayan", "0", may::kFirstDay},
      {"Mayan", "999999999", inp::kLastMayanDay},
      {"Mayan", "x", may::kFirstDay},
  };
  for (const Case& c : cases) {
    const TSettingsFile file = Input(c.key, c.stored);
    std::unique_ptr<TInpBase> dialog;
    if (std::string(c.key) == "Chinese") dialog = std::make_unique<TInpChi>(file);
    if (std::string(c.key) == "Bahai") dialog = std::make_unique<TInpBah>(file);
    if (std::string(c.key) == "Mayan") dialog = std::make_unique<TInpMay>(file);
    EXPECT_EQ(dialog->GetDayNumber(), c.opens) << c.key << " " << c.stored;
    EXPECT_EQ(RunDialog(*dialog, [](TMemoryDialog& d) { d.Click(kIdOk); }), kIdOk)
        << c.key << " " << c.stored;
    EXPECT_EQ(dialog->GetDayNumber(), c.opens) << c.key << " " << c.stored;
    TSettingsFile out;
    dialog->WriteSettings(out);
    EXPECT_EQ(out.ReadString("Input", c.key, 20, ""), std::to_string(c.opens)) << c.key;
  }
}

}  // namespace
}  // namespace vardex
