#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "cal/gregorian.h"
#include "cal/mayan.h"
#include "support/day_label.h"
#include "support/reference_days.h"

namespace vardex {
namespace {

using testing::DayLabel;
using LongCount = std::array<int32_t, 6>;  // kin first

constexpr const char* kBaktunText =
    "\n\nThis day starts the 13th baktun of the current Great Cycle. The world ends on this day and the next "
    "Great Cycle begins.";

may::RoundDate RoundOf(const TCalMay& m) {
  may::RoundDate r{};
  int32_t cycle = 0;
  m.GetCycleDate(r.tzolkinNumber, r.tzolkinName, r.haabMonth, r.haabDay, cycle);
  return r;
}

TEST(Mayan, StartOfTheCount) {
  const TCalMay m(3245862);
  EXPECT_EQ(m.GetLongCount(), (LongCount{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.tzolkinNumber, 4);
  EXPECT_EQ(m.tzolkinName, 20);
  EXPECT_EQ(m.haabMonth, 17);
  EXPECT_EQ(m.day, 8);
  EXPECT_EQ(m.cycleCount, 0);
  EXPECT_EQ(m.LordOfTheNight(), 9);
  EXPECT_EQ(m.dayNumber - JDOffset, 584285);
  EXPECT_STREQ(m.Name(), "Mayan");
  EXPECT_EQ(m.ShortText(), "00.00.00.00.00.00, 04.20, 348");
  EXPECT_EQ(
      m.LongText(),
      std::string("00 pictuns, 00 baktuns, 00 katuns, 00 tuns, 00 uinals and 00 kims have passed since the "
                  "beginning of the first Great Cycle.\nThe day, 04 Ahau, 08 Cumhu, is ruled by the 9th Lord "
                  "of the Night.") +
          kBaktunText);
}

TEST(Mayan, ThirteenthBaktun) {
  const DayNumber n = 3245862 + 1872000;
  const TCalMay m(n);
  EXPECT_EQ(n - JDOffset, 2456285);
  EXPECT_EQ(TCalGreg(n).ShortText(), "23/12/2012 A.D.");
  EXPECT_EQ(m.GetLongCount(), (LongCount{0, 0, 0, 0, 13, 0}));
  EXPECT_EQ(m.ShortText(), "00.13.00.00.00.00, 04.20, 263");
  EXPECT_EQ(m.LongText(),
            std::string(
                "00 pictuns, 13 baktuns, 00 katuns, 00 tuns, 00 uinals and 00 kims have passed since the "
                "beginning of the first Great Cycle.\nThe day, 04 Ahau, 03 Kankin, is ruled by the 9th Lord "
                "of the Night.") +
                kBaktunText);
  // Only those days: the next one has no closing text.
  const TCalMay next(n + 1);
  EXPECT_EQ(next.LongText().find("13th baktun"), std::string::npos);
  EXPECT_NE(TCalMay(n + 1872000).LongText().find("13th baktun"), std::string::npos);
}

TEST(Mayan, FirstOfJanuary2000) {
  const TCalMay m(5113122);
  EXPECT_EQ(m.GetLongCount(), (LongCount{0, 15, 6, 19, 12, 0}));
  EXPECT_EQ(m.ShortText(), "00.12.19.06.15.00, 09.20, 268");
  EXPECT_EQ(
      m.LongText(),
      "00 pictuns, 12 baktuns, 19 katuns, 06 tuns, 15 uinals and 00 kims have passed since the beginning of "
      "the first Great Cycle.\nThe day, 09 Ahau, 08 Kankin, is ruled by the 3rd Lord of the Night.");
  EXPECT_EQ(m.LordOfTheNight(), 3);
  int32_t t, k, hm, hd, r;
  m.GetCycleDate(t, k, hm, hd, r);
  EXPECT_EQ(t, 9);
  EXPECT_EQ(k, 20);
  EXPECT_EQ(hm, 13);
  EXPECT_EQ(hd, 8);
  EXPECT_EQ(r, (5113122 - 3245862) / 18980);
  // Months and years are not used.
  EXPECT_EQ(m.month, 0);
  EXPECT_EQ(m.year, 0);
  EXPECT_EQ(TCalMay(5113122).DaysInMonth(1, 1, 0, 0), 0);
  EXPECT_EQ(m.YearStart(1, 0), 0);
  EXPECT_FALSE(m.IsLeapYear(4, 0));
  EXPECT_EQ(m.MonthName(1, 1), nullptr);
}

TEST(Mayan, SetDateAndSetLongCount) {
  TCalMay m;
  m.SetDate(4, 20, 17, 8, 0, 0);
  EXPECT_EQ(m.dayNumber, 3245862);
  EXPECT_EQ(m.GetLongCount(), (LongCount{0, 0, 0, 0, 0, 0}));
  m.SetDate(9, 20, 13, 8, (5113122 - 3245862) / 18980, 0);
  EXPECT_EQ(m.dayNumber, 5113122);
  EXPECT_EQ(m.GetLongCount(), (LongCount{0, 15, 6, 19, 12, 0}));

  m.SetLongCount({0, 15, 6, 19, 12, 0});
  EXPECT_EQ(m.dayNumber, 5113122);
  EXPECT_EQ(m.tzolkinNumber, 9);
  EXPECT_EQ(m.tzolkinName, 20);
  EXPECT_EQ(m.haabMonth, 13);
  EXPECT_EQ(m.day, 8);
  // The largest Long Count the input dialog forms.
  m.SetLongCount({19, 17, 19, 19, 19, 1});
  EXPECT_EQ(m.dayNumber, 3245862 + 2 * 2880000 - 1);
  EXPECT_EQ(m.cycleCount, 303);
}

TEST(Mayan, BeforeTheCount) {
  TCalMay m(5113122);
  EXPECT_FALSE(m.SetDayNumber(3245861));
  EXPECT_FALSE(m.IsDefined());
  EXPECT_EQ(m.tzolkinNumber, 9);
  EXPECT_EQ(m.GetLongCount(), (LongCount{0, 15, 6, 19, 12, 0}));
  EXPECT_EQ(m.LongText(), "Mayan dates before 8th September 3114 B.C. are not well defined");
}

// Two full pictuns, day by day: the Long Count counts like an odometer, the
// tzolkin and haab each step on, and both the Long Count and the round date
// with its cycle give the day back.
TEST(Mayan, LongCountAndRoundBothWays) {
  TCalMay m(may::kFirstDay);
  TCalMay back;
  LongCount prev = m.GetLongCount();
  may::RoundDate prevRound = RoundOf(m);
  int failures = 0;
  for (DayNumber n = may::kFirstDay + 1; n < may::kFirstDay + 2 * 2880000 && failures < 10; ++n) {
    ASSERT_TRUE(m.SetDayNumber(n));
    LongCount want = prev;
    for (std::size_t i = 0; i < 6; ++i) {
      if (i == 5 || ++want[i] < may::kRadix[i]) {
        if (i == 5) ++want[i];
        break;
      }
      want[i] = 0;
    }
    const LongCount lc = m.GetLongCount();
    if (lc != want) {
      ADD_FAILURE() << "Long Count at " << DayLabel(n) << ": " << m.ShortText();
      ++failures;
    }
    const may::RoundDate r = RoundOf(m);
    const int32_t haab = r.haabMonth * 20 + r.haabDay,
                  prevHaab = prevRound.haabMonth * 20 + prevRound.haabDay;
    if (r.tzolkinNumber != prevRound.tzolkinNumber % 13 + 1 ||
        r.tzolkinName != prevRound.tzolkinName % 20 + 1 || haab != (prevHaab + 1) % 365 ||
        !may::IsValidRound(r)) {
      ADD_FAILURE() << "round date at " << DayLabel(n) << ": " << m.ShortText();
      ++failures;
    }
    back.SetLongCount(lc);
    if (back.dayNumber != n) {
      ADD_FAILURE() << "Long Count back at " << DayLabel(n);
      ++failures;
    }
    back.SetDate(r.tzolkinNumber, r.tzolkinName, r.haabMonth, r.haabDay, m.cycleCount, 0);
    if (back.dayNumber != n) {
      ADD_FAILURE() << "round date back at " << DayLabel(n);
      ++failures;
    }
    if ((n - may::kFirstDay) % may::kCycleDays == 0 &&
        m.cycleCount != (n - may::kFirstDay) / may::kCycleDays) {
      ADD_FAILURE() << "cycle count at " << DayLabel(n);
      ++failures;
    }
    prev = lc;
    prevRound = r;
  }
}

TEST(Mayan, ReferenceDays) {
  TCalMay m;
  int seen = 0;
  for (const auto& d : testing::ReferenceDays()) {
    const DayNumber n = d["jd"].get<int>() + JDOffset;
    if (!d.contains("maya")) {
      EXPECT_FALSE(m.SetDayNumber(n)) << DayLabel(n);
      continue;
    }
    ++seen;
    const auto& w = d["maya"];
    ASSERT_TRUE(m.SetDayNumber(n)) << DayLabel(n);
    const LongCount lc = {w[5].get<int32_t>(), w[4].get<int32_t>(), w[3].get<int32_t>(),
                          w[2].get<int32_t>(), w[1].get<int32_t>(), w[0].get<int32_t>()};
    EXPECT_EQ(m.GetLongCount(), lc) << DayLabel(n);
    EXPECT_EQ(m.tzolkinNumber, w[6].get<int32_t>()) << DayLabel(n);
    EXPECT_EQ(m.tzolkinName, w[7].get<int32_t>()) << DayLabel(n);
    EXPECT_EQ(m.haabMonth, w[8].get<int32_t>()) << DayLabel(n);
    EXPECT_EQ(m.day, w[9].get<int32_t>()) << DayLabel(n);
    EXPECT_EQ(m.LordOfTheNight(), d["lord"].get<int32_t>()) << DayLabel(n);
    TCalMay back;
    back.SetLongCount(lc);
    EXPECT_EQ(back.dayNumber, n) << DayLabel(n);
    back.SetDate(w[6].get<int32_t>(), w[7].get<int32_t>(), w[8].get<int32_t>(), w[9].get<int32_t>(),
                 m.cycleCount, 0);
    EXPECT_EQ(back.dayNumber, n) << DayLabel(n);
  }
  EXPECT_GT(seen, 200);
}

TEST(Mayan, Names) {
  EXPECT_STREQ(may::TzolkinName(1), "Imix");
  EXPECT_STREQ(may::TzolkinName(20), "Ahau");
  EXPECT_EQ(may::TzolkinName(0), nullptr);
  EXPECT_EQ(may::TzolkinName(21), nullptr);
  EXPECT_STREQ(may::HaabMonthName(0), "Pop");
  EXPECT_STREQ(may::HaabMonthName(17), "Cumhu");
  EXPECT_STREQ(may::HaabMonthName(18), "Uayeb");
  EXPECT_EQ(may::HaabMonthName(-1), nullptr);
  EXPECT_EQ(may::HaabMonthName(19), nullptr);
}

// Of the 13 x 20 x 365 tzolkin and haab pairs, one in five occurs: each day
// of the 52-year cycle once. The others move to an occurring one by at most
// two haab days.
TEST(Mayan, CalendarRoundPairs) {
  std::vector<bool> seen(may::kCycleDays, false);
  int occurring = 0;
  TCalMay m;
  for (int32_t t = 1; t <= 13; ++t) {
    for (int32_t k = 1; k <= 20; ++k) {
      for (int32_t p = 0; p < 365; ++p) {
        const may::RoundDate r = {t, k, p / 20, p % 20};
        ASSERT_TRUE(may::IsValidRound(r));
        const may::RoundDate fixed = may::NearestRealRound(r);
        ASSERT_TRUE(may::OccursInRound(fixed));
        ASSERT_TRUE(may::IsValidRound(fixed));
        EXPECT_EQ(fixed.tzolkinNumber, t);
        EXPECT_EQ(fixed.tzolkinName, k);
        const int32_t moved = ((fixed.haabMonth * 20 + fixed.haabDay - p) % 365 + 365 + 2) % 365 - 2;
        ASSERT_TRUE(moved >= -2 && moved <= 2) << t << " " << k << " " << p;
        if (!may::OccursInRound(r)) {
          ASSERT_NE(moved, 0);
          continue;
        }
        ASSERT_EQ(moved, 0);
        ++occurring;
        const int32_t position = may::RoundPosition(r);
        ASSERT_TRUE(position >= 0 && position < may::kCycleDays);
        ASSERT_FALSE(seen[static_cast<std::size_t>(position)]);
        seen[static_cast<std::size_t>(position)] = true;
        // It is the round date of its day.
        m.SetDate(t, k, r.haabMonth, r.haabDay, 7, 0);
        const TCalMay day(m.dayNumber);
        EXPECT_EQ(day.cycleCount, 7);
        EXPECT_EQ(day.tzolkinNumber, t);
        EXPECT_EQ(day.tzolkinName, k);
        EXPECT_EQ(day.haabMonth, r.haabMonth);
        EXPECT_EQ(day.day, r.haabDay);
      }
    }
  }
  EXPECT_EQ(occurring, may::kCycleDays);
  // Haab days past 4 in Uayeb do not exist.
  EXPECT_FALSE(may::IsValidRound({4, 20, 18, 5}));
  EXPECT_TRUE(may::IsValidRound({4, 20, 18, 4}));
  EXPECT_FALSE(may::IsValidRound({0, 20, 17, 8}));
  EXPECT_FALSE(may::IsValidRound({4, 21, 17, 8}));
}

TEST(Mayan, NearestRealRound) {
  // 4 Ahau 9 Cumhu never occurs; the haab day moves back to 8 Cumhu.
  const may::RoundDate fixed = may::NearestRealRound({4, 20, 17, 9});
  EXPECT_EQ(fixed.haabMonth, 17);
  EXPECT_EQ(fixed.haabDay, 8);
  // Forward by one and two, and back by two, across the ends of months and
  // of the haab year.
  const may::RoundDate plusOne = may::NearestRealRound({4, 20, 17, 7});
  EXPECT_EQ(plusOne.haabMonth * 20 + plusOne.haabDay, 17 * 20 + 8);
  const may::RoundDate plusTwo = may::NearestRealRound({4, 20, 17, 6});
  EXPECT_EQ(plusTwo.haabMonth * 20 + plusTwo.haabDay, 17 * 20 + 8);
  const may::RoundDate minusTwo = may::NearestRealRound({4, 20, 17, 10});
  EXPECT_EQ(minusTwo.haabMonth * 20 + minusTwo.haabDay, 17 * 20 + 8);
  const TCalMay lastOfYear(may::kFirstDay + 16);  // 4 Uayeb
  const may::RoundDate r = RoundOf(lastOfYear);
  ASSERT_EQ(r.haabMonth, 18);
  ASSERT_EQ(r.haabDay, 4);
  const may::RoundDate wrapped = may::NearestRealRound({r.tzolkinNumber, r.tzolkinName, 0, 1});
  EXPECT_EQ(wrapped.haabMonth, 18);
  EXPECT_EQ(wrapped.haabDay, 4);
}

TEST(Mayan, LatestRoundDay) {
  const DayNumber today = 5113122;
  const TCalMay t(today);
  EXPECT_EQ(may::LatestRoundDay(RoundOf(t), today), today);
  EXPECT_EQ(may::LatestRoundDay(RoundOf(t), today - 1), today - may::kCycleDays);
  const TCalMay yesterday(today - 1);
  EXPECT_EQ(may::LatestRoundDay(RoundOf(yesterday), today), today - 1);
  const TCalMay tomorrow(today + 1);
  EXPECT_EQ(may::LatestRoundDay(RoundOf(tomorrow), today), today + 1 - may::kCycleDays);
  // Every day of a cycle back from today.
  for (DayNumber n = today - may::kCycleDays + 1; n <= today; ++n) {
    ASSERT_EQ(may::LatestRoundDay(RoundOf(TCalMay(n)), today), n) << DayLabel(n);
  }
  // Not yet in the count.
  EXPECT_EQ(may::LatestRoundDay({4, 20, 17, 8}, may::kFirstDay), may::kFirstDay);
  EXPECT_EQ(may::LatestRoundDay({5, 1, 17, 9}, may::kFirstDay), std::nullopt);
  EXPECT_EQ(may::LatestRoundDay({4, 20, 17, 8}, INT32_MIN), std::nullopt);
}

TEST(Mayan, ExtremeInputsStayDefined) {
  const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, 13, 19, 20, 365, INT32_MAX - 1, INT32_MAX};
  TCalMay m;
  for (int32_t a : values) {
    for (int32_t b : values) {
      for (int32_t c : values) {
        m.SetDate(a, b, c, a, b, 0);
        (void)m.LongText();
        (void)m.ShortText();
        m.SetLongCount({a, b, c, a, b, c});
        (void)m.LongText();
        const may::RoundDate r = {a, b, c, a};
        (void)may::NearestRealRound(r);
        (void)may::OccursInRound(r);
        (void)may::LatestRoundDay(r, INT32_MAX);
      }
    }
    m.SetDayNumber(a);
    (void)m.LongText();
    (void)m.ShortText();
    m.NextDay();
  }
}

}  // namespace
}  // namespace vardex
