/*
 * Tests the French Republican calendar class TCalFrr against fixed worked dates, the complementary
 * days of month 13, the leap rule, a round trip over the whole exact range, the undefined days
 * before the first day, shared reference days, the name tables and extreme inputs. A date is built
 * either from a day number, through the constructor or SetDayNumber, or from day, month and year
 * through SetDate. Where a test reads day and month after SetDate, it first calls
 * SetDayNumber(f.dayNumber), so the checked fields come from converting the computed day number
 * back rather than from the raw input.
 */
#include "cal/republican.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "base/text.h"
#include "cal/gregorian.h"
#include "support/day_label.h"
#include "support/reference_days.h"

namespace vardex {
namespace {

using testing::DayLabel;
using testing::ReferenceDays;

// Pins the first day and one later day to exact texts; the day names, weekday names and almanac
// row all come from the same date fields.
TEST(Republican, WorkedValues) {
  const TCalFrr first(frr::kFirstDay);
  EXPECT_EQ(first.ShortText(), "01/01/0001 E.R.");
  EXPECT_EQ(
      first.LongText(),
      "Raisin, Primedi, le 1ière jour du Vendémiaire, mois des Vendanges de l'An de l'Ere Républicaine 1");
  EXPECT_EQ(first.DayMonthText(), "1ière jour du Vendémiaire");
  EXPECT_EQ(TCalGreg(frr::kFirstDay).ShortText(), "22/09/1792 A.D.");

  // Day number 5113122 should read 11 Nivôse (month 4) of year 208, a common year. DayOfWeek
  // counts within the ten-day décade, so day 11 gives (11 - 1) % 10 + 1 = 1, whose weekday name is
  // Primedi.
  const TCalFrr y2k(5113122);
  EXPECT_EQ(y2k.ShortText(), "11/04/0208 E.R.");
  EXPECT_EQ(y2k.DayOfWeek(), 1);
  EXPECT_STREQ(y2k.WeekdayName(y2k.DayOfWeek(), 3), "Primedi");
  EXPECT_STREQ(TCalFrr::DayName(y2k.day, y2k.month), "Granit");
  EXPECT_EQ(y2k.LongText(),
            "Granit, Primedi, le 11ième jour du Nivôse, mois des Neiges de l'An de l'Ere Républicaine 208");
  EXPECT_EQ(y2k.DayMonthText(), "11ième jour du Nivôse");
  EXPECT_EQ(y2k.AlmanacRow(), "\tPrimedi\tGranit\t11\tNivôse");
  EXPECT_EQ(y2k.YearText(), "0208 E.R.");
  EXPECT_EQ(y2k.YearDescription(), "E.R. 0208 - a common year with 365 days");
  // The layout is compared by pointer, so AlmanacLayout must return the shared column table's own
  // data, not a copy.
  EXPECT_EQ(y2k.AlmanacLayout(), kAlmanacRepublicanColumns.data());
  EXPECT_STREQ(y2k.Name(), "French Republican");
}

// Month 13 holds the complementary days: six in leap year 3 and five in common year 4. For these
// days DayOfWeek is the day itself, so the sixth gives 6 and the first gives 1. The almanac row
// fills only the fête column and leaves the other columns empty.
TEST(Republican, Sansculottides) {
  TCalFrr f;
  f.SetDate(6, 13, 3, 0, 0, 0);
  f.SetDayNumber(f.dayNumber);
  EXPECT_EQ(f.day, 6);
  EXPECT_EQ(f.month, 13);
  EXPECT_EQ(f.DayMonthText(), "Sanculotide: Fête de la Révolution");
  EXPECT_EQ(f.LongText(),
            "Sanculotide ou Jour Complémentaire: Fête de la Révolution de l'An de l'Ere Républicaine 3");
  EXPECT_EQ(f.AlmanacRow(), "\tFête de la Révolution\t\t\t");
  EXPECT_EQ(f.DayOfWeek(), 6);
  EXPECT_EQ(f.YearDescription(), "E.R. 0003 - a leap year with 366 days");
  // The sixth complementary day of year 3 is that year's last day, so the next day is 1
  // Vendémiaire of year 4.
  f.NextDay();
  EXPECT_EQ(f.ShortText(), "01/01/0004 E.R.");
  EXPECT_EQ(f.DaysInMonth(13, 3, 1, 0), 6);
  EXPECT_EQ(f.DaysInMonth(13, 4, 1, 0), 5);
  // Year 4 has only five complementary days, so a sixth passed to SetDate lands on the first day
  // of year 5 once the day number is converted back.
  f.SetDate(6, 13, 4, 0, 0, 0);
  f.SetDayNumber(f.dayNumber);
  EXPECT_EQ(f.ShortText(), "01/01/0005 E.R.") << "year 4 has five";
  f.SetDate(1, 13, 4, 0, 0, 0);
  f.SetDayNumber(f.dayNumber);
  EXPECT_EQ(f.DayOfWeek(), 1);
  EXPECT_EQ(f.DayMonthText(), "Sanculotide: Fête de la Vertu");
  const char* fetes[] = {"Fête de la Vertu",  "Fête du Génie",        "Fête du Travail",
                         "Fête de l'Opinion", "Fête des Récompenses", "Fête de la Révolution"};
  // SansculottideName accepts only 1 to 6; 0 and 7 give a null pointer.
  for (int32_t d = 1; d <= 6; ++d) EXPECT_STREQ(TCalFrr::SansculottideName(d), fetes[d - 1]);
  EXPECT_EQ(TCalFrr::SansculottideName(0), nullptr);
  EXPECT_EQ(TCalFrr::SansculottideName(7), nullptr);
}

// The century years of the rule drop the sixth complementary day, never
// the fifth.
TEST(Republican, FifthSansculottideOfCenturyYearsExists) {
  // Year + 1 is a century in each case. Only 399 is leap, because 400 divides 400. In every year
  // day 5 of month 13 must exist, and only a leap year has a sixth day after it.
  for (int32_t year : {99, 199, 299, 399, 499, 2999}) {
    TCalFrr f;
    f.SetDate(5, 13, year, 0, 0, 0);
    const DayNumber fifth = f.dayNumber;
    f.SetDayNumber(fifth);
    EXPECT_EQ(f.day, 5) << year;
    EXPECT_EQ(f.month, 13) << year;
    f.NextDay();
    const bool leap = frr::IsLeapYear(year);
    EXPECT_EQ(f.day, leap ? 6 : 1) << year;
    EXPECT_EQ(f.month, leap ? 13 : 1) << year;
  }
}

// The leap rule is the Gregorian one applied to year + 1. Year 3 is leap because 4 divides 4, year
// 99 is common because 100 is a century, and year 399 is leap because 400 divides 400. Each year's
// length is the difference of consecutive YearStart values, and the day before the next year must
// be the last complementary day.
TEST(Republican, LeapYearsFollowTheRule) {
  const TCalFrr f;
  for (int32_t year = 1; year <= 3000; ++year) {
    const int64_t next = int64_t{year} + 1;
    const bool rule = (next % 4 == 0 && next % 100 != 0) || next % 400 == 0;
    ASSERT_EQ(f.IsLeapYear(year, 0), rule) << year;
    ASSERT_EQ(f.YearStart(year + 1, 0) - f.YearStart(year, 0), rule ? 366 : 365) << year;
    // The day before the next year is the last complementary day.
    const TCalFrr last(f.YearStart(year + 1, 0) - 1);
    ASSERT_EQ(last.month, 13) << year;
    ASSERT_EQ(last.day, rule ? 6 : 5) << year;
    ASSERT_EQ(last.year, year);
  }
  EXPECT_TRUE(f.IsLeapYear(3, 0));
  EXPECT_TRUE(f.IsLeapYear(7, 0));
  EXPECT_FALSE(f.IsLeapYear(99, 0));
  EXPECT_TRUE(f.IsLeapYear(399, 0));
  EXPECT_TRUE(f.IsLeapYear(INT32_MAX, 0)) << "2^31 is divisible by 4, not by 100";
}

// Every day from the first to the last exact day: the date reads back, the
// next day follows, the day of the décade advances.
TEST(Republican, WholeRangeRoundTrips) {
  // Walks every day from kFirstDay to kLastExactDay beside an independent day, month and year
  // counter advanced with DaysInMonth. It checks that SetDate on the current fields gives back the
  // same day number, that bc stays 0 and that DayOfWeek is (day - 1) % 10 + 1.
  TCalFrr f(frr::kFirstDay);
  TCalFrr back;
  // Reporting stops after ten failures, so a systematic error does not flood the output.
  int failures = 0;
  int32_t expectDay = 1, expectMonth = 1, expectYear = 1;
  for (DayNumber n = frr::kFirstDay; n <= frr::kLastExactDay && failures < 10; ++n) {
    back.SetDate(f.day, f.month, f.year, 0, 0, 0);
    if (back.dayNumber != n || f.day != expectDay || f.month != expectMonth || f.year != expectYear ||
        f.bc != 0 || f.DayOfWeek() != (f.day - 1) % 10 + 1) {
      ADD_FAILURE() << DayLabel(n) << ": " << f.ShortText();
      ++failures;
    }
    // The next date by counting.
    if (++expectDay > f.DaysInMonth(expectMonth, expectYear, 0, 0)) {
      expectDay = 1;
      if (++expectMonth > 13) {
        expectMonth = 1;
        ++expectYear;
      }
    }
    f.NextDay();
  }
  // The last exact day is the sixth complementary day of kLastExactYear, so that year must be
  // leap.
  const TCalFrr last(frr::kLastExactDay);
  EXPECT_EQ(last.ShortText(), Format("06/13/%d E.R.", frr::kLastExactYear));
  // One day past the range must fail to round-trip; this shows kLastExactDay is the true end and
  // not a bound set too early.
  TCalFrr after(frr::kLastExactDay + 1);
  back.SetDate(after.day, after.month, after.year, 0, 0, 0);
  EXPECT_NE(back.dayNumber, frr::kLastExactDay + 1) << "the range ends later than documented";
}

// A day before kFirstDay makes SetDayNumber return false and marks the date undefined, while the
// stored fields keep their previous values. INT32_MIN is undefined as well.
TEST(Republican, UndefinedBeforeTheRepublic) {
  TCalFrr f(frr::kFirstDay);
  EXPECT_TRUE(f.IsDefined());
  EXPECT_FALSE(f.SetDayNumber(frr::kFirstDay - 1));
  EXPECT_FALSE(f.IsDefined());
  EXPECT_EQ(f.LongText(), "French Republican dates before September 22nd 1792 A.D. are not defined");
  EXPECT_EQ(f.ShortText(), "01/01/0001 E.R.") << "fields unchanged";
  EXPECT_FALSE(TCalFrr(INT32_MIN).IsDefined());
  EXPECT_EQ(f.YearStart(1, 0), frr::kFirstDay);
}

// ReferenceDays supplies JSON entries with a Julian Day in "jd"; adding JDOffset gives the
// library's day number. Entries without "frr" must be undefined. The others list year, month and
// day in that order and must convert both ways. The final checked > 0 stops an empty data set from
// passing silently.
TEST(Republican, ReferenceDays) {
  int checked = 0;
  for (const auto& d : ReferenceDays()) {
    const DayNumber n = d["jd"].get<int>() + JDOffset;
    TCalFrr f;
    const bool defined = f.SetDayNumber(n);
    if (!d.contains("frr")) {
      EXPECT_FALSE(defined) << DayLabel(n);
      continue;
    }
    const auto& want = d["frr"];
    EXPECT_TRUE(defined) << DayLabel(n);
    EXPECT_EQ(f.year, want[0].get<int>()) << DayLabel(n);
    EXPECT_EQ(f.month, want[1].get<int>()) << DayLabel(n);
    EXPECT_EQ(f.day, want[2].get<int>()) << DayLabel(n);
    TCalFrr back;
    back.SetDate(want[2].get<int>(), want[1].get<int>(), want[0].get<int>(), 0, 0, 0);
    EXPECT_EQ(back.dayNumber, n) << DayLabel(n);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// Each lookup returns null outside its range: months 1 to 13, weekdays 1 to 10, and day names only
// for months 1 to 12 and days 1 to 30. Month 13 has an empty meaning, but month 14 has no meaning
// at all.
TEST(Republican, Names) {
  TCalFrr f;
  const char* months[] = {"Vendémiaire", "Brumaire",  "Frimaire",   "Nivôse",   "Pluviôse",
                          "Ventôse",     "Germinal",  "Floréal",    "Prairial", "Messidor",
                          "Thermidor",   "Fructidor", "Sanculotide"};
  for (int32_t m = 1; m <= 13; ++m) EXPECT_STREQ(f.MonthName(m, 1), months[m - 1]);
  EXPECT_EQ(f.MonthName(0, 1), nullptr);
  EXPECT_EQ(f.MonthName(14, 1), nullptr);
  EXPECT_STREQ(TCalFrr::MonthMeaning(7), "de la Sève");
  EXPECT_STREQ(TCalFrr::MonthMeaning(13), "");
  EXPECT_EQ(TCalFrr::MonthMeaning(14), nullptr);
  EXPECT_STREQ(f.WeekdayName(10, 0), "Décadi");
  EXPECT_STREQ(f.WeekdayName(1, 4), "Primedi");
  EXPECT_EQ(f.WeekdayName(0, 0), nullptr);
  EXPECT_EQ(f.WeekdayName(11, 0), nullptr);
  // OrdinalSuffix gives "re" for 1 and "me" for 2 and 21, matching the 1ière and 11ième seen in
  // the long texts.
  EXPECT_STREQ(f.OrdinalSuffix(1), "re");
  EXPECT_STREQ(f.OrdinalSuffix(2), "me");
  EXPECT_STREQ(f.OrdinalSuffix(21), "me");
  EXPECT_EQ(f.DaysInMonth(1, 3, 1, 0), 30);
  EXPECT_EQ(f.DaysInMonth(0, 3, 1, 0), 0);
  EXPECT_EQ(f.DaysInMonth(14, 3, 1, 0), 0);

  // All 360 day names: every décadi is a tool in capitals; none is empty.
  std::set<std::string> seen;
  // A name written in capitals equals its Utf8Upper form, so each décadi must compare equal to its
  // upper-cased form and every other day must differ from it.
  for (int32_t m = 1; m <= 12; ++m) {
    for (int32_t d = 1; d <= 30; ++d) {
      const char* name = TCalFrr::DayName(d, m);
      ASSERT_NE(name, nullptr) << d << "/" << m;
      EXPECT_FALSE(std::string(name).empty());
      if (d % 10 == 0) {
        EXPECT_EQ(Utf8Upper(name), name) << d << "/" << m;
      } else {
        EXPECT_NE(Utf8Upper(name), name) << d << "/" << m;
      }
      seen.insert(name);
    }
  }
  // At least 351 distinct names are required out of 360, which allows a few repeated names.
  EXPECT_GT(seen.size(), 350u);
  EXPECT_STREQ(TCalFrr::DayName(1, 1), "Raisin");
  EXPECT_STREQ(TCalFrr::DayName(30, 12), "PANIER");
  EXPECT_STREQ(TCalFrr::DayName(25, 12), "Écrivisse");
  EXPECT_STREQ(TCalFrr::DayName(13, 8), "Bâton-d'or");
  EXPECT_STREQ(TCalFrr::DayName(10, 4), "FLÉAU");
  EXPECT_EQ(TCalFrr::DayName(0, 1), nullptr);
  EXPECT_EQ(TCalFrr::DayName(31, 1), nullptr);
  EXPECT_EQ(TCalFrr::DayName(1, 13), nullptr);
}

// The décade day depends only on the day within the month: 10, 20 and 30 give 10, 15 gives 5, and
// the first complementary day gives 1.
TEST(Republican, DecadeDays) {
  TCalFrr f;
  for (int32_t d : {10, 20, 30}) {
    f.SetDate(d, 2, 10, 0, 0, 0);
    EXPECT_EQ(f.DayOfWeek(), 10) << d;
  }
  f.SetDate(15, 2, 10, 0, 0, 0);
  EXPECT_EQ(f.DayOfWeek(), 5);
  f.SetDate(1, 13, 10, 0, 0, 0);
  EXPECT_EQ(f.DayOfWeek(), 1);
}

// Calls SetDate on every triple of boundary values, then the text, length and year-start methods
// on the result. Nothing is asserted, so the test fails only if one of these calls aborts.
TEST(Republican, ExtremeInputsStayDefined) {
  const int32_t values[] = {INT32_MIN, -1, 0, 1, 12, 13, 14, 30, 31, 32767, INT32_MAX};
  TCalFrr f;
  for (int32_t a : values) {
    for (int32_t b : values) {
      for (int32_t c : values) {
        f.SetDate(a, b, c, 0, 0, 0);
        (void)f.DayOfWeek();
        (void)f.DayMonthText();
        (void)f.AlmanacRow();
        (void)f.YearDescription();
        (void)f.DaysInMonth(b, c, 0, 0);
        (void)f.YearStart(c, 0);
      }
    }
    // Each value is also used as a day number, covering days before the first day and far past the
    // exact range.
    f.SetDayNumber(a);
    (void)f.LongText();
    (void)f.ShortText();
  }
}

}  // namespace
}  // namespace vardex
