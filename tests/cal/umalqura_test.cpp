#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "base/format.h"
#include "cal/tabular.h"
#include "cal/umalqura.h"
#include "support/calendar_sweep.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;
using testing::GregorianDay;

// The engine serving tabular days beyond the table, for the sweeps.
class TCalUmqTabular : public TCalUmq {
 public:
  TCalUmqTabular() : TCalUmq(umq::Outside::kTabular) {}
};

// New years of the Umm al-Qura calendar from published pages (see
// cal/umalquradata.cpp): the first day of R. H. van Gent's compilation of
// the KACST tables (Utrecht University), the first and the day after the
// last of the KACST table that Microsoft's UmAlQura calendar carries
// (learn.microsoft.com), and two new years Wikipedia's "Islamic calendar"
// states.
struct NewYear {
  int32_t year;
  int32_t gday, gmonth, gyear;  // 1 Muharram, Gregorian
};
constexpr std::array<NewYear, 5> kPublishedNewYears = {{
    {1318, 30, 4, 1900},
    {1356, 14, 3, 1937},
    {1429, 10, 1, 2008},
    {1446, 7, 7, 2024},
    {1501, 17, 11, 2077},
}};

TEST(UmmAlQura, PublishedNewYears) {
  TCalUmq c;
  for (const NewYear& ny : kPublishedNewYears) {
    const DayNumber n = GregorianDay(ny.gday, ny.gmonth, ny.gyear);
    EXPECT_EQ(c.YearStart(ny.year, 0), n) << ny.year << " should begin on " << DayLabel(n);
    EXPECT_EQ(umq::DayOf(1, 1, ny.year), n) << ny.year;
    ASSERT_TRUE(c.SetDayNumber(n)) << DayLabel(n);
    EXPECT_EQ(c.day, 1) << ny.year;
    EXPECT_EQ(c.month, 1) << ny.year;
    EXPECT_EQ(c.year, ny.year);
    ASSERT_TRUE(c.SetDayNumber(n - 1)) << DayLabel(n - 1);
    EXPECT_EQ(c.month, 12) << ny.year;
    EXPECT_EQ(c.year, ny.year - 1);
    EXPECT_EQ(c.day, umq::DaysInMonth(12, ny.year - 1)) << ny.year;
  }
}

// Every month start of four years from R. H. van Gent's Umm al-Qura list
// (Utrecht University, webspace.science.uu.nl/~gent0113/islam/ummalqura.htm),
// as restated in the reference data of the Elixir library Calendrical
// (github.com/elixir-localize/calendrical), as Julian Days less 2400000:
// the first day of each month and of the next year. His list is a
// reconstruction from the calendar's rules and parts from the official table
// in some early months, but these years are the same in both.
struct PublishedYear {
  int32_t year;
  std::array<int32_t, 13> starts;
};
constexpr std::array<PublishedYear, 4> kVanGentYears = {{
    {1420, {51286, 51315, 51345, 51374, 51403, 51433, 51462, 51492, 51522, 51552, 51582, 51611, 51641}},
    {1429, {54476, 54505, 54535, 54564, 54593, 54623, 54652, 54681, 54711, 54741, 54770, 54800, 54830}},
    {1445, {60145, 60174, 60204, 60234, 60264, 60293, 60323, 60352, 60381, 60411, 60440, 60469, 60499}},
    {1446, {60499, 60528, 60558, 60588, 60618, 60647, 60677, 60707, 60736, 60765, 60795, 60824, 60853}},
}};

TEST(UmmAlQura, PublishedMonthStarts) {
  TCalUmq c;
  for (const PublishedYear& p : kVanGentYears) {
    for (int32_t m = 1; m <= 13; ++m) {
      const DayNumber n = p.starts[static_cast<std::size_t>(m - 1)] + 2400000 + JDOffset;
      const int32_t y = m == 13 ? p.year + 1 : p.year;
      const int32_t month = m == 13 ? 1 : m;
      EXPECT_EQ(umq::DayOf(1, month, y), n) << month << "/" << y << " should begin on " << DayLabel(n);
      ASSERT_TRUE(c.SetDayNumber(n)) << DayLabel(n);
      EXPECT_EQ(c.ShortText(), Format("01/%02d/%04d A.H.", month, y)) << DayLabel(n);
    }
  }
  // Rabî' I 1356 is one of the months where van Gent's reconstruction
  // (Julian Day 2428665) and the official table part.
  EXPECT_EQ(umq::DayOf(1, 3, 1356) - JDOffset, 2428666);
}

// Saudi Arabia began Ramadân 1445 on Monday 11 March 2024, Sha'bân having
// 29 days (the Supreme Court's announcement of 10 March 2024, as Arab News
// and others reported it); the table has the same.
TEST(UmmAlQura, Ramadan1445) {
  const DayNumber n = GregorianDay(11, 3, 2024);
  const TCalUmq c(n);
  EXPECT_EQ(c.ShortText(), "01/09/1445 A.H.");
  EXPECT_EQ(c.DayOfWeek(), 2);
  EXPECT_EQ(umq::DaysInMonth(8, 1445), 29);
}

// 1 January 2000 was 24 Ramadân 1420 in Saudi Arabia, a year of 355 days.
TEST(UmmAlQura, FirstOfJanuary2000) {
  const TCalUmq c(5113122);
  EXPECT_TRUE(c.IsDefined());
  EXPECT_TRUE(c.FromTable());
  EXPECT_EQ(c.day, 24);
  EXPECT_EQ(c.month, 9);
  EXPECT_EQ(c.year, 1420);
  EXPECT_EQ(c.bc, 0);
  EXPECT_STREQ(c.Name(), "Umm al-Qura");
  EXPECT_STREQ(c.Name(), umq::kName);
  EXPECT_EQ(c.ShortText(), "24/09/1420 A.H.");
  EXPECT_EQ(c.YearText(), "1420 A.H.");
  EXPECT_EQ(c.DayMonthText(), "24th Ramadân");
  EXPECT_EQ(c.LongText(), "The 24th day of Ramadân in the 1420th year of the Hegira");
  EXPECT_EQ(c.YearDescription(), "A.H. 1420 - a leap year with 355 days");
  EXPECT_EQ(c.DayOfWeek(), 7);
}

// The same words as the tabular Islamic engine, and the same text pattern.
TEST(UmmAlQura, ReadsAsTheTabularIslamicEngine) {
  const TCalUmq u;
  const TCalIsl i;
  for (int32_t m = 0; m <= 13; ++m) {
    EXPECT_STREQ(u.MonthName(m, 1420), i.MonthName(m, 1420)) << m;
    EXPECT_STREQ(umq::MonthName(m), i.MonthName(m, 1420)) << m;
  }
  // A day both calendars put on the same date reads the same.
  const DayNumber n = GregorianDay(1, 1, 2000);
  TCalIsl isl(n);
  TCalUmq umq(n);
  ASSERT_EQ(isl.ShortText(), umq.ShortText());
  EXPECT_EQ(isl.LongText(), umq.LongText());
  EXPECT_EQ(isl.DayMonthText(), umq.DayMonthText());
  EXPECT_EQ(isl.YearDescription(), umq.YearDescription());
}

TEST(UmmAlQura, Range) {
  TCalUmq c;
  EXPECT_EQ(c.FirstYear(), 1300);
  EXPECT_EQ(c.LastYear(), 1600);
  EXPECT_EQ(umq::kFirstDay, GregorianDay(12, 11, 1882));
  EXPECT_EQ(umq::kLastDay, GregorianDay(25, 11, 2174));
  EXPECT_EQ(c.YearStart(umq::kFirstYear, 0), umq::kFirstDay);
  EXPECT_EQ(c.YearStart(umq::kLastYear + 1, 0), umq::kLastDay + 1);
  ASSERT_TRUE(c.SetDayNumber(umq::kFirstDay));
  EXPECT_EQ(c.ShortText(), "01/01/1300 A.H.");
  ASSERT_TRUE(c.SetDayNumber(umq::kLastDay));
  EXPECT_EQ(c.ShortText(), "30/12/1600 A.H.");
  c.SetTabularOutside(true);
  EXPECT_EQ(c.FirstYear(), umq::kTabularFirstYear);
  EXPECT_EQ(c.LastYear(), umq::kTabularLastYear);
  EXPECT_EQ(TCalUmq(umq::Outside::kTabular).LastYear(), 27248);
}

// The table's own shape: every month 29 or 30 days, every year 354 or
// 355, and the year starts the sum of the months before.
TEST(UmmAlQura, EveryMonthAndYearOfTheTable) {
  TCalUmq c;
  int64_t start = umq::kFirstJD;
  for (int32_t y = umq::kFirstYear; y <= umq::kLastYear; ++y) {
    EXPECT_EQ(umq::YearStartDay(y), start) << y;
    EXPECT_EQ(umq::kYearStartJD[static_cast<std::size_t>(y - umq::kFirstYear)], start) << y;
    int32_t days = 0;
    for (int32_t m = 1; m <= 12; ++m) {
      const int32_t len = umq::DaysInMonth(m, y);
      EXPECT_TRUE(len == 29 || len == 30) << m << "/" << y << ": " << len;
      EXPECT_EQ(c.DaysInMonth(m, y, 0, 0), len);
      EXPECT_EQ(umq::DaysBeforeMonth(m, y), days) << m << "/" << y;
      EXPECT_EQ(umq::DayOf(1, m, y), start + days + JDOffset) << m << "/" << y;
      days += len;
    }
    EXPECT_EQ(umq::DaysInMonth(0, y), 0);
    EXPECT_EQ(umq::DaysInMonth(13, y), 0);
    EXPECT_EQ(umq::DaysBeforeMonth(13, y), days);
    EXPECT_TRUE(days == 354 || days == 355) << y << ": " << days;
    EXPECT_EQ(umq::YearLength(y), days) << y;
    EXPECT_EQ(c.IsLeapYear(y, 0), days == 355) << y;
    c.SetDate(1, 1, y, 0, 0, 0);
    EXPECT_EQ(c.YearDescription(), std::string("A.H. ") + std::to_string(y) + " - a " +
                                       (days == 355 ? "leap" : "common") + " year with " +
                                       std::to_string(days) + " days");
    start += days;
  }
  EXPECT_EQ(start, umq::kLastJD + 1);
  EXPECT_EQ(umq::kYearStartJD.back(), umq::kLastJD + 1);
}

// Every day of the table: the next date after the day before, back to the
// day by SetDate, and the free functions agree with the engine.
TEST(UmmAlQura, EveryDayOfTheTable) {
  testing::SweepDays<TCalUmq>(umq::kFirstDay, umq::kLastDay);
  TCalUmq c;
  int failures = 0;
  for (DayNumber n = umq::kFirstDay; n <= umq::kLastDay && failures < 5; ++n) {
    ASSERT_TRUE(c.SetDayNumber(n));
    TCalDate d{};
    const bool ok = umq::FieldsOf(n, d) && d.day == c.day && d.month == c.month && d.year == c.year &&
                    d.bc == 0 && umq::DayOf(d.day, d.month, d.year) == n && c.FromTable();
    if (!ok) {
      ++failures;
      ADD_FAILURE() << DayLabel(n) << ": " << c.ShortText() << ", free functions " << d.day << "/" << d.month
                    << "/" << d.year;
    }
  }
}

// Without the option the days beyond the table are refused, and say so.
TEST(UmmAlQura, RefusesDaysOutsideTheTable) {
  const std::string outside =
      "Umm al-Qura dates outside its table (1st Muharram 1300 A.H. = 12th November 1882 A.D. to "
      "30th Dhu'l-hejji 1600 A.H. = 25th November 2174 A.D.) are not defined";
  const DayNumber days[] = {umq::kFirstDay - 1, umq::kLastDay + 1, tab::kIslamicFirstDay, 0,
                            INT32_MIN,          INT32_MAX};
  for (const DayNumber n : days) {
    TCalUmq c(umq::kFirstDay);
    EXPECT_FALSE(c.SetDayNumber(n)) << DayLabel(n);
    EXPECT_FALSE(c.IsDefined()) << DayLabel(n);
    EXPECT_FALSE(c.FromTable()) << DayLabel(n);
    EXPECT_EQ(c.dayNumber, n);
    EXPECT_EQ(c.LongText(), outside) << DayLabel(n);
    TCalDate d{7, 7, 7, 0};
    EXPECT_FALSE(umq::FieldsOf(n, d)) << DayLabel(n);
    EXPECT_EQ(d.day, 7);
  }
  // SetDate places a year beyond the table by the tabular calendar, and
  // the engine says that day is outside.
  TCalUmq c;
  c.SetDate(1, 1, 1299, 0, 0, 0);
  EXPECT_EQ(c.dayNumber, TCalIsl(0).YearStart(1299, 0));
  EXPECT_FALSE(c.IsDefined());
  EXPECT_EQ(c.LongText(), outside);
  c.SetDate(1, 1, 1601, 0, 0, 0);
  EXPECT_EQ(c.dayNumber, umq::kLastDay + 1);
  EXPECT_FALSE(c.IsDefined());
}

// With the option the tabular Islamic calendar serves the days beyond the
// table: every one of them is TCalIsl's date, both ways, over TCalIsl's
// whole exact range, and FromTable says which days are the table's.
TEST(UmmAlQura, TabularBeyondTheTableIsTheIslamicEngine) {
  TCalUmqTabular u;
  TCalIsl isl;
  TCalUmqTabular back;
  int failures = 0;
  for (DayNumber n = umq::kTabularFirstDay; n <= umq::kTabularLastDay && failures < 5; ++n) {
    if (n == umq::kFirstDay) n = umq::kLastDay + 1;
    ASSERT_TRUE(u.SetDayNumber(n)) << DayLabel(n);
    ASSERT_TRUE(isl.SetDayNumber(n)) << DayLabel(n);
    back.SetDate(u.day, u.month, u.year, 0, 0, 0);
    if (u.day != isl.day || u.month != isl.month || u.year != isl.year || u.FromTable() ||
        back.dayNumber != n) {
      ++failures;
      ADD_FAILURE() << DayLabel(n) << ": ours " << u.ShortText() << ", TCalIsl " << isl.ShortText()
                    << ", back " << back.dayNumber;
    }
  }
  for (int32_t y = umq::kTabularFirstYear; y <= umq::kTabularLastYear; ++y) {
    if (umq::InTable(y)) continue;
    ASSERT_EQ(u.YearStart(y, 0), isl.YearStart(y, 0)) << y;
    for (int32_t m = 1; m <= 12; ++m) ASSERT_EQ(u.DaysInMonth(m, y, 0, 0), isl.DaysInMonth(m, y, 0, 0)) << y;
    ASSERT_EQ(umq::IsLeapYear(y), isl.IsLeapYear(y, 0)) << y;
  }
  // The tabular range ends where TCalIsl's does: the last day of 27248
  // (past it TCalIsl's 16-bit year quotient wraps; ours goes on).
  EXPECT_EQ(u.YearStart(umq::kTabularLastYear + 1, 0), umq::kTabularLastDay + 1);
  ASSERT_TRUE(u.SetDayNumber(umq::kTabularLastDay));
  EXPECT_EQ(u.year, 27248);
  EXPECT_EQ(u.month, 12);
  EXPECT_EQ(u.day, umq::DaysInMonth(12, 27248));
}

// The seams: the tabular month before the table and the one after it
// meet the table's days with no gap and no overlap, every day of the
// years around each seam following the one before.
TEST(UmmAlQura, SeamsAreOneToOne) {
  const auto newYear = [](int32_t y) { return static_cast<DayNumber>(umq::DayOf(1, 1, y)); };
  testing::SweepDays<TCalUmqTabular>(newYear(umq::kFirstYear - 30), newYear(umq::kFirstYear + 30) - 1);
  testing::SweepDays<TCalUmqTabular>(newYear(umq::kLastYear - 30), newYear(umq::kLastYear + 30) - 1);
  struct Seam {
    DayNumber n;
    const char* date;
    bool fromTable;
  };
  const Seam seams[] = {
      {umq::kFirstDay - 1, "29/12/1299 A.H.", false},
      {umq::kFirstDay, "01/01/1300 A.H.", true},
      {umq::kLastDay, "30/12/1600 A.H.", true},
      {umq::kLastDay + 1, "01/01/1601 A.H.", false},
  };
  for (const Seam& s : seams) {
    const TCalUmq c(s.n, umq::Outside::kTabular);
    EXPECT_TRUE(c.IsDefined()) << DayLabel(s.n);
    EXPECT_EQ(c.ShortText(), s.date) << DayLabel(s.n);
    EXPECT_EQ(c.FromTable(), s.fromTable) << DayLabel(s.n);
  }
}

TEST(UmmAlQura, TabularRefusesBeyondItsRange) {
  TCalUmqTabular c;
  EXPECT_TRUE(c.SetDayNumber(umq::kTabularFirstDay));
  EXPECT_EQ(c.ShortText(), "01/01/0001 A.H.");
  EXPECT_FALSE(c.SetDayNumber(umq::kTabularFirstDay - 1));
  EXPECT_FALSE(c.IsDefined());
  EXPECT_EQ(c.LongText(), "Umm al-Qura dates before 16th July 622 A.D. are not defined");
  EXPECT_FALSE(c.SetDayNumber(INT32_MIN));
  EXPECT_EQ(c.LongText(), "Umm al-Qura dates before 16th July 622 A.D. are not defined");
  EXPECT_FALSE(c.SetDayNumber(umq::kTabularLastDay + 1));
  EXPECT_EQ(c.LongText(), "Umm al-Qura dates after the year 27248 A.H. are not calculated");
  EXPECT_FALSE(c.SetDayNumber(INT32_MAX));
  EXPECT_EQ(c.LongText(), "Umm al-Qura dates after the year 27248 A.H. are not calculated");
  TCalDate d{};
  EXPECT_FALSE(umq::FieldsOf(umq::kTabularFirstDay - 1, d, true));
  EXPECT_FALSE(umq::FieldsOf(umq::kTabularLastDay + 1, d, true));
  // The option can be turned off again.
  c.SetTabularOutside(false);
  EXPECT_FALSE(c.SetDayNumber(umq::kFirstDay - 1));
  EXPECT_FALSE(c.TabularOutside());
}

// Months and days past their ends carry, as the arithmetic engines do.
TEST(UmmAlQura, FieldsCarry) {
  EXPECT_EQ(umq::DayOf(1, 13, 1420), umq::DayOf(1, 1, 1421));
  EXPECT_EQ(umq::DayOf(1, 0, 1421), umq::DayOf(1, 12, 1420));
  EXPECT_EQ(umq::DayOf(1, -11, 1421), umq::DayOf(1, 1, 1420));
  EXPECT_EQ(umq::DayOf(0, 1, 1421), umq::DayOf(1, 1, 1421) - 1);
  EXPECT_EQ(umq::DayOf(31, 1, 1420), umq::DayOf(1, 1, 1420) + 30);
}

// Any int32 input gives a defined result: the extremes of every field,
// through the engine and the free functions (the sanitizer build checks
// there is no overflow on the way).
TEST(UmmAlQura, ExtremeInputs) {
  const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1,       0, 1, 12, 13, 1299, 1300, 1600,
                            1601,      INT32_MAX - 1, INT32_MAX};
  for (const umq::Outside o : {umq::Outside::kRefuse, umq::Outside::kTabular}) {
    TCalUmq c(o);
    for (const int32_t d : values) {
      for (const int32_t m : values) {
        for (const int32_t y : values) {
          c.SetDate(d, m, y, INT32_MIN, INT32_MAX, INT32_MIN);
          const int64_t want = umq::DayOf(d, m, y);
          EXPECT_EQ(c.dayNumber, static_cast<DayNumber>(want)) << d << "/" << m << "/" << y;
          (void)c.LongText();
          (void)c.YearDescription();
          (void)c.DayMonthText();
          (void)c.YearStart(y, 0);
          (void)c.DaysInMonth(m, y, 0, 0);
          (void)c.IsLeapYear(y, 0);
        }
      }
    }
    for (const int32_t n : values) {
      const bool served = c.SetDayNumber(n);
      EXPECT_EQ(served, c.IsDefined()) << n;
    }
  }
  // The largest year and month give the day the 64-bit arithmetic says.
  EXPECT_EQ(
      umq::DayOf(INT32_MAX, INT32_MAX, INT32_MAX),
      umq::TabularYearStartDay(int64_t{INT32_MAX} + (int64_t{INT32_MAX} - 1) / 12) +
          umq::DaysBeforeMonth((INT32_MAX - 1) % 12 + 1, int64_t{INT32_MAX} + (int64_t{INT32_MAX} - 1) / 12) +
          INT32_MAX - 1 + JDOffset);
}

}  // namespace
}  // namespace vardex
