#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "cal/bahai.h"
#include "cal/gregorian.h"
#include "support/calendar_sweep.h"
#include "support/day_label.h"
#include "support/reference_days.h"

namespace vardex {
namespace {

using testing::DayLabel;

TEST(Bahai, FirstDayOfTheEra) {
  TCalBah b(5056224);
  EXPECT_EQ(b.day, 1);
  EXPECT_EQ(b.month, 1);
  EXPECT_EQ(b.year, 1);
  EXPECT_EQ(b.bc, 0);
  EXPECT_EQ(b.dayNumber - JDOffset, 2394647);
  EXPECT_EQ(b.LongText(),
            "The day Bahá of month Bahá in the year Alif of the 1st Váhid of the 1st Kull-i-Shay of the "
            "Bahá’í Era.");
  const TCalGreg g(5056224);
  EXPECT_EQ(g.ShortText(), "21/03/1844 A.D.");
  b.SetDate(1, 1, 1, 0, 0, 0);
  EXPECT_EQ(b.dayNumber, 5056224);
}

TEST(Bahai, FirstOfJanuary2000) {
  const TCalBah b(5113122);
  EXPECT_EQ(b.day, 2);
  EXPECT_EQ(b.month, 16);
  EXPECT_EQ(b.year, 156);
  EXPECT_STREQ(b.Name(), "Bahá’í");
  EXPECT_EQ(
      b.LongText(),
      "The day Jalál of month Sharaf in the year Dál of the 9th Váhid of the 1st Kull-i-Shay of the Bahá’í "
      "Era.");
  EXPECT_EQ(b.DayMonthText(), "2nd Sharaf");
  EXPECT_EQ(b.YearText(), "0156 E.B.");
  EXPECT_EQ(b.ShortText(), "02/16/0156 E.B.");
  EXPECT_EQ(b.YearDescription(), "E.B. 0156 - a leap year with 366 days");
  EXPECT_EQ(b.AlmanacRow(), "\tSat\t2\tSharaf");
}

TEST(Bahai, CyclesInTheLongText) {
  struct Case {
    int32_t day, month, year;
    const char* text;
  };
  const Case cases[] = {
      {19, 20, 19,
       "The day ’Alá of month ’Alá in the year Váhad of the 1st Váhid of the 1st Kull-i-Shay of the Bahá’í "
       "Era."},
      {5, 19, 20,
       "The day Núr of month Ayyám-i-Há in the year Alif of the 2nd Váhid of the 1st Kull-i-Shay of the "
       "Bahá’í "
       "Era."},
      {1, 1, 362,
       "The day Bahá of month Bahá in the year Alif of the 1st Váhid of the 2nd Kull-i-Shay of the Bahá’í "
       "Era."},
      {10, 4, 8156,
       "The day ’Izzat of month ’Azamat in the year Báb of the 12th Váhid of the 23rd Kull-i-Shay of the "
       "Bahá’í "
       "Era."},
  };
  TCalBah b;
  for (const Case& c : cases) {
    b.SetDate(c.day, c.month, c.year, 0, 0, 0);
    ASSERT_TRUE(b.SetDayNumber(b.dayNumber)) << c.text;
    EXPECT_EQ(b.day, c.day);
    EXPECT_EQ(b.month, c.month);
    EXPECT_EQ(b.year, c.year);
    EXPECT_EQ(b.LongText(), c.text);
  }
}

TEST(Bahai, DayBeforeTheEpoch) {
  TCalBah b(5113122);
  EXPECT_FALSE(b.SetDayNumber(5056223));
  EXPECT_FALSE(b.IsDefined());
  EXPECT_EQ(b.day, 2);
  EXPECT_EQ(b.month, 16);
  EXPECT_EQ(b.year, 156);
  EXPECT_EQ(b.LongText(), "Bahá’í dates before 21st March 1844 are not well defined");
}

TEST(Bahai, Names) {
  const TCalBah b;
  EXPECT_STREQ(b.MonthName(1, 1), "Bahá");
  EXPECT_STREQ(b.MonthName(4, 1), "’Azamat");
  EXPECT_STREQ(b.MonthName(18, 1), "Mulk");
  EXPECT_STREQ(b.MonthName(19, 1), "Ayyám-i-Há");
  EXPECT_STREQ(b.MonthName(20, 1), "’Alá");
  EXPECT_EQ(b.MonthName(21, 1), nullptr);
  EXPECT_EQ(b.MonthName(0, 1), nullptr);
  EXPECT_EQ(b.MonthName(INT32_MAX, 1), nullptr);
  EXPECT_STREQ(b.BahaiDayName(1), "Bahá");
  EXPECT_STREQ(b.BahaiDayName(9), "Asmá’");
  EXPECT_STREQ(b.BahaiDayName(18), "Mulk");
  EXPECT_STREQ(b.BahaiDayName(19), "’Alá");
  EXPECT_EQ(b.BahaiDayName(20), nullptr);
  EXPECT_EQ(b.BahaiDayName(0), nullptr);
  EXPECT_STREQ(b.VahidYearName(1), "Alif");
  EXPECT_STREQ(b.VahidYearName(2), "Bá’");
  EXPECT_STREQ(b.VahidYearName(9), "Bahá");
  EXPECT_STREQ(b.VahidYearName(19), "Váhad");
  EXPECT_EQ(b.VahidYearName(20), nullptr);
  EXPECT_EQ(b.VahidYearName(0), nullptr);
}

TEST(Bahai, AyyamiHaAndYearLengths) {
  TCalBah b;
  EXPECT_EQ(b.LastYear(), 8156);
  EXPECT_EQ(b.FirstYear(), 1);
  EXPECT_EQ(b.DaysInMonth(19, 156, 0, 0), 5);
  EXPECT_EQ(b.DaysInMonth(19, 157, 0, 0), 4);
  EXPECT_EQ(b.DaysInMonth(1, 157, 0, 0), 19);
  EXPECT_EQ(b.DaysInMonth(20, 157, 0, 0), 19);
  EXPECT_EQ(b.DaysInMonth(0, 157, 0, 0), 0);
  EXPECT_EQ(b.DaysInMonth(21, 157, 0, 0), 0);
  EXPECT_EQ(b.YearStart(157, 0) - b.YearStart(156, 0), 366);
  EXPECT_EQ(b.YearStart(158, 0) - b.YearStart(157, 0), 365);
  b.SetDate(19, 20, 157, 0, 0, 0);
  EXPECT_EQ(b.YearDescription(), "E.B. 0157 - a common year with 365 days");
  // The year ends with ’Alá after Ayyám-i-Há.
  b.SetDate(5, 19, 156, 0, 0, 0);
  b.NextDay();
  EXPECT_EQ(b.day, 1);
  EXPECT_EQ(b.month, 20);
  EXPECT_EQ(b.year, 156);
  b.SetDate(19, 20, 156, 0, 0, 0);
  b.NextDay();
  EXPECT_EQ(b.day, 1);
  EXPECT_EQ(b.month, 1);
  EXPECT_EQ(b.year, 157);
}

// Every year begins on 21 March and is a leap year exactly when the
// Gregorian year in which it ends is one.
TEST(Bahai, YearsFollowTheGregorianCalendar) {
  const TCalBah b;
  const TCalGreg greg;
  for (int32_t y = 1; y <= b.LastYear() + 1; ++y) {
    const TCalGreg start(b.YearStart(y, 0));
    ASSERT_EQ(start.year, y + 1843) << y;
    ASSERT_EQ(start.month, 3) << y;
    ASSERT_EQ(start.day, 21) << y;
    const bool leap = greg.IsLeapYear(y + 1844, 0);
    ASSERT_EQ(b.IsLeapYear(y, 0), leap) << y;
    ASSERT_EQ(b.YearStart(y + 1, 0) - b.YearStart(y, 0), leap ? 366 : 365) << y;
  }
  // LastYear is the one that begins in A.D. 9999.
  EXPECT_EQ(TCalGreg(b.YearStart(8156, 0)).year, 9999);
}

TEST(Bahai, SweepToTheEndOfLastYear) {
  TCalBah b;
  testing::SweepDays<TCalBah>(bah::kFirstDay, b.YearStart(b.LastYear() + 1, 0) - 1);
  testing::SweepDays<TCalBah>(bah::kLastExactDay - 800, bah::kLastExactDay);
}

TEST(Bahai, ReferenceDays) {
  TCalBah b;
  int seen = 0;
  for (const auto& d : testing::ReferenceDays()) {
    const DayNumber n = d["jd"].get<int>() + JDOffset;
    if (!d.contains("bah")) {
      EXPECT_FALSE(b.SetDayNumber(n)) << DayLabel(n);
      continue;
    }
    ++seen;
    const auto& want = d["bah"];
    ASSERT_TRUE(b.SetDayNumber(n)) << DayLabel(n);
    EXPECT_EQ(b.year, want[0].get<int>()) << DayLabel(n);
    EXPECT_EQ(b.month, want[1].get<int>()) << DayLabel(n);
    EXPECT_EQ(b.day, want[2].get<int>()) << DayLabel(n);
    TCalBah back;
    back.SetDate(want[2].get<int>(), want[1].get<int>(), want[0].get<int>(), 0, 0, 0);
    EXPECT_EQ(back.dayNumber, n) << DayLabel(n);
  }
  EXPECT_GT(seen, 50);
}

TEST(Bahai, ExtremeInputsStayDefined) {
  const int32_t values[] = {INT32_MIN, -1, 0, 1, 19, 20, 21, 32767, 32768, INT32_MAX};
  TCalBah b;
  for (int32_t a : values) {
    for (int32_t m : values) {
      for (int32_t y : values) {
        b.SetDate(a, m, y, 0, 0, 0);
        (void)b.LongText();
        b.DaysInMonth(m, y, 0, 0);
        b.YearStart(y, 0);
      }
    }
    b.SetDayNumber(a);
    (void)b.LongText();
    (void)b.YearDescription();
    (void)b.AlmanacRow();
    b.NextDay();
  }
}

}  // namespace
}  // namespace vardex
