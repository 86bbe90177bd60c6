#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "cal/gregorian.h"
#include "cal/julian.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

struct Date {
  int32_t day, month, year, bc;
};

// Day number of 1970-01-01 (Gregorian): JD 2440588.
constexpr DayNumber kUnixEpoch = 2440588 + JDOffset;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Julian calendar from a Julian Day number by the textbook formula, in
// astronomical years, with floor division so it holds before JD 0.
Date JulianFromJD(int64_t jd) {
  const int64_t c = jd + 32082;
  const int64_t d = FloorDiv(4 * c + 3, 1461);
  const int64_t e = c - FloorDiv(1461 * d, 4);
  const int64_t m = FloorDiv(5 * e + 2, 153);
  const int64_t day = e - FloorDiv(153 * m + 2, 5) + 1;
  const int64_t month = m + 3 - 12 * FloorDiv(m, 10);
  const int64_t y = d - 4800 + FloorDiv(m, 10);
  return {static_cast<int32_t>(day), static_cast<int32_t>(month), static_cast<int32_t>(y <= 0 ? 1 - y : y),
          y <= 0 ? 1 : 0};
}

Date GregorianFromChrono(DayNumber n) {
  using namespace std::chrono;
  const year_month_day ymd{sys_days{days{n - kUnixEpoch}}};
  const int y = static_cast<int>(ymd.year());
  return {static_cast<int32_t>(static_cast<unsigned>(ymd.day())),
          static_cast<int32_t>(static_cast<unsigned>(ymd.month())), y <= 0 ? 1 - y : y, y <= 0 ? 1 : 0};
}

template <typename Cal>
void ExpectDate(const Cal& c, const Date& want, DayNumber n) {
  EXPECT_EQ(c.day, want.day) << DayLabel(n);
  EXPECT_EQ(c.month, want.month) << DayLabel(n);
  EXPECT_EQ(c.year, want.year) << DayLabel(n);
  EXPECT_EQ(c.bc, want.bc) << DayLabel(n);
}

TEST(GregJul, WorkedValues) {
  struct Case {
    DayNumber n;
    Date greg, jul;
  };
  const Case cases[] = {
      {5113122, {1, 1, 2000, 0}, {19, 12, 1999, 0}},
      {1, {1, 10, 12001, 1}, {1, 1, 12000, 1}},
      {0, {30, 9, 12001, 1}, {31, 12, 12001, 1}},
      {JDOffset, {24, 11, 4714, 1}, {1, 1, 4713, 1}},             // Julian Day 0
      {2361222 + JDOffset, {14, 9, 1752, 0}, {3, 9, 1752, 0}},    // the English changeover
      {2299161 + JDOffset, {15, 10, 1582, 0}, {5, 10, 1582, 0}},  // the Gregorian reform
      {1721424 + JDOffset, {30, 12, 1, 1}, {1, 1, 1, 0}},
      {1721426 + JDOffset, {1, 1, 1, 0}, {3, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    ExpectDate(TCalGreg(c.n), c.greg, c.n);
    ExpectDate(TCalJul(c.n, 1), c.jul, c.n);
  }
}

TEST(GregJul, EraChangesWithoutAYearZero) {
  TCalGreg g;
  g.SetDate(31, 12, 1, 0, 0, 1);
  EXPECT_EQ(g.bc, 1);
  g.NextDay();
  EXPECT_EQ(g.day, 1);
  EXPECT_EQ(g.month, 1);
  EXPECT_EQ(g.year, 1);
  EXPECT_EQ(g.bc, 0);

  TCalJul j;
  j.SetDate(31, 12, 1, 1, 0, 1);
  j.NextDay();
  EXPECT_EQ(j.year, 1);
  EXPECT_EQ(j.bc, 0);
  // Astronomical year 0 is shown as 1 B.C., year -1 as 2 B.C.
  TCalJul k(j.YearStart(2, 1), 1);
  EXPECT_EQ(k.year, 2);
  EXPECT_EQ(k.bc, 1);
}

TEST(GregJul, LeapDaysAndInvalidDates) {
  TCalGreg g;
  for (int y : {1600, 2000}) {
    g.SetDate(29, 2, y, 0, 0, 0);
    g.SetDayNumber(g.dayNumber);
    EXPECT_EQ(g.month, 2) << y;
    EXPECT_EQ(g.DaysInMonth(2, y, 1, 0), 29) << y;
  }
  for (int y : {1700, 1800, 1900}) {
    g.SetDate(29, 2, y, 0, 0, 0);
    g.SetDayNumber(g.dayNumber);
    EXPECT_EQ(g.day, 1) << y;
    EXPECT_EQ(g.month, 3) << y;
    EXPECT_EQ(g.DaysInMonth(2, y, 1, 0), 28) << y;
  }
  g.SetDate(31, 2, 2001, 0, 0, 0);
  g.SetDayNumber(g.dayNumber);
  EXPECT_EQ(g.day, 3);
  EXPECT_EQ(g.month, 3);
  g.SetDate(31, 2, 2000, 0, 0, 0);
  g.SetDayNumber(g.dayNumber);
  EXPECT_EQ(g.day, 2);

  TCalJul j;
  EXPECT_TRUE(j.IsLeapYear(1900, 0));
  EXPECT_TRUE(j.IsLeapYear(1, 1));
  EXPECT_TRUE(j.IsLeapYear(5, 1));
  EXPECT_FALSE(j.IsLeapYear(2, 1));
  EXPECT_EQ(j.DaysInMonth(2, 1900, 1, 0), 29);
  EXPECT_TRUE(g.IsLeapYear(1, 1));
  EXPECT_TRUE(g.IsLeapYear(5, 1));
  EXPECT_FALSE(g.IsLeapYear(101, 1));  // astronomical -100
  EXPECT_EQ(g.DaysInMonth(4, 2000, 1, 0), 30);
  EXPECT_EQ(g.DaysInMonth(0, 2000, 1, 0), 0);
  EXPECT_EQ(g.DaysInMonth(13, 2000, 1, 0), 0);
}

TEST(GregJul, Texts) {
  TCalGreg g(5113122);
  EXPECT_STREQ(g.Name(), "Gregorian");
  EXPECT_EQ(g.ShortText(), "01/01/2000 A.D.");
  EXPECT_EQ(g.YearText(), "2000 A.D.");
  EXPECT_EQ(g.LongText(), "The 1st day of January, 2000 Anno Domini");
  EXPECT_EQ(g.DayMonthText(), "1st January");
  EXPECT_EQ(g.YearDescription(), "A.D. 2000 - a leap year with 366 days");
  EXPECT_EQ(g.AlmanacRow(), "\tSat\t1\tJanuary");
  g.SetDate(22, 8, 800, 0, 0, 0);
  EXPECT_EQ(g.YearText(), "0800 A.D.");
  g.SetDate(1, 1, 1, 0, 0, 1);
  g.SetDayNumber(g.dayNumber);
  EXPECT_EQ(g.YearDescription(), "B.C. 0001 - a leap year with 366 days");
  EXPECT_EQ(g.ShortText(), "01/01/0001 B.C.");
  EXPECT_EQ(g.LongText(), "The 1st day of January, 1 Before Christ");
  g.SetDate(13, 3, 1999, 0, 0, 0);
  EXPECT_EQ(g.YearDescription(), "A.D. 1999 - a common year with 365 days");
  EXPECT_EQ(g.DayMonthText(), "13th March");

  TCalJul j(5113122, 1);
  EXPECT_STREQ(j.Name(), "Julian");
  EXPECT_EQ(j.ShortText(), "19/12/1999 A.D.");
  EXPECT_EQ(j.LongText(), "The 19th day of December, 1999 Anno Domini");
  EXPECT_TRUE(j.IsJulianDay(5113122));
  EXPECT_TRUE(j.IsJulianDate(1, 1, 2000, 0));
  EXPECT_FALSE(g.IsJulianDay(5113122));
  j.SetDate(1, 3, 1900, 1, 0, 0);
  EXPECT_EQ(j.YearDescription(), "A.D. 1900 - a leap year with 366 days");
}

TEST(GregJul, MonthNames) {
  TCalGreg g;
  EXPECT_EQ(g.MonthName(0, 2000), nullptr);
  EXPECT_EQ(g.MonthName(13, 2000), nullptr);
  EXPECT_EQ(g.MonthName(INT_MIN, 0), nullptr);
  EXPECT_STREQ(g.MonthName(1, 2000), "January");
  EXPECT_STREQ(g.MonthName(12, 2000), "December");
  EXPECT_STREQ(TCalJul().MonthName(9, 1752), "September");
}

TEST(GregJul, StyleIsStored) {
  EXPECT_EQ(TCalJul(5113122, 2).Style(), 2);
  TCalJul j;
  j.SetDate(1, 1, 2000, 4, 0, 0);
  EXPECT_EQ(j.Style(), 4);
}

// Every day from day number 1 to the last exact day: the next day follows,
// the date converts back, the weekday advances, and an independent formula
// agrees.
template <typename Cal, typename Reference>
void Sweep(DayNumber last, Reference reference) {
  Cal c;
  Cal back;
  c.SetDayNumber(1);
  int32_t weekday = c.DayOfWeek();
  int failures = 0;
  for (DayNumber n = 1; n <= last && failures < 10; ++n) {
    Cal fresh;
    fresh.SetDayNumber(n);
    if (fresh.day != c.day || fresh.month != c.month || fresh.year != c.year || fresh.bc != c.bc) {
      ADD_FAILURE() << "NextDay disagrees at " << DayLabel(n);
      ++failures;
    }
    back.SetDate(c.day, c.month, c.year, 1, 0, c.bc);
    if (back.dayNumber != n) {
      ADD_FAILURE() << "round trip gives " << back.dayNumber << " for " << DayLabel(n);
      ++failures;
    }
    if (c.DayOfWeek() != weekday) {
      ADD_FAILURE() << "weekday at " << DayLabel(n);
      ++failures;
    }
    const Date want = reference(n);
    if (c.day != want.day || c.month != want.month || c.year != want.year || c.bc != want.bc) {
      ADD_FAILURE() << "independent formula disagrees at " << DayLabel(n) << ": " << c.ShortText();
      ++failures;
    }
    if (c.day < 1 || c.day > c.DaysInMonth(c.month, c.year, 1, c.bc)) {
      ADD_FAILURE() << "day outside its month at " << DayLabel(n);
      ++failures;
    }
    c.NextDay();
    weekday = weekday % 7 + 1;
  }
}

TEST(GregJulSweep, GregorianOverItsWholeRange) { Sweep<TCalGreg>(greg::kLastExactDay, GregorianFromChrono); }

TEST(GregJulSweep, JulianOverItsWholeRange) {
  Sweep<TCalJul>(jul::kLastExactDay, [](DayNumber n) { return JulianFromJD(int64_t{n} - JDOffset); });
}

TEST(GregJulRange, LastExactDayIsTheLeapDayOf20452) {
  TCalGreg g(greg::kLastExactDay);
  EXPECT_EQ(g.ShortText(), "29/02/20452 A.D.");
  TCalGreg after(greg::kLastExactDay + 1);
  TCalGreg back;
  back.SetDate(after.day, after.month, after.year, 1, 0, after.bc);
  EXPECT_NE(back.dayNumber, greg::kLastExactDay + 1) << "the range ends later than documented";

  TCalJul j(jul::kLastExactDay, 1);
  EXPECT_EQ(j.ShortText(), "29/02/20452 A.D.");
  TCalJul jafter(jul::kLastExactDay + 1, 1);
  TCalJul jback;
  jback.SetDate(jafter.day, jafter.month, jafter.year, 1, 0, jafter.bc);
  EXPECT_NE(jback.dayNumber, jul::kLastExactDay + 1) << "the range ends later than documented";
}

TEST(GregJulLeap, AgreesWithYearLengths) {
  TCalGreg g;
  TCalJul j;
  for (int32_t y = -12000; y <= 20451; ++y) {
    const int32_t year = y <= 0 ? 1 - y : y;
    const int32_t bc = y <= 0 ? 1 : 0;
    const int32_t ny = y + 1 <= 0 ? 1 - (y + 1) : y + 1;
    const int32_t nbc = y + 1 <= 0 ? 1 : 0;
    const bool chronoLeap = std::chrono::year(y).is_leap();
    ASSERT_EQ(g.IsLeapYear(year, bc), chronoLeap) << y;
    ASSERT_EQ(g.YearStart(ny, nbc) - g.YearStart(year, bc), chronoLeap ? 366 : 365) << y;
    const bool julianLeap = ((int64_t{y} % 4) + 4) % 4 == 0;
    ASSERT_EQ(j.IsLeapYear(year, bc), julianLeap) << y;
    ASSERT_EQ(j.YearStart(ny, nbc) - j.YearStart(year, bc), julianLeap ? 366 : 365) << y;
  }
}

// SetDate takes any integers; the results are unspecified but every
// computation must be defined (the sanitizer build checks).
TEST(GregJulRange, ExtremeInputsStayDefined) {
  const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1,       0, 1, 12, 13, 32767,
                            32768,     INT32_MAX - 1, INT32_MAX};
  TCalGreg g;
  TCalJul j;
  for (int32_t a : values) {
    for (int32_t b : values) {
      for (int32_t c : values) {
        for (int32_t era : {0, 1, INT32_MIN}) {
          g.SetDate(a, b, c, 1, 0, era);
          j.SetDate(a, b, c, 1, 0, era);
          g.DaysInMonth(b, c, 1, era);
          j.DaysInMonth(b, c, 1, era);
          g.YearStart(c, era);
          j.YearStart(c, era);
        }
      }
    }
    g.SetDayNumber(a);
    j.SetDayNumber(a);
    (void)g.LongText();
    (void)j.ShortText();
    (void)g.YearDescription();
    (void)g.AlmanacRow();
    g.NextDay();
  }
}

}  // namespace
}  // namespace vardex
