#include "cal/chinese.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

#include "base/alert.h"
#include "cal/gregorian.h"
#include "support/day_label.h"
#include "support/reference_days.h"

namespace vardex {
namespace {

using testing::DayLabel;

DayNumber Greg(int32_t y, int32_t m, int32_t d) {
  TCalGreg g;
  g.SetDate(d, m, y, 0, 0, 0);
  return g.dayNumber;
}

// Counts the engine's alerts instead of showing them.
class ChineseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetAlertHook([this](std::string_view, std::string_view) { ++alerts_; });
  }
  void TearDown() override {
    SetAlertHook(previous_);
    EXPECT_EQ(alerts_, 0);
  }
  int alerts_ = 0;

 private:
  AlertHook previous_;
};

TEST_F(ChineseTest, NewYearsLeapMonthsAndYearLengths) {
  struct Case {
    int32_t year;
    DayNumber newYear;
    int32_t leapMonth;  // 0: none
    int32_t leapPos;    // 1-based position of the leap month
    DayNumber leapStart;
    int32_t days;
  };
  const Case cases[] = {
      {4621, Greg(1984, 2, 2), 10, 11, Greg(1984, 11, 23), 384},
      {4657, Greg(2020, 1, 25), 4, 5, Greg(2020, 5, 23), 384},
      {4660, Greg(2023, 1, 22), 2, 3, Greg(2023, 3, 22), 384},
      {4661, Greg(2024, 2, 10), 0, 0, 0, 354},
      {4670, Greg(2033, 1, 31), 11, 12, Greg(2033, 12, 22), 384},
      {4261, Greg(1624, 2, 19), 0, 0, 0, 354},
      {6600, Greg(3963, 2, 7), 0, 0, 0, 355},
  };
  TCalChi c;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.year);
    EXPECT_EQ(c.YearStart(k.year, 0), k.newYear) << DayLabel(c.YearStart(k.year, 0));
    EXPECT_EQ(c.YearStart(k.year + 1, 0) - c.YearStart(k.year, 0), k.days);
    c.SetDate(1, 1, k.year, 0, 0, 0);
    EXPECT_EQ(c.dayNumber, k.newYear);
    EXPECT_EQ(c.LeapMonth(), k.leapMonth);
    EXPECT_EQ(c.TableSize(), k.leapMonth ? 14 : 13);
    if (k.leapMonth) {
      c.SetDate(1, k.leapPos, k.year, 0, 0, 0);
      EXPECT_EQ(c.month, k.leapMonth);
      EXPECT_EQ(c.leap, 1);
      EXPECT_EQ(c.dayNumber, k.leapStart) << DayLabel(c.dayNumber);
      EXPECT_EQ(c.PositionOf(k.year, k.leapMonth, true), k.leapPos);
    } else {
      EXPECT_EQ(c.PositionOf(k.year, 4, true), 0);
    }
    EXPECT_EQ(c.YearDescription().find(k.leapMonth ? "The leap year" : "The common year"), 0u);
  }
}

TEST_F(ChineseTest, Texts) {
  TCalChi c(Greg(2020, 5, 23));  // first day of leap month 4 of 4657, a Saturday
  EXPECT_EQ(c.day, 1);
  EXPECT_EQ(c.month, 4);
  EXPECT_EQ(c.leap, 1);
  EXPECT_EQ(c.year, 4657);
  EXPECT_EQ(c.bc, 0);
  EXPECT_EQ(c.MonthInYear(), 5);
  EXPECT_STREQ(c.Name(), "Chinese");
  EXPECT_STREQ(c.eraText, "");
  EXPECT_EQ(c.YearText(), "4657");
  EXPECT_EQ(c.ShortText(), "01/leap 4/4657");
  EXPECT_EQ(c.DayMonthText(), "1st leap month 4");
  EXPECT_EQ(
      c.LongText(),
      "The 1st day of leap month 4 of year Geng-Zi (Metal-Rat) in zhongqi Xiaoman (solar major term Grain "
      "Full)");
  EXPECT_EQ(c.YearDescription(), "The leap year Geng-Zi (Metal-Rat) (4657) of 384 days");
  EXPECT_EQ(c.AlmanacRow(), "\tSat\t1\tleap month 4");
  EXPECT_STREQ(c.MonthName(4, 0), "month 4");
  EXPECT_STREQ(c.MonthName(5, 0), "leap month 4");
  EXPECT_STREQ(c.MonthName(6, 0), "month 5");
  EXPECT_EQ(c.MonthName(14, 0), nullptr);  // the entry that ends the table
  EXPECT_EQ(c.MonthName(0, 0), nullptr);
  EXPECT_EQ(c.MonthName(15, 0), nullptr);
  EXPECT_EQ(c.DaysInMonth(4, 0, 0, 0), 29);  // 0-based: the leap month, to 21 June
  EXPECT_EQ(c.DaysInMonth(13, 0, 0, 0), 0);
  EXPECT_EQ(c.DaysInMonth(-1, 0, 0, 0), 0);

  c.SetDayNumber(Greg(2024, 2, 10));
  EXPECT_EQ(c.ShortText(), "01/1/4661");
  EXPECT_EQ(c.YearDescription(), "The common year Jia-Chen (Growing wood-Dragon) (4661) of 354 days");
  c.SetDayNumber(Greg(2024, 3, 1));
  EXPECT_EQ(c.DayMonthText(), "21st month 1");
}

TEST_F(ChineseTest, CycleOfSixtyYears) {
  EXPECT_EQ(TCalChi::CycleYearText(4621), "Jia-Zi (Growing wood-Rat)");
  EXPECT_EQ(TCalChi::CycleYearText(4622), "Yi-Chou (Cut timber-Ox)");
  EXPECT_EQ(TCalChi::CycleYearText(4631), "Jia-Xu (Growing wood-Dog)");
  EXPECT_EQ(TCalChi::CycleYearText(4680), "Gui-Hai (Still water-Pig)");
  // The defined years are cycles 72 to 110 exactly.
  EXPECT_EQ(chi::CycleOf(4261), 72);
  EXPECT_EQ(chi::StemOf(4261), 1);
  EXPECT_EQ(chi::BranchOf(4261), 1);
  EXPECT_EQ(chi::CycleOf(6600), 110);
  EXPECT_EQ(chi::StemOf(6600), 10);
  EXPECT_EQ(chi::BranchOf(6600), 12);
  for (int32_t Y = chi::kFirstYear; Y <= chi::kLastYear; ++Y) {
    ASSERT_EQ(chi::YearOfCycle(chi::CycleOf(Y), chi::StemOf(Y), chi::BranchOf(Y)), Y);
  }
  EXPECT_EQ(chi::YearOfCycle(78, 1, 2), 0);  // stem and branch of different parity
  EXPECT_EQ(chi::YearOfCycle(78, 11, 1), 0);
  EXPECT_EQ(chi::YearOfCycle(78, 1, 13), 0);
  // Any year gives names, never an index outside the tables.
  for (int32_t Y : {INT32_MIN, -59, 0, INT32_MAX}) EXPECT_FALSE(TCalChi::CycleYearText(Y).empty());
}

TEST_F(ChineseTest, SolarTermsAndZone) {
  EXPECT_DOUBLE_EQ(chi::ZoneOffset(2425613), 1.0 / 3);  // 1 January 1929
  EXPECT_NEAR(chi::ZoneOffset(2425612) * 86400, 7 * 3600 + 45 * 60 + 40, 0.01);
  struct Case {
    DayNumber n;
    const char* text;
    int32_t index;
  };
  // Lichun 2024 began on 4 February (Beijing), Yushui on 19 February.
  const Case cases[] = {
      {Greg(2024, 2, 3), "zhongqi Dahan", 23},   {Greg(2024, 2, 4), "jieqi Lichun", 0},
      {Greg(2024, 2, 18), "jieqi Lichun", 0},    {Greg(2024, 2, 19), "zhongqi Yushui", 1},
      {Greg(2024, 3, 20), "zhongqi Chunfen", 3}, {Greg(2024, 12, 21), "zhongqi Dongzhi", 21},
  };
  for (const Case& k : cases) {
    TCalChi c(k.n);
    std::string text;
    EXPECT_EQ(c.SolarTermText(text), k.index) << DayLabel(k.n);
    EXPECT_EQ(text, k.text) << DayLabel(k.n);
  }
}

TEST_F(ChineseTest, RangeEdges) {
  TCalChi c(chi::kFirstDay);
  EXPECT_TRUE(c.IsDefined());
  EXPECT_EQ(c.ShortText(), "01/1/4261");
  EXPECT_EQ(chi::kFirstDay, Greg(1624, 2, 19));
  TCalChi last(chi::kLastDay);
  EXPECT_TRUE(last.IsDefined());
  EXPECT_EQ(last.ShortText(), "30/12/6600");
  EXPECT_EQ(chi::kLastDay, Greg(3964, 1, 27));
  EXPECT_EQ(last.YearStart(6601, 0), chi::kLastDay + 1);

  // A refused day keeps the date and reports the range.
  EXPECT_FALSE(c.SetDayNumber(chi::kFirstDay - 1));
  EXPECT_FALSE(c.IsDefined());
  EXPECT_EQ(c.ShortText(), "01/1/4261");
  EXPECT_EQ(c.LongText(), "A different Chinese calendar was in use before 1645 A.D.");
  EXPECT_FALSE(c.SetDayNumber(chi::kLastDay + 1));
  EXPECT_EQ(c.LongText(), "Chinese calendar calculations uncertain at this date");
  for (DayNumber n : {INT32_MIN, 0, INT32_MAX}) {
    EXPECT_FALSE(c.SetDayNumber(n)) << n;
    EXPECT_FALSE(c.LongText().empty());
  }
  EXPECT_EQ(c.FirstYear(), 4261);
  EXPECT_EQ(c.LastYear(), 6600);
}

TEST_F(ChineseTest, SetDateByPosition) {
  TCalChi c;
  c.SetDate(15, 6, 4657, 0, 0, 0);  // after leap month 4: month 5
  EXPECT_EQ(c.month, 5);
  EXPECT_EQ(c.leap, 0);
  EXPECT_EQ(c.MonthInYear(), 6);
  TCalChi back(c.dayNumber);
  EXPECT_EQ(back.day, 15);
  EXPECT_EQ(back.month, 5);
  EXPECT_EQ(back.year, 4657);

  // The day is not checked against the month: day 30 of a 29-day month is
  // the first of the next.
  c.SetDate(30, 5, 4657, 0, 0, 0);
  EXPECT_EQ(TCalChi(c.dayNumber).DayMonthText(), "1st month 5");

  // The ending position names the first day of the next year, which is in
  // no month of this year's table.
  c.SetDate(1, 14, 4657, 0, 0, 0);
  EXPECT_EQ(c.dayNumber, c.YearStart(4658, 0));
  EXPECT_EQ(c.month, 13);
  try {
    (void)c.MonthInYear();
    ADD_FAILURE() << "no exception";
  } catch (const TXError& e) {
    EXPECT_STREQ(e.what(), "Chinese month not found in indexof()");
  }

  // Positions outside the table take the nearest entry; no value may crash.
  c.SetDate(1, 0, 4661, 0, 0, 0);
  EXPECT_EQ(c.dayNumber, Greg(2024, 2, 10));
  const int32_t extremes[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
  for (int32_t a : extremes) {
    for (int32_t b : extremes) {
      for (int32_t y : extremes) {
        c.SetDate(a, b, y, a, b, y);
        (void)c.ShortText();
        (void)c.YearDescription();
      }
    }
  }
  EXPECT_EQ(c.PositionOf(4661, 13, false), 0);
  EXPECT_EQ(c.PositionOf(4661, 12, false), 12);
  EXPECT_EQ(c.PositionOf(INT32_MIN, 1, false), 0);
}

// Every day of the defined range: months of 29 or 30 days, years of 12 or
// 13 months with at most one leap month carrying the number before it,
// years of 353 to 385 days, day numbers continuous across month and year
// ends, and every date read back through its position.
TEST_F(ChineseTest, EveryDayOfTheRange) {
  TCalChi c;
  TCalChi back;
  ASSERT_TRUE(c.SetDayNumber(chi::kFirstDay));
  ASSERT_EQ(c.day, 1);
  ASSERT_EQ(c.month, 1);
  int32_t monthDays = 0, yearDays = 0, monthsInYear = 1, leapMonths = 0;
  int32_t prevDay = 0, prevMonth = 1, prevLeap = 0, prevYear = c.year;
  for (DayNumber n = chi::kFirstDay; n <= chi::kLastDay + 1; ++n) {
    const bool inRange = n <= chi::kLastDay;
    ASSERT_EQ(c.SetDayNumber(n), inRange) << DayLabel(n);
    const bool newMonth = !inRange || c.day == 1;
    if (n > chi::kFirstDay && newMonth) {
      ASSERT_TRUE(monthDays == 29 || monthDays == 30) << DayLabel(n);
      if (!inRange || c.year != prevYear) {
        ASSERT_TRUE(monthsInYear == 12 || monthsInYear == 13) << DayLabel(n);
        ASSERT_EQ(leapMonths, monthsInYear - 12) << DayLabel(n);
        ASSERT_EQ(prevMonth, 12) << DayLabel(n);
        ASSERT_GE(yearDays, monthsInYear == 12 ? 353 : 383) << DayLabel(n);
        ASSERT_LE(yearDays, monthsInYear == 12 ? 355 : 385) << DayLabel(n);
        if (!inRange) break;
        ASSERT_EQ(c.year, prevYear + 1) << DayLabel(n);
        ASSERT_EQ(c.month, 1) << DayLabel(n);
        ASSERT_EQ(c.leap, 0) << DayLabel(n);
        ASSERT_EQ(c.YearStart(c.year, 0), n) << DayLabel(n);
        monthsInYear = 0;
        leapMonths = 0;
        yearDays = 0;
      } else if (c.leap) {
        ASSERT_EQ(c.month, prevMonth) << DayLabel(n);
        ASSERT_EQ(prevLeap, 0) << DayLabel(n);
      } else {
        ASSERT_EQ(c.month, prevMonth + 1) << DayLabel(n);
      }
      ++monthsInYear;
      leapMonths += c.leap;
      monthDays = 0;
    } else if (n > chi::kFirstDay) {
      ASSERT_EQ(c.day, prevDay + 1) << DayLabel(n);
      ASSERT_EQ(c.month, prevMonth) << DayLabel(n);
    }
    ++monthDays;
    ++yearDays;
    if (c.day == 1) {
      ASSERT_EQ(c.DaysInMonth(c.MonthInYear() - 1, 0, 0, 0), TCalChi(n + 29).day == 30 ? 30 : 29)
          << DayLabel(n);
    }
    back.SetDate(c.day, c.MonthInYear(), c.year, 0, 0, 0);
    ASSERT_EQ(back.dayNumber, n) << DayLabel(n);
    prevDay = c.day;
    prevMonth = c.month;
    prevLeap = c.leap;
    prevYear = c.year;
  }
  EXPECT_EQ(prevYear, chi::kLastYear);
}

TEST_F(ChineseTest, ReferenceDays) {
  int checked = 0;
  for (const auto& d : testing::ReferenceDays()) {
    if (!d.contains("chi")) continue;
    const auto& want = d["chi"];
    const DayNumber n = d["jd"].get<int>() + JDOffset;
    TCalChi c(n);
    EXPECT_EQ(c.year, want[0].get<int>()) << DayLabel(n);
    EXPECT_EQ(c.month, want[1].get<int>()) << DayLabel(n);
    EXPECT_EQ(c.leap, want[2].get<int>()) << DayLabel(n);
    EXPECT_EQ(c.day, want[3].get<int>()) << DayLabel(n);
    TCalChi back;
    const int32_t position = back.PositionOf(want[0].get<int>(), want[1].get<int>(), want[2].get<int>() != 0);
    ASSERT_NE(position, 0) << DayLabel(n);
    back.SetDate(want[3].get<int>(), position, want[0].get<int>(), 0, 0, 0);
    EXPECT_EQ(back.dayNumber, n) << "date to day for " << DayLabel(n);
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// The days far apart first, then near each other, against each asked on
// a thread whose shared caches and brackets are fresh.
TEST_F(ChineseTest, AnswersDoNotDependOnTheOrderOfQuestions) {
  std::vector<DayNumber> days;
  for (DayNumber base : {chi::kLastDay - 20, chi::kFirstDay + 20, Greg(2033, 12, 22), Greg(1800, 6, 1),
                         Greg(2033, 12, 21), Greg(2020, 5, 23)}) {
    for (int32_t i = -15; i <= 15; i += 3) days.push_back(base + i);
  }
  const auto answer = [](DayNumber n) {
    TCalChi c(n);
    return c.ShortText() + " " + c.LongText() + " " + c.YearDescription();
  };
  std::vector<std::string> scattered;
  for (DayNumber n : days) scattered.push_back(answer(n));
  for (std::size_t i = 0; i < days.size(); ++i) {
    std::string fresh;
    std::thread([&] { fresh = answer(days[i]); }).join();
    EXPECT_EQ(scattered[i], fresh) << DayLabel(days[i]);
  }
}

}  // namespace
}  // namespace vardex
