// New Year's Day styles of the Julian engine and the historical English
// calendar with its 1752 changeover.
#include <gtest/gtest.h>

#include <climits>

#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/julian.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using jul::StyleDirection;
using testing::DayLabel;

// Astronomical years (1 B.C. is 0) so that the independent model below is
// plain addition.
int64_t Astro(int32_t year, int32_t bc) { return bc ? 1 - int64_t{year} : year; }
jul::YearEra FromAstro(int64_t y) {
  return y <= 0 ? jul::YearEra{static_cast<int32_t>(1 - y), 1} : jul::YearEra{static_cast<int32_t>(y), 0};
}

// The year a style writes for a January-based date, by the rule itself:
// style 2 starts the year on 25 March, styles 3 and 4 on 24 September and
// 25 December of the year before.
int64_t StyleYearOf(int32_t day, int32_t month, int64_t januaryYear, int32_t style) {
  const int32_t md = month * 100 + day;
  if (style == 2 && md < 325) return januaryYear - 1;
  if (style == 3 && md >= 924) return januaryYear + 1;
  if (style == 4 && md >= 1225) return januaryYear + 1;
  return januaryYear;
}

TEST(Styles, WorkedValues) {
  TCalJul j;
  j.SetDate(10, 2, 1700, 1, 0, 0);
  const DayNumber tenthFeb1700 = j.dayNumber;
  j.style = 2;
  EXPECT_EQ(j.StyleShortText(), "10/02/1699 A.D.");
  EXPECT_EQ(j.StyleLongText(), "The 10th day of February, 1699 Anno Domini");
  EXPECT_EQ(j.StyleCaption(), "Old Style date with New Year's Day on March 25th");
  EXPECT_EQ(j.ShortText(), "10/02/1700 A.D.") << "the fields keep the January year";

  j.SetDate(10, 2, 1699, 2, 0, 0);
  EXPECT_EQ(j.dayNumber, tenthFeb1700);
  EXPECT_EQ(j.year, 1700);
  EXPECT_EQ(j.Style(), 2);

  j.SetDate(25, 3, 1700, 2, 0, 0);
  EXPECT_EQ(j.year, 1700);
  EXPECT_EQ(j.StyleShortText(), "25/03/1700 A.D.");

  TCalJul k(j.dayNumber - 1, 2);  // 24 March 1700
  EXPECT_EQ(k.StyleShortText(), "24/03/1699 A.D.");

  // The era changes with the style year.
  j.SetDate(10, 2, 1, 1, 0, 0);
  EXPECT_EQ(j.YearInStyle(2).year, 1);
  EXPECT_EQ(j.YearInStyle(2).bc, 1);
  j.style = 2;
  EXPECT_EQ(j.StyleLongText(), "The 10th day of February, 1 Before Christ");
  j.SetDate(30, 12, 1, 1, 0, 1);
  for (int32_t style : {3, 4}) {
    j.style = style;
    EXPECT_EQ(j.StyleShortText(), "30/12/0001 A.D.") << style;
  }
}

TEST(Styles, Captions) {
  const char* want[] = {
      "",
      "Historical date with New Year's Day on January 1st",
      "Old Style date with New Year's Day on March 25th",
      "Medieval Style date with New Year's Day on September 24th",
      "Medieval Style date with New Year's Day on December 25th",
      "",
  };
  TCalJul j(5113122, 1);
  for (int32_t style = 0; style <= 5; ++style) {
    j.style = style;
    EXPECT_EQ(j.StyleCaption(), want[style]) << style;
  }
  j.style = -1;
  EXPECT_EQ(j.StyleCaption(), "");
}

// Each style's threshold day and the day before it, in years around the
// era change and far from it, both ways, against the rule.
TEST(Styles, ThresholdDaysAndEraBoundariesBothWays) {
  struct Day {
    int32_t day, month;
  };
  const Day days[] = {{1, 1}, {24, 3}, {25, 3}, {23, 9}, {24, 9}, {29, 9}, {24, 12}, {25, 12}, {31, 12}};
  TCalJul j;
  for (int32_t style = 1; style <= 4; ++style) {
    for (int64_t y = -4; y <= 4; ++y) {
      for (int64_t base : {int64_t{0}, int64_t{1700}, int64_t{-1700}}) {
        const jul::YearEra january = FromAstro(base + y);
        for (const Day& d : days) {
          j.SetDate(d.day, d.month, january.year, 1, 0, january.bc);
          const DayNumber n = j.dayNumber;
          const jul::YearEra want = FromAstro(StyleYearOf(d.day, d.month, base + y, style));
          const jul::YearEra got = j.YearInStyle(style);
          EXPECT_EQ(got.year, want.year) << style << " " << d.day << "/" << d.month << " " << base + y;
          EXPECT_EQ(got.bc, want.bc) << style << " " << d.day << "/" << d.month << " " << base + y;
          // And the style year read back gives the same day.
          j.SetDate(d.day, d.month, want.year, style, 0, want.bc);
          EXPECT_EQ(j.dayNumber, n) << style << " " << d.day << "/" << d.month << " " << base + y;
          EXPECT_EQ(j.year, january.year);
          EXPECT_EQ(j.bc, january.bc);
          const jul::YearEra back = j.ConvertStyleYear(StyleDirection::kJanuaryToStyle);
          EXPECT_EQ(back.year, want.year);
          EXPECT_EQ(back.bc, want.bc);
        }
      }
    }
  }
}

// Every day from 10 B.C. to A.D. 2100 in every style: the style year
// follows the rule and reads back to the same day.
TEST(Styles, EveryDayRoundTripsInEveryStyle) {
  TCalJul j;
  j.SetDate(1, 1, 10, 1, 0, 1);
  const DayNumber first = j.dayNumber;
  j.SetDate(31, 12, 2100, 1, 0, 0);
  const DayNumber last = j.dayNumber;
  TCalJul back;
  for (int32_t style = 1; style <= 4; ++style) {
    int failures = 0;
    for (DayNumber n = first; n <= last && failures < 10; ++n) {
      const TCalJul c(n, style);
      const jul::YearEra want = FromAstro(StyleYearOf(c.day, c.month, Astro(c.year, c.bc), style));
      const jul::YearEra got = c.YearInStyle(style);
      back.SetDate(c.day, c.month, got.year, style, 0, got.bc);
      if (got.year != want.year || got.bc != want.bc || back.dayNumber != n) {
        ADD_FAILURE() << "style " << style << " at " << DayLabel(n) << ": " << c.StyleShortText();
        ++failures;
      }
    }
  }
}

TEST(Styles, StylesOutsideOneToFourLeaveTheYear) {
  for (int32_t style : {0, 5, -1, INT32_MIN, INT32_MAX}) {
    const jul::YearEra ye = jul::ConvertStyleYear(10, 2, 1700, 0, style, StyleDirection::kStyleToJanuary);
    EXPECT_EQ(ye.year, 1700) << style;
    EXPECT_EQ(ye.bc, 0) << style;
  }
  TCalJul j;
  j.SetDate(10, 2, 1700, 0, 0, 0);
  EXPECT_EQ(j.year, 1700);
}

TEST(Styles, FebruaryOfAStyleYear) {
  TCalJul j(5113122, 1);
  const DayNumber held = j.dayNumber;
  // February of style-year 1699 lies in January year 1700, a leap year.
  EXPECT_EQ(j.DaysInMonth(2, 1699, 2, 0), 29);
  EXPECT_EQ(j.DaysInMonth(2, 1700, 2, 0), 28);
  EXPECT_EQ(j.DaysInMonth(2, 1700, 1, 0), 29);
  EXPECT_EQ(j.DaysInMonth(2, 1700, 3, 0), 29);
  EXPECT_EQ(j.DaysInMonth(2, 1700, 4, 0), 29);
  EXPECT_EQ(j.DaysInMonth(3, 1699, 2, 0), 31);
  // 1 B.C. in style 2 holds the February of A.D. 1 (common); 2 B.C. that of
  // 1 B.C. (leap).
  EXPECT_EQ(j.DaysInMonth(2, 1, 2, 1), 28);
  EXPECT_EQ(j.DaysInMonth(2, 2, 2, 1), 29);
  EXPECT_EQ(j.dayNumber, held);
  EXPECT_EQ(j.day, 19);
  EXPECT_EQ(j.month, 12);
  EXPECT_EQ(j.year, 1999);
  EXPECT_EQ(j.Style(), 1);
}

TEST(Styles, ExtremeInputsStayDefined) {
  const int32_t values[] = {INT32_MIN, -1, 0, 1, 2, 24, 325, 924, 1225, INT32_MAX};
  TCalJul j;
  for (int32_t a : values) {
    for (int32_t b : values) {
      for (int32_t c : values) {
        for (int32_t style : {0, 1, 2, 3, 4, 5, INT32_MIN}) {
          j.SetDate(a, b, c, style, 0, 1);
          j.SetDate(a, b, c, style, 0, 0);
          (void)j.YearInStyle(style);
          (void)j.StyleShortText();
          (void)j.StyleLongText();
          (void)j.StyleCaption();
          (void)j.DaysInMonth(2, c, style, 1);
        }
      }
    }
  }
}

// The English historical calendar.

TEST(Historical, TheChangeoverOf1752) {
  TCalJG e(5022798);
  EXPECT_EQ(e.ShortText(), "02/09/1752 A.D.");
  EXPECT_TRUE(e.IsJulianDay(5022798));
  e.NextDay();
  EXPECT_EQ(e.dayNumber, 5022799);
  EXPECT_EQ(e.ShortText(), "14/09/1752 A.D.");
  EXPECT_FALSE(e.IsJulianDay(5022799));
  EXPECT_STREQ(e.Name(), "English");
  EXPECT_EQ(e.changeoverDay, 5022799);
  EXPECT_EQ(e.changeoverDayOfMonth, 14);
  EXPECT_EQ(e.changeoverMonth, 9);
  EXPECT_EQ(e.changeoverYear, 1752);
  EXPECT_EQ(e.Style(), 1);

  // Dates to days: 3 to 13 September compare below the changeover's
  // Gregorian date, so they are read as Julian.
  struct Case {
    int32_t day, month, year;
    DayNumber n;
  };
  const Case cases[] = {
      {2, 9, 1752, 5022798},  {3, 9, 1752, 5022799},  {13, 9, 1752, 5022809}, {14, 9, 1752, 5022799},
      {24, 9, 1752, 5022809}, {25, 9, 1752, 5022810}, {31, 8, 1752, 5022796}, {1, 1, 1753, 5022908},
  };
  for (const Case& c : cases) {
    e.SetDate(c.day, c.month, c.year, 3, 0, 0);
    EXPECT_EQ(e.dayNumber, c.n) << c.day << "/" << c.month;
    EXPECT_EQ(e.Style(), 1) << "the style argument is ignored";
  }
  EXPECT_TRUE(e.IsJulianDate(13, 9, 1752, 0));
  EXPECT_FALSE(e.IsJulianDate(14, 9, 1752, 0));
  EXPECT_TRUE(e.IsJulianDate(31, 12, 1752, 1));
  EXPECT_FALSE(e.IsJulianDate(1, 1, 1753, 0));
  EXPECT_TRUE(e.IsJulianDate(30, 12, 1751, 0));
}

TEST(Historical, YearDescriptions) {
  TCalJG e;
  struct Case {
    int32_t year;
    bool leap;
    const char* text;
  };
  const Case cases[] = {
      {1752, true, "A.D. 1752 - a anomalous year with 355 days"},
      {1700, true, "A.D. 1700 - a leap year with 366 days"},
      {1751, false, "A.D. 1751 - a common year with 365 days"},
      {1800, false, "A.D. 1800 - a common year with 365 days"},
      {2000, true, "A.D. 2000 - a leap year with 366 days"},
  };
  for (const Case& c : cases) {
    e.SetDate(1, 6, c.year, 1, 0, 0);
    const DayNumber held = e.dayNumber;
    EXPECT_EQ(e.IsLeapYear(c.year, 0), c.leap) << c.year;
    EXPECT_EQ(e.YearDescription(), c.text);
    EXPECT_EQ(e.dayNumber, held) << "the held day is kept";
  }
  e.SetDate(1, 1, 1, 1, 0, 1);
  EXPECT_EQ(e.YearDescription(), "B.C. 0001 - a leap year with 366 days");
  EXPECT_EQ(e.DaysInMonth(2, 1700, 1, 0), 29);
  EXPECT_EQ(e.DaysInMonth(2, 1800, 1, 0), 28);
  EXPECT_EQ(e.DaysInMonth(2, 1699, 2, 0), 29) << "style years follow the Julian engine";
  EXPECT_EQ(e.YearStart(1753, 0), 5022908);
  EXPECT_EQ(e.YearStart(1752, 0), TCalJul().YearStart(1752, 0));
  EXPECT_EQ(e.YearStart(5, 1), TCalJul().YearStart(5, 1));
}

TEST(Historical, AnotherCountrysChangeover) {
  const DayNumber papal = 2299161 + JDOffset;  // 15 October 1582
  TCalJG p(papal - 1, papal, "Papal");
  EXPECT_STREQ(p.Name(), "Papal");
  EXPECT_EQ(p.ShortText(), "04/10/1582 A.D.");
  p.NextDay();
  EXPECT_EQ(p.ShortText(), "15/10/1582 A.D.");
  EXPECT_EQ(p.YearDescription(), "A.D. 1582 - a anomalous year with 355 days");
  EXPECT_FALSE(p.IsLeapYear(1700, 0));
  const TCalJG unnamed(papal, papal, nullptr);
  EXPECT_STREQ(unnamed.Name(), "English");
  // A copy owns its own name.
  TCalJG copy = p;
  p.countryName = "Changed";
  EXPECT_STREQ(copy.Name(), "Papal");
}

TEST(Historical, RecomputeFollowsTheReckoningOfTheDate) {
  TCalJG e;
  e.day = 1;
  e.month = 1;
  e.year = 2000;
  e.bc = 0;
  e.Recompute();
  EXPECT_EQ(e.dayNumber, 5113122);
  e.year = 1700;
  e.Recompute();
  EXPECT_EQ(e.dayNumber, TCalJul().YearStart(1700, 0));
}

// Every day of the engine's range: Julian before the changeover, Gregorian
// from it; the date reads back and the next day follows.
TEST(Historical, WholeRangeAgreesWithJulianThenGregorian) {
  TCalJG e(1);
  TCalJG back;
  int failures = 0;
  for (DayNumber n = 1; n <= hist::kLastExactDay && failures < 10; ++n) {
    TCalBase* want = nullptr;
    TCalJul j;
    TCalGreg g;
    if (n < hist::kEnglishChangeover) {
      j.SetDayNumber(n);
      want = &j;
    } else {
      g.SetDayNumber(n);
      want = &g;
    }
    back.SetDate(e.day, e.month, e.year, 1, 0, e.bc);
    if (e.day != want->day || e.month != want->month || e.year != want->year || e.bc != want->bc ||
        back.dayNumber != n) {
      ADD_FAILURE() << DayLabel(n) << ": " << e.ShortText();
      ++failures;
    }
    e.NextDay();
  }
}

TEST(Historical, ExtremeInputsStayDefined) {
  const int32_t values[] = {INT32_MIN, -1, 0, 1, 9, 14, 1752, INT32_MAX};
  TCalJG e;
  for (int32_t a : values) {
    for (int32_t b : values) {
      for (int32_t c : values) {
        for (int32_t era : {0, 1}) {
          e.SetDate(a, b, c, 1, 0, era);
          (void)e.YearDescription();
          (void)e.YearStart(c, era);
          (void)e.IsLeapYear(c, era);
        }
      }
    }
    e.SetDayNumber(a);
    (void)e.LongText();
    const TCalJG odd(a, a, "Odd");
    (void)odd.YearDescription();
  }
}

}  // namespace
}  // namespace vardex
