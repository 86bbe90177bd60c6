#include "events/orthodox.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "base/format.h"
#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/julian.h"
#include "events/ecclesiastical.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using orth::FeastId;
using testing::DayLabel;
using testing::GregorianDay;

constexpr int32_t kSunday = 1;
constexpr int32_t kMonday = 2;
constexpr int32_t kThursday = 5;

DayNumber JulianDay(int32_t day, int32_t month, int32_t year) {
  TCalJul cal;
  cal.Set(TJulianDate{.day = day, .month = month, .year = year});
  return cal.dayNumber;
}

// Month·100 + day.
int32_t JulianMonthDay(DayNumber n) {
  const TCalJul cal(n, jul::kStyleJanuary);
  return cal.month * 100 + cal.day;
}

// Orthodox Easter in the Gregorian calendar, month·100 + day, one decade a
// row. Transcribed from public tabulations of Orthodox Easter dates and
// checked against published ones: the Paschal calendar of the parish of
// Precupeţii Vechi, Bucharest (parohia-precupetii-vechi.ro, 2004–2013);
// the latest days, 5 to 8 May, in M. J. Montes, "The Date of Orthodox
// Easter 1875 to 2124" (smart.net/~mmontes), as arimathea.org quotes them
// (June 2013); the worked examples of the Astronomical Society of South
// Australia's Easter Dating Method (1994: 1 May; 1995: 23 April).
constexpr std::array<int32_t, 201> kPaschaGregorian1900 = {
    /* 1900 */ 422, 414, 427, 419, 410, 430, 415, 505, 426, 411,
    /* 1910 */ 501, 423, 407, 427, 419, 404, 423, 415, 505, 420,
    /* 1920 */ 411, 501, 416, 408, 427, 419, 502, 424, 415, 505,
    /* 1930 */ 420, 412, 501, 416, 408, 428, 412, 502, 424, 409,
    /* 1940 */ 428, 420, 405, 425, 416, 506, 421, 413, 502, 424,
    /* 1950 */ 409, 429, 420, 405, 425, 417, 506, 421, 413, 503,
    /* 1960 */ 417, 409, 429, 414, 503, 425, 410, 430, 421, 413,
    /* 1970 */ 426, 418, 409, 429, 414, 504, 425, 410, 430, 422,
    /* 1980 */ 406, 426, 418, 508, 422, 414, 504, 419, 410, 430,
    /* 1990 */ 415, 407, 426, 418, 501, 423, 414, 427, 419, 411,
    /* 2000 */ 430, 415, 505, 427, 411, 501, 423, 408, 427, 419,
    /* 2010 */ 404, 424, 415, 505, 420, 412, 501, 416, 408, 428,
    /* 2020 */ 419, 502, 424, 416, 505, 420, 412, 502, 416, 408,
    /* 2030 */ 428, 413, 502, 424, 409, 429, 420, 405, 425, 417,
    /* 2040 */ 506, 421, 413, 503, 424, 409, 429, 421, 405, 425,
    /* 2050 */ 417, 507, 421, 413, 503, 418, 409, 429, 414, 504,
    /* 2060 */ 425, 410, 430, 422, 413, 426, 418, 410, 429, 414,
    /* 2070 */ 504, 419, 410, 430, 422, 407, 426, 418, 508, 423,
    /* 2080 */ 414, 504, 419, 411, 430, 415, 407, 427, 418, 501,
    /* 2090 */ 423, 408, 427, 419, 411, 424, 415, 505, 427, 412,
    /* 2100 */ 502,
};

TEST(Pascha, PublishedGregorianDates1900To2100) {
  for (int32_t y = 1900; y <= 2100; ++y) {
    const int32_t md = kPaschaGregorian1900[static_cast<std::size_t>(y - 1900)];
    EXPECT_EQ(orth::Pascha(y), GregorianDay(md % 100, md / 100, y))
        << y << ": got " << DayLabel(orth::Pascha(y));
  }
}

// Worked examples: Julian date and, where given, Gregorian date.
TEST(Pascha, KnownDays) {
  struct Case {
    int32_t year;
    int32_t julianMonthDay;
    int32_t gregorianMonthDay;  // 0: not given
  };
  constexpr Case kCases[] = {
      {1900, 409, 422},
      {2000, 417, 430},
      {2023, 403, 416},
      {2024, 422, 505},
      {2025, 407, 420},
      // The Astronomical Society of South Australia's Easter Dating Method.
      {887, 416, 0},
      {1994, 418, 501},
      {1995, 410, 423},
      {2870, 401, 420},
  };
  for (const Case& c : kCases) {
    const DayNumber n = orth::Pascha(c.year);
    EXPECT_EQ(n, JulianDay(c.julianMonthDay % 100, c.julianMonthDay / 100, c.year)) << c.year;
    if (c.gregorianMonthDay != 0) {
      EXPECT_EQ(n, GregorianDay(c.gregorianMonthDay % 100, c.gregorianMonthDay / 100, c.year)) << c.year;
    }
  }
}

// The nineteen Julian Paschal full moons by Golden Number (year mod 19 + 1),
// month·100 + day, as the Astronomical Society of South Australia tabulates
// them for the Orthodox method; Pascha is the Sunday after. An independent
// way to the same day, checked over every year.
constexpr std::array<int32_t, 19> kPaschalFullMoons = {
    405, 325, 413, 402, 322, 410, 330, 418, 407, 327, 415, 404, 324, 412, 401, 321, 409, 329, 417,
};

TEST(Pascha, SundayAfterTheTabulatedFullMoonEveryYear) {
  for (int32_t y = orth::kFirstYear; y <= orth::kLastYear; ++y) {
    const int32_t moon = kPaschalFullMoons[static_cast<std::size_t>(y % 19)];
    const DayNumber full = JulianDay(moon % 100, moon / 100, y);
    const DayNumber sunday = full + 8 - WeekdayOf(full);
    const DayNumber n = orth::Pascha(y);
    ASSERT_EQ(n, sunday) << y << ": " << DayLabel(n);
    ASSERT_EQ(WeekdayOf(n), kSunday) << y;
    const TCalJul cal(n, jul::kStyleJanuary);
    ASSERT_EQ(cal.year, y);
    ASSERT_GE(cal.month * 100 + cal.day, 322) << y;
    ASSERT_LE(cal.month * 100 + cal.day, 425) << y;
  }
}

// Montes: from 1900 to 2099 Eastern Easter falls on the Western date in 57
// years, one week after it in 91 (45.5 %), four weeks in 9 (4.5 %) and
// five weeks in 43 (21.5 %).
TEST(Pascha, WeeksAfterWesternEaster1900To2099) {
  std::map<int32_t, int32_t> years;
  for (int32_t y = 1900; y <= 2099; ++y) {
    const ecc::Easter e = ecc::GregorianEaster(y);
    const DayNumber western =
        GregorianDay(ecc::EasterDayOfMonth(e.marchDay), ecc::EasterMonth(e.marchDay), y);
    const int32_t days = orth::Pascha(y) - western;
    ASSERT_EQ(days % 7, 0) << y;
    ++years[days / 7];
  }
  EXPECT_EQ(years, (std::map<int32_t, int32_t>{{0, 57}, {1, 91}, {4, 9}, {5, 43}}));
}

// Montes's latest Gregorian days of Pascha, 1900–2100.
TEST(Pascha, LatestDays1900To2100) {
  std::map<int32_t, std::vector<int32_t>> years;
  for (int32_t y = 1900; y <= 2100; ++y) {
    const TCalGreg g(orth::Pascha(y));
    if (g.month == 5 && g.day >= 5) years[g.day].push_back(y);
  }
  EXPECT_EQ(years, (std::map<int32_t, std::vector<int32_t>>{
                       {5, {1907, 1918, 1929, 2002, 2013, 2024, 2097}},
                       {6, {1945, 1956, 2040}},
                       {7, {2051}},
                       {8, {1983, 2078}},
                   }));
}

// The parish calendar of Precupeţii Vechi, Bucharest, 2004–2013, in the
// Gregorian calendar, month·100 + day. Its Clean Monday ("Beginning of Great
// Lent") of 2010 is printed 15 March, a slip for 15 February: Cheesefare
// Sunday that year is 14 February.
TEST(Feasts, ParishCalendar2004To2013) {
  struct Row {
    FeastId id;
    std::array<int32_t, 10> days;
  };
  constexpr Row kRows[] = {
      {FeastId::kMeatfareSunday, {215, 306, 226, 211, 302, 222, 207, 227, 219, 310}},
      {FeastId::kCheesefareSunday, {222, 313, 305, 218, 309, 301, 214, 306, 226, 317}},
      {FeastId::kCleanMonday, {223, 314, 306, 219, 310, 302, 215, 307, 227, 318}},
      {FeastId::kPalmSunday, {404, 424, 416, 401, 420, 412, 328, 417, 408, 428}},
      {FeastId::kPascha, {411, 501, 423, 408, 427, 419, 404, 424, 415, 505}},
      {FeastId::kAscension, {520, 609, 601, 517, 605, 528, 513, 602, 524, 613}},
      {FeastId::kPentecost, {530, 619, 611, 527, 615, 607, 523, 612, 603, 623}},
  };
  for (const Row& row : kRows) {
    for (int32_t i = 0; i < 10; ++i) {
      const int32_t y = 2004 + i;
      const int32_t md = row.days[static_cast<std::size_t>(i)];
      const orth::TFeast f = orth::Feast(row.id, y);
      EXPECT_EQ(f.day, GregorianDay(md % 100, md / 100, y)) << f.name << " " << y << ": " << DayLabel(f.day);
    }
  }
}

// Days after Pascha and the weekday, written out here rather than read
// from the rules, over every year.
TEST(Feasts, MovableFeastsFromPascha) {
  struct Case {
    FeastId id;
    int32_t offset;
    int32_t weekday;
  };
  constexpr Case kCases[] = {
      {FeastId::kMeatfareSunday, -56, kSunday}, {FeastId::kCheesefareSunday, -49, kSunday},
      {FeastId::kCleanMonday, -48, kMonday},    {FeastId::kPalmSunday, -7, kSunday},
      {FeastId::kPascha, 0, kSunday},           {FeastId::kAscension, 39, kThursday},
      {FeastId::kPentecost, 49, kSunday},       {FeastId::kAllSaints, 56, kSunday},
  };
  for (int32_t y = orth::kFirstYear; y <= orth::kLastYear; ++y) {
    const DayNumber pascha = orth::Pascha(y);
    for (const Case& c : kCases) {
      const DayNumber n = orth::Feast(c.id, y).day;
      ASSERT_EQ(n, pascha + c.offset) << orth::FeastName(c.id) << " " << y;
      ASSERT_EQ(WeekdayOf(n), c.weekday) << orth::FeastName(c.id) << " " << y;
      // 25 January to 20 June Julian, in the year of Pascha.
      const TCalJul cal(n, jul::kStyleJanuary);
      ASSERT_EQ(cal.year, y) << orth::FeastName(c.id);
      ASSERT_GE(cal.month * 100 + cal.day, 125) << orth::FeastName(c.id) << " " << y;
      ASSERT_LE(cal.month * 100 + cal.day, 620) << orth::FeastName(c.id) << " " << y;
    }
  }
  // Both ends of that span are reached.
  EXPECT_EQ(JulianMonthDay(orth::Feast(FeastId::kMeatfareSunday, 2010).day), 125);
  EXPECT_EQ(JulianMonthDay(orth::Feast(FeastId::kAllSaints, 2078).day), 620);
}

// Each fixed feast on its Julian date in the Julian year asked, and its
// Gregorian date in 1900 and 2100: from 1 March 1900 Julian (14 March
// Gregorian) the Gregorian date is 13 days on, 12 before; from 1 March 2100
// Julian, 14 days, 13 before. The Nativity of Christ falls in the next
// Gregorian year.
TEST(Feasts, FixedFeastsOnTheirJulianDates) {
  struct Case {
    FeastId id;
    int32_t julianMonthDay;
    int32_t gregorian1900;  // year·10000 + month·100 + day
    int32_t gregorian2100;
  };
  constexpr Case kCases[] = {
      {FeastId::kTheophany, 106, 19000118, 21000119},
      {FeastId::kMeetingOfTheLord, 202, 19000214, 21000215},
      {FeastId::kAnnunciation, 325, 19000407, 21000408},
      {FeastId::kTransfiguration, 806, 19000819, 21000820},
      {FeastId::kDormition, 815, 19000828, 21000829},
      {FeastId::kNativityOfTheotokos, 908, 19000921, 21000922},
      {FeastId::kExaltationOfTheCross, 914, 19000927, 21000928},
      {FeastId::kEntryOfTheotokos, 1121, 19001204, 21001205},
      {FeastId::kNativityOfChrist, 1225, 19010107, 21010108},
  };
  const auto gregorian = [](int32_t ymd) { return GregorianDay(ymd % 100, ymd / 100 % 100, ymd / 10000); };
  for (const Case& c : kCases) {
    const char* name = orth::FeastName(c.id);
    EXPECT_EQ(orth::Feast(c.id, 1900).day, gregorian(c.gregorian1900)) << name;
    EXPECT_EQ(orth::Feast(c.id, 2100).day, gregorian(c.gregorian2100)) << name;
    for (int32_t y = orth::kFirstYear; y <= orth::kLastYear; ++y) {
      const TCalJul cal(orth::Feast(c.id, y).day, jul::kStyleJanuary);
      ASSERT_EQ(cal.year, y) << name;
      ASSERT_EQ(cal.month * 100 + cal.day, c.julianMonthDay) << name << " " << y;
    }
  }
}

// A feast belongs to the Julian year it is dated in.
TEST(Feasts, TheYearIsTheJulianYearOfTheFeast) {
  EXPECT_EQ(orth::Feast(FeastId::kNativityOfChrist, 2024).day, GregorianDay(7, 1, 2025));
  EXPECT_EQ(orth::Feast(FeastId::kNativityOfChrist, 2023).day, GregorianDay(7, 1, 2024));
  EXPECT_EQ(orth::Feast(FeastId::kTheophany, 2024).day, GregorianDay(19, 1, 2024));
  EXPECT_EQ(orth::Feast(FeastId::kTheophany, 2025).day, GregorianDay(19, 1, 2025));
}

// The list of a year: these names, in this order, each the feast of its id.
TEST(Feasts, ListOfAYear) {
  constexpr std::array<const char*, orth::kFeastCount> kNames = {
      "Meatfare Sunday",
      "Cheesefare Sunday",
      "Clean Monday",
      "Palm Sunday",
      "Pascha (Easter Day)",
      "Ascension",
      "Pentecost",
      "Sunday of All Saints",
      "Theophany (Epiphany)",
      "Meeting of the Lord (Candlemas)",
      "Annunciation",
      "Transfiguration",
      "Dormition of the Theotokos",
      "Nativity of the Theotokos",
      "Exaltation of the Cross",
      "Entry of the Theotokos into the Temple",
      "Nativity of Christ (Christmas)",
  };
  for (int32_t y : {orth::kFirstYear, 1582, 1900, 2024, 2100, orth::kLastYear, 0, INT32_MIN, INT32_MAX}) {
    const std::array<orth::TFeast, orth::kFeastCount> all = orth::Feasts(y);
    for (std::size_t i = 0; i < orth::kFeastCount; ++i) {
      const auto id = static_cast<FeastId>(i);
      EXPECT_STREQ(all[i].name, kNames[i]) << i;
      EXPECT_STREQ(orth::FeastName(id), kNames[i]);
      EXPECT_EQ(all[i].day, orth::Feast(id, y).day) << kNames[i] << " " << y;
      EXPECT_STREQ(orth::Feast(id, y).name, kNames[i]);
    }
  }
}

TEST(Feasts, YearsAtBothEnds) {
  EXPECT_EQ(orth::kFirstYear, 325);
  EXPECT_EQ(orth::kLastYear, 9999);
  for (int32_t y : {orth::kFirstYear, orth::kLastYear}) {
    EXPECT_NE(orth::Pascha(y), 0);
    for (const orth::TFeast& f : orth::Feasts(y)) EXPECT_GT(f.day, 0) << f.name << " " << y;
  }
  // The last feast of all is the Nativity of 9999, 25 December Julian.
  EXPECT_EQ(orth::Feast(FeastId::kNativityOfChrist, 9999).day, JulianDay(25, 12, 9999));
  EXPECT_EQ(orth::Feast(FeastId::kTheophany, 325).day, JulianDay(6, 1, 325));
  for (int32_t y : {orth::kFirstYear - 1, orth::kLastYear + 1, 0, -1, -325, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(orth::Pascha(y), 0) << y;
    for (const orth::TFeast& f : orth::Feasts(y)) {
      EXPECT_EQ(f.day, 0) << f.name << " " << y;
      EXPECT_NE(f.name, nullptr);
    }
    for (std::size_t i = 0; i < orth::kFeastCount; ++i)
      EXPECT_EQ(orth::Feast(static_cast<FeastId>(i), y).day, 0);
  }
  // An id from a stray number names nothing.
  for (int i : {17, 18, 255}) {
    const auto id = static_cast<FeastId>(i);
    EXPECT_EQ(orth::FeastName(id), nullptr) << i;
    const orth::TFeast f = orth::Feast(id, 2024);
    EXPECT_EQ(f.name, nullptr) << i;
    EXPECT_EQ(f.day, 0) << i;
  }
}

TEST(FindFeast, OwnNamesAndAliases) {
  for (const orth::FeastRule& rule : orth::kFeastRules) {
    EXPECT_EQ(orth::FindFeast(rule.name), rule.id) << rule.name;
  }
  for (const orth::FeastAlias& alias : orth::kFeastAliases) {
    EXPECT_EQ(orth::FindFeast(alias.name), alias.id) << alias.name;
  }
}

// Case, blanks, stops and brackets aside.
TEST(FindFeast, LooseSpelling) {
  struct Case {
    const char* name;
    FeastId id;
  };
  constexpr Case kCases[] = {
      {"PASCHA", FeastId::kPascha},
      {"  pascha  ", FeastId::kPascha},
      {"Pascha (Easter Day", FeastId::kPascha},
      {"pascha easter day", FeastId::kPascha},
      {"easter\tday", FeastId::kPascha},
      {"Whit Sunday", FeastId::kPentecost},
      {"whitsunday", FeastId::kPentecost},
      {"Sunday:Whit Sunday", FeastId::kPentecost},
      {"Palm-Sunday", FeastId::kPalmSunday},
      {"sunday: palm sunday", FeastId::kPalmSunday},
      {"NATIVITY  OF THE  THEOTOKOS", FeastId::kNativityOfTheotokos},
      {"Virgin Mary, Nativity of ", FeastId::kNativityOfTheotokos},
      {"Lady-Day", FeastId::kAnnunciation},
      {"Holy Cross Day.", FeastId::kExaltationOfTheCross},
      {"theophany", FeastId::kTheophany},
      {"Theophany (Epiphany)", FeastId::kTheophany},
      {"Entry of the Theotokos into the Temple", FeastId::kEntryOfTheotokos},
      {"entry into jerusalem", FeastId::kPalmSunday},
      {"All Saints' Day", FeastId::kAllSaints},
      {"christmas", FeastId::kNativityOfChrist},
      {"Meeting of the Lord", FeastId::kMeetingOfTheLord},
  };
  for (const Case& c : kCases) EXPECT_EQ(orth::FindFeast(c.name), c.id) << c.name;
}

// The English church's names for the same feasts, as `vardex festivals`
// lists them: each is in that list, and each finds its Orthodox feast.
TEST(FindFeast, EnglishChurchNames) {
  struct Case {
    const char* name;
    FeastId id;
  };
  constexpr Case kCases[] = {
      {"Easter Day", FeastId::kPascha},
      {"Sunday: Palm Sunday", FeastId::kPalmSunday},
      {"Ascension Day", FeastId::kAscension},
      {"Sunday: Whit Sunday", FeastId::kPentecost},
      {"All Saints Day", FeastId::kAllSaints},
      {"Hallowmas", FeastId::kAllSaints},
      {"Epiphany", FeastId::kTheophany},
      {"Candlemas", FeastId::kMeetingOfTheLord},
      {"Purification", FeastId::kMeetingOfTheLord},
      {"Annunciation", FeastId::kAnnunciation},
      {"Lady Day", FeastId::kAnnunciation},
      {"Transfiguration", FeastId::kTransfiguration},
      {"Virgin Mary, Nativity of", FeastId::kNativityOfTheotokos},
      {"Holy Cross Day", FeastId::kExaltationOfTheCross},
      {"Crouchmas", FeastId::kExaltationOfTheCross},
      {"Christmas Day", FeastId::kNativityOfChrist},
  };
  TCalJG cal;
  cal.SetDate(1, 1, 2024, 0, 0, 0);
  TCEvJG events(cal, 1);
  const std::vector<std::string> english = events.FestivalNames();
  ASSERT_FALSE(english.empty());
  for (const Case& c : kCases) {
    EXPECT_GE(ecc::FindFestival(english, c.name), 0) << c.name << " is not in the English list";
    EXPECT_EQ(orth::FindFeast(c.name), c.id) << c.name;
  }
}

TEST(FindFeast, UnknownNamesFindNothing) {
  const std::string huge(1 << 20, 'a');
  const std::string noughts(4, '\0');
  const char* const kNames[] = {
      "",
      " ",
      "...",
      "Trinity",
      "Sunday: Trinity",
      "Trinity Sunday",
      "Sexagesima",
      "Quinquegesima",
      "Shrove Tuesday",
      "Ash Wednesday",
      "Good Friday",
      "Christmas Eve",
      "Twelfth Night",
      "Nativity",
      "Entry",
      "Meeting",
      "Easte",
      "Easter Dayy",
      "Pascha 2024",
      "St. Pascha",
      "Théophany",
      "Sunday",
      "Michaelmas",
  };
  for (const char* name : kNames) EXPECT_EQ(orth::FindFeast(name), std::nullopt) << name;
  EXPECT_EQ(orth::FindFeast(huge), std::nullopt);
  EXPECT_EQ(orth::FindFeast(noughts), std::nullopt);
  EXPECT_EQ(orth::FindFeast(std::string_view()), std::nullopt);
}

}  // namespace
}  // namespace vardex
