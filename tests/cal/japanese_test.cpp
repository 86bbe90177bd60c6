#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cal/gregorian.h"
#include "cal/japanese.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using jap::TJapaneseDate;
using testing::DayLabel;
using testing::GregorianDay;

std::string Describe(const TJapaneseDate& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + " " +
         (jap::EraAsciiName(d.era) ? jap::EraAsciiName(d.era) : "?") + " " + std::to_string(d.eraYear);
}

// Gregorian day, month, year and the era date it is. The last and first
// day of each era (from the era announcements the header cites), the turn
// of an era's first year, and years every Japanese reader knows: Shōwa 20
// ended the war in 1945, the Tokyo Olympics opened in Shōwa 39, 2000 was
// Heisei 12.
struct KnownDay {
  int32_t gd, gm, gy;
  TJapaneseDate date;
};
constexpr KnownDay kKnownDays[] = {
    {1, 1, 1873, {1, 1, 6, jap::kMeiji}},       {31, 12, 1873, {31, 12, 6, jap::kMeiji}},
    {29, 7, 1912, {29, 7, 45, jap::kMeiji}},    {30, 7, 1912, {30, 7, 1, jap::kTaisho}},
    {31, 12, 1912, {31, 12, 1, jap::kTaisho}},  {1, 1, 1913, {1, 1, 2, jap::kTaisho}},
    {24, 12, 1926, {24, 12, 15, jap::kTaisho}}, {25, 12, 1926, {25, 12, 1, jap::kShowa}},
    {31, 12, 1926, {31, 12, 1, jap::kShowa}},   {1, 1, 1927, {1, 1, 2, jap::kShowa}},
    {15, 8, 1945, {15, 8, 20, jap::kShowa}},    {10, 10, 1964, {10, 10, 39, jap::kShowa}},
    {7, 1, 1989, {7, 1, 64, jap::kShowa}},      {8, 1, 1989, {8, 1, 1, jap::kHeisei}},
    {1, 1, 2000, {1, 1, 12, jap::kHeisei}},     {29, 2, 2000, {29, 2, 12, jap::kHeisei}},
    {30, 4, 2019, {30, 4, 31, jap::kHeisei}},   {1, 5, 2019, {1, 5, 1, jap::kReiwa}},
    {31, 12, 2019, {31, 12, 1, jap::kReiwa}},   {1, 1, 2020, {1, 1, 2, jap::kReiwa}},
    {29, 2, 2024, {29, 2, 6, jap::kReiwa}},     {31, 12, 9999, {31, 12, 7981, jap::kReiwa}},
};

TEST(Japanese, KnownDaysBothWays) {
  for (const KnownDay& k : kKnownDays) {
    const DayNumber n = GregorianDay(k.gd, k.gm, k.gy);
    SCOPED_TRACE(DayLabel(n) + " as " + Describe(k.date));
    const auto date = jap::DateOfDay(n);
    ASSERT_TRUE(date);
    EXPECT_EQ(*date, k.date) << Describe(*date);
    EXPECT_EQ(jap::DayOfDate(k.date), n);
    EXPECT_EQ(jap::DateProblem(k.date.day, k.date.month, k.date.eraYear, k.date.era), nullptr);
    EXPECT_EQ(jap::EraOfDay(n), k.date.era);
    EXPECT_EQ(jap::GregorianYear(k.date.eraYear, k.date.era), k.gy);

    TCalJap cal;
    ASSERT_TRUE(cal.SetDayNumber(n));
    EXPECT_TRUE(cal.IsDefined());
    EXPECT_EQ(cal.Date(), k.date);
    EXPECT_EQ(cal.Era(), k.date.era);
    EXPECT_EQ(cal.bc, 0);
    TCalJap back;
    back.Set(k.date);
    EXPECT_EQ(back.dayNumber, n);
    EXPECT_TRUE(back.IsDefined());
    back.SetDate(k.date.day, k.date.month, k.date.eraYear, k.date.era, 0, 0);
    EXPECT_EQ(back.dayNumber, n);
  }
}

// The day before each era's first day is the previous era's last, and the
// same Gregorian date in the wrong era names no day.
TEST(Japanese, EachEraChange) {
  struct Change {
    int32_t era;
    int32_t d, m, y;  // first day
    int32_t lastYearOfPrevious;
  };
  constexpr Change kChanges[] = {
      {jap::kTaisho, 30, 7, 1912, 45},
      {jap::kShowa, 25, 12, 1926, 15},
      {jap::kHeisei, 8, 1, 1989, 64},
      {jap::kReiwa, 1, 5, 2019, 31},
  };
  for (const Change& c : kChanges) {
    const DayNumber first = GregorianDay(c.d, c.m, c.y);
    SCOPED_TRACE(jap::EraAsciiName(c.era));
    EXPECT_EQ(jap::EraAt(c.era).firstDay, first);
    EXPECT_EQ(jap::EraAt(c.era).firstGregorianYear, c.y);
    EXPECT_EQ(jap::LastEraYear(c.era - 1), c.lastYearOfPrevious);
    const TCalJap before(first - 1);
    EXPECT_EQ(before.era, c.era - 1);
    EXPECT_EQ(before.year, c.lastYearOfPrevious);
    const TCalJap after(first);
    EXPECT_EQ(after.era, c.era);
    EXPECT_EQ(after.year, 1);
    EXPECT_EQ(after.day, c.d);
    EXPECT_EQ(after.month, c.m);
    EXPECT_EQ(after.YearStart(1, 0), first);
    // The first day in the old era, and the last day of the old era in the
    // new one.
    EXPECT_NE(jap::DateProblem(c.d, c.m, c.lastYearOfPrevious, c.era - 1), nullptr);
    EXPECT_EQ(jap::DayOfDate({c.d, c.m, c.lastYearOfPrevious, c.era - 1}), std::nullopt);
    EXPECT_NE(jap::DateProblem(before.day, before.month, 1, c.era), nullptr);
    TCalJap wrong;
    wrong.SetDate(c.d, c.m, c.lastYearOfPrevious, c.era - 1, 0, 0);
    EXPECT_FALSE(wrong.IsDefined());
    wrong.SetDate(before.day, before.month, 1, c.era, 0, 0);
    EXPECT_FALSE(wrong.IsDefined());
    // Stepping over the change both ways.
    TCalJap step(first - 1);
    step.NextDay();
    EXPECT_EQ(step.Date(), after.Date());
    step.SetDayNumber(step.dayNumber - 1);
    EXPECT_EQ(step.Date(), before.Date());
  }
}

TEST(Japanese, FirstDayIsMeiji6) {
  EXPECT_EQ(jap::kFirstDay, GregorianDay(1, 1, 1873));
  EXPECT_EQ(jap::FirstEraYear(jap::kMeiji), 6);
  TCalJap cal(jap::kFirstDay);
  EXPECT_TRUE(cal.IsDefined());
  EXPECT_EQ(cal.ShortText(), "01/01/0006 Meiji");
  EXPECT_EQ(cal.LongText(), "The 1st day of January in the 6th year of Meiji (1873)");
  EXPECT_EQ(cal.YearStart(6, 0), jap::kFirstDay);

  EXPECT_FALSE(cal.SetDayNumber(jap::kFirstDay - 1)) << DayLabel(jap::kFirstDay - 1);
  EXPECT_FALSE(cal.IsDefined());
  EXPECT_EQ(cal.LongText(), "Japanese dates before 1st January 1873 (Meiji 6) are not defined");
  EXPECT_EQ(jap::DateOfDay(jap::kFirstDay - 1), std::nullopt);

  // 31 December of Meiji 5 would be the day before, had Japan then counted
  // in Gregorian years.
  const char* why =
      "Japanese dates begin on 1 January of Meiji 6 (1873), when Japan took the Gregorian calendar";
  EXPECT_STREQ(jap::DateProblem(31, 12, 5, jap::kMeiji), why);
  EXPECT_STREQ(jap::DateProblem(1, 1, 1, jap::kMeiji), why);
  EXPECT_STREQ(jap::DateProblem(1, 1, 0, jap::kMeiji), why);
  cal.SetDate(31, 12, 5, jap::kMeiji, 0, 0);
  EXPECT_FALSE(cal.IsDefined());
  EXPECT_EQ(cal.dayNumber, jap::kFirstDay - 1);
  EXPECT_EQ(cal.LongText(), why);
  EXPECT_EQ(cal.YearDescription(), "");
}

TEST(Japanese, LastDayIsReiwa7981) {
  EXPECT_EQ(jap::kLastDay, GregorianDay(31, 12, 9999));
  EXPECT_EQ(jap::LastEraYear(jap::kReiwa), 7981);
  TCalJap cal(jap::kLastDay);
  EXPECT_TRUE(cal.IsDefined());
  EXPECT_EQ(cal.ShortText(), "31/12/7981 Reiwa");
  EXPECT_EQ(cal.LongText(), "The 31st day of December in the 7981st year of Reiwa (9999)");
  EXPECT_EQ(cal.LastYear(), 7981);
  EXPECT_EQ(cal.FirstYear(), 1);
  for (const DayNumber n : {jap::kLastDay + 1, INT32_MAX, INT32_MIN, 0, -1}) {
    EXPECT_FALSE(cal.SetDayNumber(n)) << n;
    EXPECT_FALSE(cal.IsDefined()) << n;
    EXPECT_EQ(jap::DateOfDay(n), std::nullopt) << n;
  }
  cal.SetDayNumber(jap::kLastDay + 1);
  EXPECT_EQ(cal.LongText(), "Japanese dates after 31st December 9999 (Reiwa 7981) are not defined");
  EXPECT_STREQ(jap::DateProblem(1, 1, 7982, jap::kReiwa),
               "Japanese dates end on 31 December 9999, in Reiwa 7981");
}

TEST(Japanese, Texts) {
  TCalJap cal;
  cal.Set({1, 5, 1, jap::kReiwa});
  ASSERT_TRUE(cal.IsDefined());
  EXPECT_STREQ(cal.Name(), "Japanese");
  EXPECT_STREQ(jap::kName, "Japanese");
  EXPECT_EQ(cal.ShortText(), "01/05/0001 Reiwa");
  EXPECT_EQ(cal.YearText(), "0001 Reiwa");
  EXPECT_EQ(cal.DayMonthText(), "1st May");
  EXPECT_EQ(cal.LongText(), "The 1st day of May in the 1st year of Reiwa (2019)");
  EXPECT_EQ(cal.YearDescription(), "Reiwa 0001 - 245 days of 2019, a common year, from 1st May");
  EXPECT_EQ(cal.AlmanacRow(), "\tWed\t1\tMay");

  cal.Set({30, 4, 31, jap::kHeisei});
  EXPECT_EQ(cal.ShortText(), "30/04/0031 Heisei");
  EXPECT_EQ(cal.LongText(), "The 30th day of April in the 31st year of Heisei (2019)");
  EXPECT_EQ(cal.YearDescription(), "Heisei 0031 - 120 days of 2019, a common year, to 30th April");

  cal.Set({25, 12, 1, jap::kShowa});
  EXPECT_EQ(cal.ShortText(), "25/12/0001 Showa");
  EXPECT_EQ(cal.LongText(), "The 25th day of December in the 1st year of Shōwa (1926)");
  EXPECT_EQ(cal.YearDescription(), "Shōwa 0001 - 7 days of 1926, a common year, from 25th December");
  cal.Set({7, 1, 64, jap::kShowa});
  EXPECT_EQ(cal.YearDescription(), "Shōwa 0064 - 7 days of 1989, a common year, to 7th January");

  cal.Set({22, 11, 1, jap::kTaisho});
  EXPECT_EQ(cal.ShortText(), "22/11/0001 Taisho");
  EXPECT_EQ(cal.DayMonthText(), "22nd November");
  EXPECT_EQ(cal.LongText(), "The 22nd day of November in the 1st year of Taishō (1912)");
  EXPECT_EQ(cal.YearDescription(), "Taishō 0001 - 155 days of 1912, a leap year, from 30th July");
  cal.Set({3, 3, 2, jap::kTaisho});
  EXPECT_EQ(cal.YearDescription(), "Taishō 0002 - 1913, a common year with 365 days");

  cal.Set({29, 2, 2, jap::kReiwa});
  EXPECT_EQ(cal.ShortText(), "29/02/0002 Reiwa");
  EXPECT_EQ(cal.YearDescription(), "Reiwa 0002 - 2020, a leap year with 366 days");
  EXPECT_EQ(cal.LongText(), "The 29th day of February in the 2nd year of Reiwa (2020)");

  for (int32_t m = 1; m <= 12; ++m) EXPECT_STREQ(cal.MonthName(m, 1), greg::MonthName(m)) << m;
  EXPECT_EQ(cal.MonthName(0, 1), nullptr);
  EXPECT_EQ(cal.MonthName(13, 1), nullptr);
}

// Days of the month, leap years and year starts follow the Gregorian year
// of the engine's era.
TEST(Japanese, YearsOfTheEnginesEra) {
  TCalJap cal;
  cal.Set({1, 1, 12, jap::kHeisei});  // 2000
  EXPECT_TRUE(cal.IsLeapYear(12, 0));
  EXPECT_EQ(cal.DaysInMonth(2, 12, 0, 0), 29);
  EXPECT_FALSE(cal.IsLeapYear(31, 0));  // 2019
  EXPECT_EQ(cal.DaysInMonth(2, 31, 0, 0), 28);
  EXPECT_EQ(cal.DaysInMonth(4, 31, 0, 0), 30);
  EXPECT_EQ(cal.DaysInMonth(0, 31, 0, 0), 0);
  EXPECT_EQ(cal.DaysInMonth(13, 31, 0, 0), 0);
  EXPECT_EQ(cal.YearStart(1, 0), GregorianDay(8, 1, 1989));
  EXPECT_EQ(cal.YearStart(2, 0), GregorianDay(1, 1, 1990));
  cal.Set({1, 1, 33, jap::kMeiji});  // 1900, not leap
  EXPECT_FALSE(cal.IsLeapYear(33, 0));
  EXPECT_EQ(cal.DaysInMonth(2, 33, 0, 0), 28);
  EXPECT_EQ(cal.DaysInMonth(2, 45, 0, 0), 29);  // 1912
  cal.Set({1, 1, 1, jap::kReiwa});
  EXPECT_FALSE(cal.IsDefined());  // Reiwa began in May
  cal.Set({1, 1, 2, jap::kReiwa});
  EXPECT_TRUE(cal.IsLeapYear(2, 0));      // 2020
  EXPECT_FALSE(cal.IsLeapYear(7981, 0));  // 9999
  EXPECT_EQ(cal.YearStart(7981, 0), GregorianDay(1, 1, 9999));
}

TEST(Japanese, EraNames) {
  struct Name {
    const char* text;
    std::optional<int32_t> era;
  };
  const Name kNames[] = {
      {"Meiji", jap::kMeiji},       {"MEIJI", jap::kMeiji},
      {"meiji", jap::kMeiji},       {"明治", jap::kMeiji},
      {"M", jap::kMeiji},           {"Taishō", jap::kTaisho},
      {"Taisho", jap::kTaisho},     {"TAISHŌ", jap::kTaisho},
      {"taishô", jap::kTaisho},     {"大正", jap::kTaisho},
      {"t", jap::kTaisho},          {"Shōwa", jap::kShowa},
      {"Showa", jap::kShowa},       {"SHOWA", jap::kShowa},
      {"shōwa", jap::kShowa},       {"ShŌwa", jap::kShowa},
      {"Sho\u0304wa", jap::kShowa}, {"昭和", jap::kShowa},
      {"S", jap::kShowa},           {"Heisei", jap::kHeisei},
      {"heisei", jap::kHeisei},     {"平成", jap::kHeisei},
      {"H", jap::kHeisei},          {"Reiwa", jap::kReiwa},
      {"REIWA", jap::kReiwa},       {"令和", jap::kReiwa},
      {"r", jap::kReiwa},           {"  Showa ", jap::kShowa},
      {"\tReiwa\t", jap::kReiwa},   {"\u3000令和\u3000", jap::kReiwa},
      {" 平成", jap::kHeisei},      {"", std::nullopt},
      {"   ", std::nullopt},        {"Sh", std::nullopt},
      {"Showa1", std::nullopt},     {"Sho wa", std::nullopt},
      {"Shouwa", std::nullopt},     {"Tenpō", std::nullopt},
      {"Keiō", std::nullopt},       {"X", std::nullopt},
      {"0", std::nullopt},          {"Reiwaa", std::nullopt},
      {"昭", std::nullopt},         {"昭和昭和", std::nullopt},
      {"\u0304", std::nullopt},     {"Heiseiheisei", std::nullopt},
      {"\xC5", std::nullopt},       {"Sh\xC5", std::nullopt},
  };
  for (const Name& n : kNames) EXPECT_EQ(jap::FindEra(n.text), n.era) << "\"" << n.text << "\"";
  EXPECT_EQ(jap::FindEra(std::string_view("Meiji\0", 6)), std::nullopt);

  const char* const kLong[] = {"Meiji", "Taishō", "Shōwa", "Heisei", "Reiwa"};
  const char* const kAscii[] = {"Meiji", "Taisho", "Showa", "Heisei", "Reiwa"};
  const char* const kKanji[] = {"明治", "大正", "昭和", "平成", "令和"};
  for (int32_t e = 0; e < jap::kEraCount; ++e) {
    EXPECT_STREQ(jap::EraName(e), kLong[e]);
    EXPECT_STREQ(jap::EraAsciiName(e), kAscii[e]);
    EXPECT_STREQ(jap::EraKanji(e), kKanji[e]);
    // Each name finds its era again.
    EXPECT_EQ(jap::FindEra(kLong[e]), e);
    EXPECT_EQ(jap::FindEra(kAscii[e]), e);
    EXPECT_EQ(jap::FindEra(kKanji[e]), e);
  }
  for (const int32_t e : {-1, 5, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(jap::EraName(e), nullptr);
    EXPECT_EQ(jap::EraAsciiName(e), nullptr);
    EXPECT_EQ(jap::EraKanji(e), nullptr);
    EXPECT_EQ(jap::FirstEraYear(e), 0);
    EXPECT_EQ(jap::LastEraYear(e), 0);
  }
}

TEST(Japanese, WhyADateIsNotHeld) {
  struct Case {
    TJapaneseDate date;
    const char* why;  // null: the date is held
  };
  const Case kCases[] = {
      {{1, 1, 6, jap::kMeiji}, nullptr},
      {{29, 7, 45, jap::kMeiji}, nullptr},
      {{30, 7, 45, jap::kMeiji}, "Meiji 45 ended on 29 July 1912; Taishō began the next day"},
      {{1, 1, 46, jap::kMeiji}, "Meiji ended in its 45th year (1912)"},
      {{29, 7, 1, jap::kTaisho}, "Taishō began on 30 July 1912"},
      {{25, 12, 15, jap::kTaisho}, "Taishō 15 ended on 24 December 1926"},
      {{1, 1, 16, jap::kTaisho}, "Taishō ended in its 15th year (1926)"},
      {{1, 1, 0, jap::kTaisho}, "Taishō years count from 1"},
      {{24, 12, 1, jap::kShowa}, "Shōwa began on 25 December 1926"},
      {{8, 1, 64, jap::kShowa}, "Shōwa 64 ended on 7 January 1989"},
      {{1, 1, 65, jap::kShowa}, "Shōwa ended in its 64th year (1989)"},
      {{7, 1, 1, jap::kHeisei}, "Heisei began on 8 January 1989"},
      {{1, 5, 31, jap::kHeisei}, "Heisei 31 ended on 30 April 2019"},
      {{31, 12, 31, jap::kHeisei}, "Heisei 31 ended on 30 April 2019"},
      {{1, 1, 32, jap::kHeisei}, "Heisei ended in its 31st year (2019)"},
      {{1, 1, -5, jap::kHeisei}, "Heisei years count from 1"},
      {{30, 4, 1, jap::kReiwa}, "Reiwa began on 1 May 2019"},
      {{1, 1, 0, jap::kReiwa}, "Reiwa years count from 1"},
      {{1, 1, INT32_MIN, jap::kReiwa}, "Reiwa years count from 1"},
      {{1, 1, INT32_MAX, jap::kReiwa}, "Japanese dates end on 31 December 9999, in Reiwa 7981"},
      {{30, 2, 2, jap::kReiwa}, "February has 29 days in a leap year"},
      {{29, 2, 3, jap::kReiwa}, "February has 28 days in a common year"},
      {{29, 2, 33, jap::kMeiji}, "February has 28 days in a common year"},  // 1900
      {{29, 2, 12, jap::kHeisei}, nullptr},                                 // 2000
      {{31, 4, 2, jap::kHeisei}, "April has 30 days"},
      {{32, 1, 2, jap::kHeisei}, "January has 31 days"},
      {{31, 11, 2, jap::kHeisei}, "November has 30 days"},
      {{0, 1, 2, jap::kHeisei}, "The day of the month counts from 1"},
      {{INT32_MIN, 1, 2, jap::kHeisei}, "The day of the month counts from 1"},
      {{INT32_MAX, 1, 2, jap::kHeisei}, "January has 31 days"},
      {{1, 0, 2, jap::kHeisei}, "The month must be 1 to 12"},
      {{1, 13, 2, jap::kHeisei}, "The month must be 1 to 12"},
      {{1, 1, 2, 5}, "The era must be 0 to 4: Meiji, Taishō, Shōwa, Heisei or Reiwa"},
      {{1, 1, 2, -1}, "The era must be 0 to 4: Meiji, Taishō, Shōwa, Heisei or Reiwa"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c.date));
    const char* why = jap::DateProblem(c.date.day, c.date.month, c.date.eraYear, c.date.era);
    if (c.why) {
      EXPECT_STREQ(why, c.why);
    } else {
      EXPECT_EQ(why, nullptr) << why;
    }
    TCalJap cal;
    cal.Set(c.date);
    EXPECT_EQ(cal.IsDefined(), c.why == nullptr);
    EXPECT_EQ(jap::DayOfDate(c.date).has_value(), c.why == nullptr);
    if (c.why) {
      EXPECT_EQ(cal.LongText(), c.why);
    }
    // A held date reads back the same; one that is not never does.
    TCalJap back;
    const bool readsBack = back.SetDayNumber(cal.dayNumber) && back.Date() == c.date;
    EXPECT_EQ(readsBack, c.why == nullptr);
  }
}

// Every day of the range: the date follows the day before (next day, next
// month, next year, or year 1 of the next era on its first day), it is the
// Gregorian date of the day in the era's years, and it converts back, by
// the free functions and by the engine.
TEST(Japanese, EveryDayOfTheRange) {
  TJapaneseDate prev = *jap::DateOfDay(jap::kFirstDay);
  EXPECT_EQ(prev, (TJapaneseDate{1, 1, 6, jap::kMeiji}));
  TCalGreg g(jap::kFirstDay);
  TCalJap cal;
  TCalJap back;
  int failures = 0;
  int32_t eraChanges = 0;
  for (DayNumber n = jap::kFirstDay; n <= jap::kLastDay && failures < 10; ++n) {
    const auto d = jap::DateOfDay(n);
    if (!d) {
      ADD_FAILURE() << "refused " << DayLabel(n);
      ++failures;
      continue;
    }
    bool ok = d->day == g.day && d->month == g.month && jap::GregorianYear(d->eraYear, d->era) == g.year &&
              g.bc == 0 && jap::DayOfDate(*d) == n && !jap::DateProblem(d->day, d->month, d->eraYear, d->era);
    if (n > jap::kFirstDay) {
      const bool sameEra = d->era == prev.era;
      if (!sameEra) {
        ++eraChanges;
        ok = ok && d->era == prev.era + 1 && d->eraYear == 1 && n == jap::EraAt(d->era).firstDay;
      } else if (d->day != 1) {
        ok = ok && d->day == prev.day + 1 && d->month == prev.month && d->eraYear == prev.eraYear;
      } else if (d->month != 1) {
        ok = ok && d->month == prev.month + 1 && d->eraYear == prev.eraYear &&
             prev.day == cal.DaysInMonth(prev.month, prev.eraYear, 0, 0);
      } else {
        ok = ok && prev.month == 12 && prev.day == 31 && d->eraYear == prev.eraYear + 1;
      }
    }
    const int32_t weekday = cal.DayOfWeek();
    ok = ok && cal.SetDayNumber(n) && cal.Date() == *d && cal.IsDefined();
    ok = ok && (n == jap::kFirstDay || cal.DayOfWeek() == weekday % 7 + 1);
    back.Set(*d);
    ok = ok && back.dayNumber == n && back.IsDefined();
    if (!ok) {
      ADD_FAILURE() << Describe(*d) << " after " << Describe(prev) << " at " << DayLabel(n);
      ++failures;
    }
    prev = *d;
    g.NextDay();
  }
  EXPECT_EQ(eraChanges, 4);
  EXPECT_EQ(prev, (TJapaneseDate{31, 12, 7981, jap::kReiwa}));
}

// Any integers in every slot give a defined result: a held date or an
// undefined engine with a reason, never a crash or an overflow.
TEST(Japanese, ExtremeInputsStayDefined) {
  const int32_t values[] = {INT32_MIN, -1, 0, 1, 2, 4, 5, 6, 12, 13, 31, 45, 7981, 7982, INT32_MAX};
  TCalJap cal;
  for (const int32_t d : values) {
    for (const int32_t m : values) {
      for (const int32_t y : values) {
        for (const int32_t e : values) {
          cal.SetDate(d, m, y, e, INT32_MIN, INT32_MAX);
          const char* why = jap::DateProblem(d, m, y, e);
          ASSERT_EQ(cal.IsDefined(), why == nullptr) << d << "/" << m << "/" << y << " era " << e;
          EXPECT_GE(cal.era, jap::kMeiji);
          EXPECT_LE(cal.era, jap::kReiwa);
          EXPECT_FALSE(cal.LongText().empty());
          (void)cal.ShortText();
          (void)cal.YearDescription();
          (void)cal.DaysInMonth(m, y, 0, 0);
          (void)cal.IsLeapYear(y, 0);
          (void)cal.YearStart(y, 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vardex
