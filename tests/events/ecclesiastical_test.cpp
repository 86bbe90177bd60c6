/*
 * Tests the ecclesiastical calendar code in two layers: the pure Easter, golden-number, epact and
 * dominical-letter functions are checked year by year against reference formulas written here, and
 * the event generators TCEvGreg, TCEvJul and TCEvJG are checked on the texts they give for single
 * days, whole years and festival lists. Reference Easter dates become day numbers through a
 * separate calendar object. A shared helper then walks every day of a year and splits each day
 * text at "; " to compare it with the feast table, the Sunday sequence and the Ember and Rogation
 * weeks. Many tests also assert that a generator leaves its calendar on the same day number, and
 * that extreme years, indexes and day numbers give defined results.
 */
#include "events/ecclesiastical.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/julian.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

// Remainder that is not negative for positive b, unlike %, which keeps the sign of a; e.g.
// FloorMod(-7, 30) is 23 where -7 % 30 is -7.
int64_t FloorMod(int64_t a, int64_t b) { return ((a % b) + b) % b; }

// The defaulted == compares all three fields, so Julian comparisons put 0 in epact on both sides
// to compare only the date.
struct MonthDay {
  int32_t month;
  int32_t day;
  int32_t epact;
  bool operator==(const MonthDay&) const = default;
};

// Gregorian Easter after Knuth (The Art of Computer Programming, 1.3.2,
// exercise 14), with its own corrections for the sun and the moon.
MonthDay KnuthEaster(int64_t y) {
  // Traced for 2024: G = 11, C = 21, X = 3, Z = 1, D = 2517, epact = 139 mod 30 = 19; N = 44 - 19
  // = 25, then 25 + 7 - (2542 mod 7 = 1) = 31, so Easter is 31 March, as EvGreg.Year2024 expects.
  const int64_t G = y % 19 + 1;
  const int64_t C = y / 100 + 1;
  const int64_t X = 3 * C / 4 - 12;
  const int64_t Z = (8 * C + 5) / 25 - 5;
  const int64_t D = 5 * y / 4 - X - 10;
  const int64_t epact = FloorMod(11 * G + 20 + Z - X, 30);
  int64_t E = epact;
  // Raising E by one makes N = 44 - E one day earlier, so the paschal full moon moves back a day
  // in these two cases.
  if ((E == 25 && G > 11) || E == 24) ++E;
  int64_t N = 44 - E;
  // N counts days from 1 March onward as March days; below 21 it lies before 21 March, so it moves
  // on by a 30-day lunation.
  if (N < 21) N += 30;
  // 7 - FloorMod(...) is 1 to 7, so N moves to the Sunday strictly after the full moon, never onto
  // it.
  N = N + 7 - FloorMod(D + N, 7);
  // March days past 31 are April dates: N = 32 gives 1 April.
  if (N > 31) return {4, static_cast<int32_t>(N - 31), static_cast<int32_t>(epact)};
  return {3, static_cast<int32_t>(N), static_cast<int32_t>(epact)};
}

// Julian Easter after Meeus (Astronomical Algorithms, chapter 8).
MonthDay MeeusJulianEaster(int64_t y) {
  // Traced for 1752: a = 0, b = 2, c = 4, d = 91 % 30 = 1, e = 41 % 7 = 6, and 121 gives month 121
  // / 31 = 3, day 121 % 31 + 1 = 29, i.e. 29 March.
  const int64_t a = y % 4, b = y % 7, c = y % 19;
  const int64_t d = (19 * c + 15) % 30;
  // The +34 outweighs -d, since d is at most 29, so for non-negative years the left operand stays
  // positive and e lands in 0..6.
  const int64_t e = (2 * a + 4 * b - d + 34) % 7;
  return {static_cast<int32_t>((d + e + 114) / 31), static_cast<int32_t>((d + e + 114) % 31 + 1), 0};
}

// Converts the library's Easter, held as a day counted from March, to the reference form;
// withEpact false zeroes the epact for the Julian reference, which gives none.
MonthDay Of(const ecc::Easter& e, bool withEpact) {
  return {ecc::EasterMonth(e.marchDay), ecc::EasterDayOfMonth(e.marchDay), withEpact ? e.epact : 0};
}

// ASSERT stops at the first mismatching year, and << y names that year in the failure message.
TEST(Easter, GregorianRuleAgreesWithKnuthForEveryYear) {
  for (int32_t y = ecc::kFirstGregorianYear; y <= ecc::kLastYear; ++y) {
    const ecc::Easter e = ecc::GregorianEaster(y);
    ASSERT_EQ(Of(e, true), KnuthEaster(y)) << y;
    ASSERT_EQ(e.goldenNumber, y % 19 + 1) << y;
  }
}

TEST(Easter, JulianRuleAgreesWithMeeusForEveryYear) {
  for (int32_t y = ecc::kFirstJulianYear; y <= ecc::kLastYear; ++y) {
    const ecc::Easter e = ecc::JulianEaster(y);
    ASSERT_EQ(Of(e, false), MeeusJulianEaster(y)) << y;
    ASSERT_EQ(e.goldenNumber, y % 19 + 1) << y;
    // The Julian epact cannot be compared with the reference, which yields 0, so only its range
    // 0..29 is checked.
    ASSERT_GE(e.epact, 0) << y;
    ASSERT_LE(e.epact, 29) << y;
  }
}

// The letter of the Sundays from March on: 1 January is A, and the letters
// run on through a common year.
template <typename Cal>
int32_t SundayLetterFromMarch(int32_t year) {
  Cal cal;
  cal.SetDate(1, 3, year, 1, 0, 0);
  // Days from 1 March to the next Sunday, 0 when 1 March is itself a Sunday; DayOfWeek gives 1 for
  // Sunday, so (8 - 1) % 7 = 0 and a Saturday's 7 gives 1.
  const int32_t toSunday = (8 - cal.DayOfWeek()) % 7;
  // 1 March is day 59 of a common year counted from 0, so the letter index (0 for A) is (59 +
  // toSunday) mod 7; in 2024 1 March is a Friday, toSunday is 2 and 61 mod 7 = 5 gives F.
  return (59 + toSunday) % 7;
}

TEST(Easter, DominicalNumbersNameTheSundays) {
  // Both the Gregorian and the Julian dominical functions are checked against an actual calendar
  // for every year from 1 to 10000.
  for (int32_t y = 1; y <= 10000; ++y) {
    ASSERT_EQ(ecc::GregorianDominical(y), SundayLetterFromMarch<TCalGreg>(y)) << y;
    ASSERT_EQ(ecc::JulianDominical(y), SundayLetterFromMarch<TCalJul>(y)) << y;
  }
}

TEST(Easter, EveryEasterDayIsASunday) {
  TCalGreg g(5113122);
  TCEvGreg greg(g, 0);
  TCalJul j(5113122, 1);
  TCEvJul jul(j, 1);
  // Every seventh year is sampled; the weekday is taken from the day number that EasterDay
  // returns.
  for (int32_t y = ecc::kFirstGregorianYear; y <= 9999; y += 7) {
    greg.FestivalDay(0, y);  // moves the generator to year y
    ASSERT_EQ(WeekdayOf(greg.EasterDay()), 1) << y;
  }
  for (int32_t y = ecc::kFirstJulianYear; y <= 9999; y += 7) {
    jul.FestivalDay(0, y);
    ASSERT_EQ(WeekdayOf(jul.EasterDay()), 1) << y;
  }
}

TEST(Easter, PureFunctionsTakeAnyYear) {
  // The pure functions take the extreme years without overflow; for negative years y % 19 + 1
  // keeps C++'s sign, so the golden number can be as low as -18 + 1 = -17.
  for (int32_t y : {INT32_MIN, -1, 0, INT32_MAX}) {
    const ecc::Easter g = ecc::GregorianEaster(y);
    const ecc::Easter j = ecc::JulianEaster(y);
    EXPECT_GE(g.epact, 0) << y;
    EXPECT_LE(g.epact, 29) << y;
    EXPECT_FALSE(ecc::DominicalLetterText(ecc::JulianDominical(y), ecc::GregorianDominical(y), true).empty());
    EXPECT_GE(j.goldenNumber, -17) << y;  // whatever it is, it is computed without overflow
  }
}

// The numbers name letters from 0 for A to 6 for G; with the leap flag the following letter is
// written first, wrapping from G to A, as (6, 6, true) gives A G, and a second number differing
// from the first adds its letter once.
TEST(DominicalLetters, Texts) {
  EXPECT_EQ(ecc::DominicalLetterText(5, 5, true), "Dominical Letters G F");
  EXPECT_EQ(ecc::DominicalLetterText(0, 0, false), "Dominical Letter A");
  EXPECT_EQ(ecc::DominicalLetterText(3, 0, true), "Dominical Letters E D A");
  EXPECT_EQ(ecc::DominicalLetterText(2, 5, false), "Dominical Letters C F");
  EXPECT_EQ(ecc::DominicalLetterText(6, 6, true), "Dominical Letters A G");
}

// The 2024 values follow the trace in KnuthEaster; YearEvents(true) appends a second line with the
// letters, golden number and epact.
TEST(EvGreg, Year2024) {
  TCalGreg g;
  g.SetDate(15, 8, 2024, 0, 0, 0);
  TCEvGreg ev(g, 0);
  EXPECT_EQ(ev.GoldenNumber(), 11);
  EXPECT_EQ(ev.Epact(), 19);
  EXPECT_EQ(ev.EasterDayOfMonth(), 31);
  EXPECT_EQ(ev.EasterMonth(), 3);
  EXPECT_EQ(ev.DominicalLetters(), "Dominical Letters G F");
  EXPECT_EQ(ev.YearEvents(false), "Easter Sunday: 31 March");
  EXPECT_EQ(ev.YearEvents(true),
            "Easter Sunday: 31 March\nDominical Letters G F, Golden Number 11, Epact 19");
  EXPECT_TRUE(ev.HasEvents());
}

TEST(EvGreg, DayTexts) {
  struct Case {
    int32_t day, month, year;
    const char* text;
  };
  const Case cases[] = {
      {25, 3, 2018, "Palm Sunday; Annunciation; Lady Day"},  // Easter on 1 April
      {1, 4, 2018, "Easter Day"},
      {7, 1, 2018, "Epiphany 1"},               // 6 January a Saturday
      {6, 1, 2019, "Epiphany; Twelfth Night"},  // 6 January a Sunday: not yet named
      {13, 1, 2019, "Epiphany 1; St. Hilary"},
      {24, 6, 2024, "Nativity of  John the Baptist"},
      {29, 8, 2024, "Beheading of  John the Baptist"},
      {8, 12, 2024, "Advent 2; Conception of  Virgin Mary"},
      {2, 7, 2024, "Visitation of Virgin Mary"},
      {25, 1, 2024, "Conversion of St. Paul"},
      {28, 10, 2024, "St. Simon; St. Jude"},
      {31, 12, 2024, "St. Silvester; Hogmanay"},
      {14, 9, 2024, "Crouchmas; Holy Cross Day"},
      {18, 9, 2024, "Ember Day"},  // the Wednesday after 14 September
      {20, 9, 2024, "Ember Day"},
      {21, 9, 2024, "St. Matthew, Apostle; Ember Day"},
      {13, 2, 2024, "Shrove Tuesday"},
      {14, 2, 2024, "St. Valentine; Ash Wednesday"},  // fixed feasts come before movable ones
      {21, 2, 2024, "Ember Day"},                     // after the first Sunday in Lent, 18 February
      {6, 5, 2024, "St. John at the Latin Gate; Rogation Day"},
      {9, 5, 2024, "Ascension Day"},
      {26, 5, 2024, "Trinity; St. Augustine"},
      {16, 6, 2024, "Trinity  3"},
      {1, 12, 2024, "Advent 1"},
      {22, 12, 2024, "Advent 4"},
      {29, 12, 2024, ""},
      {10, 3, 2024, "Mothering Sunday"},
      {20, 12, 2024, "Ember Day"},
  };
  // A fresh calendar and generator per case keeps one case's year state out of the next.
  for (const Case& c : cases) {
    TCalGreg g;
    g.SetDate(c.day, c.month, c.year, 0, 0, 0);
    TCEvGreg ev(g, 0);
    EXPECT_EQ(ev.DayEvents(), c.text) << c.day << "/" << c.month << "/" << c.year;
  }
}

// The Sunday names of a year in order, as the seasons give them.
std::vector<std::string> ExpectedSundays(int32_t epiphanySundays, int32_t trinitySundays) {
  // Builds the full sequence from the season counts; only the Epiphany and Trinity runs vary in
  // length, and Advent always has four.
  std::vector<std::string> out;
  for (int32_t k = 1; k <= epiphanySundays; ++k) out.push_back("Epiphany " + std::to_string(k));
  for (const char* s :
       {"Septuagesima", "Sexagesima", "Quinquegesima", "Lent 1", "Lent 2", "Lent 3", "Mothering Sunday",
        "Passion Sunday", "Palm Sunday", "Easter 1", "Easter 2", "Easter 3", "Easter 4", "Rogation Sunday",
        "Ascension Sunday", "Whit Sunday", "Trinity"}) {
    out.push_back(s);
  }
  // %2d pads one digit with a space, giving "Trinity  3" with two spaces, the form used in the day
  // texts and the festival list.
  for (int32_t k = 1; k <= trinitySundays; ++k) out.push_back(Format("Trinity %2d", k));
  for (int32_t k = 1; k <= 4; ++k) out.push_back("Advent " + std::to_string(k));
  return out;
}

// Always returns at least one part: an empty text yields one empty part, and a text without "; "
// yields itself.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t semi = text.find("; ", start);
    // When semi is npos, semi - start wraps to a huge count, which substr clamps to the rest of
    // the text.
    parts.push_back(text.substr(start, semi - start));
    if (semi == std::string::npos) break;
    start = semi + 2;
  }
  return parts;
}

// Walks every day of a year in day mode and checks each text against the
// feast table, the Sunday sequence and the Ember and Rogation weeks.
void CheckYearOfDayTexts(TCalBase& cal, TCEvGreg& ev, int32_t year, DayNumber easter) {
  SCOPED_TRACE(year);
  // Feasts expected on each day, in table order, with their day-mode texts.
  std::map<DayNumber, std::vector<std::string>> feasts;
  // A feast with month 0 stands day days from Easter, possibly negative; any other is a fixed date
  // placed in this year through the calendar.
  for (const ecc::Feast& f : ecc::kFeasts) {
    DayNumber n = easter + f.day;
    if (f.month != 0) {
      cal.SetDate(f.day, f.month, year, 1, 0, 0);
      n = cal.dayNumber;
    }
    feasts[n].push_back(*f.prefix ? std::string(f.prefix) + " " + f.name : f.name);
  }
  cal.SetDate(6, 1, year, 1, 0, 0);
  // First Sunday strictly after 6 January: a Sunday gives +7 and a Saturday (7) gives +1; 6
  // January 2018 was a Saturday, so Epiphany 1 is 7 January.
  const DayNumber firstSunday = cal.dayNumber + 8 - cal.DayOfWeek();
  cal.SetDate(25, 12, year, 1, 0, 0);
  const DayNumber christmas = cal.dayNumber;
  // YearStart bounds the walk by the calendar's own year, which matters when a changeover leaves
  // days out of it.
  const DayNumber first = cal.YearStart(year, 0);
  const DayNumber last = cal.YearStart(year + 1, 0) - 1;
  std::vector<std::string> sundays;
  int32_t ember = 0;
  int32_t rogation = 0;
  int32_t epiphanySundays = 0;
  int32_t trinitySundays = 0;
  cal.SetDayNumber(first);
  // The calendar advances with n so that DayEvents reads each day; the next assertion checks that
  // DayEvents left it there.
  for (DayNumber n = first; n <= last; ++n, cal.NextDay()) {
    const std::string text = ev.DayEvents();
    ASSERT_EQ(cal.dayNumber, n) << "the generator moved the calendar";
    // operator[] inserts an empty list for featureless days, so want is empty rather than missing.
    const std::vector<std::string>& want = feasts[n];
    if (text.empty()) {
      ASSERT_TRUE(want.empty()) << DayLabel(n);
      continue;
    }
    std::vector<std::string> parts = Split(text);
    for (const std::string& p : parts) ASSERT_FALSE(p.empty()) << DayLabel(n) << ": " << text;
    std::size_t i = 0;
    // Between the first Sunday after Epiphany and Christmas, every Sunday but Easter must lead
    // with its Sunday name, which goes into the sequence check.
    if (cal.DayOfWeek() == 1 && n != easter && n >= firstSunday && n < christmas) {
      sundays.push_back(parts[0]);
      // The trailing space counts only numbered Sundays, so the plain "Trinity" Sunday is not
      // counted among the Trinity Sundays.
      if (parts[0].rfind("Epiphany ", 0) == 0) ++epiphanySundays;
      if (parts[0].rfind("Trinity ", 0) == 0) ++trinitySundays;
      i = 1;
    }
    // Table feasts must follow directly, in table order, after any Sunday name.
    for (const std::string& f : want) {
      ASSERT_LT(i, parts.size()) << DayLabel(n) << ": " << text;
      ASSERT_EQ(parts[i++], f) << DayLabel(n) << ": " << text;
    }
    // At most one extra part may remain: an Ember Day on a Wednesday, Friday or Saturday, or a
    // Rogation Day 36 to 38 days after Easter, the three days before Ascension at Easter + 39.
    if (i < parts.size()) {
      ASSERT_EQ(i + 1, parts.size()) << DayLabel(n) << ": " << text;
      if (parts[i] == "Ember Day") {
        ++ember;
        ASSERT_TRUE(cal.DayOfWeek() == 4 || cal.DayOfWeek() == 6 || cal.DayOfWeek() == 7) << DayLabel(n);
      } else {
        ASSERT_EQ(parts[i], "Rogation Day") << DayLabel(n);
        ASSERT_GE(n - easter, 36) << DayLabel(n);
        ASSERT_LE(n - easter, 38) << DayLabel(n);
        ++rogation;
      }
    }
  }
  // Twelve Ember days make four weeks of three; three Rogation days make one week.
  EXPECT_EQ(ember, 12);
  EXPECT_EQ(rogation, 3);
  // The counts come from the texts themselves, so this checks order and form of the Sunday names,
  // not how many Epiphany or Trinity Sundays the year has.
  EXPECT_EQ(sundays, ExpectedSundays(epiphanySundays, trinitySundays));
  EXPECT_GE(epiphanySundays, 1);
}

TEST(EvGreg, AYearOfDayTextsGregorian) {
  for (int32_t year : {2024, 2025, 2038, 1600, 1943}) {
    TCalGreg g;
    g.SetDate(1, 1, year, 0, 0, 0);
    TCEvGreg ev(g, 0);
    // Easter comes from the reference and is turned into a day number on a separate calendar,
    // leaving g at 1 January for the walk.
    const MonthDay e = KnuthEaster(year);
    TCalGreg t;
    t.SetDate(e.day, e.month, year, 0, 0, 0);
    CheckYearOfDayTexts(g, ev, year, t.dayNumber);
  }
}

TEST(EvGreg, AYearOfDayTextsJulian) {
  for (int32_t year : {1066, 1700, 1584, 325}) {
    TCalJul j;
    j.SetDate(1, 1, year, 1, 0, 0);
    TCEvJul ev(j, 0);
    const MonthDay e = MeeusJulianEaster(year);
    TCalJul t;
    t.SetDate(e.day, e.month, year, 1, 0, 0);
    CheckYearOfDayTexts(j, ev, year, t.dayNumber);
  }
}

TEST(EvJG, Year1752) {
  TCalJG cal;
  cal.SetDate(1, 1, 1752, 1, 0, 0);
  TCEvJG ev(cal, 0);
  // 1752 is walked whole under TCEvJG, so the day texts must also skip the days the changeover
  // removes.
  EXPECT_EQ(ev.DominicalLetters(), "Dominical Letters E D A");
  // Julian rules: Easter 29 March 1752 (Old Style).
  const MonthDay e = MeeusJulianEaster(1752);
  EXPECT_EQ((MonthDay{ev.EasterMonth(), ev.EasterDayOfMonth(), 0}), e);
  TCalJul t;
  t.SetDate(e.day, e.month, 1752, 1, 0, 0);
  CheckYearOfDayTexts(cal, ev, 1752, t.dayNumber);

  // Around the changeover: the Julian dates 3..13 September fall after it.
  struct Case {
    DayNumber n;
    const char* text;
  };
  // The cases are day numbers counted from the changeover; the Old Style dates named in the
  // comments sit just before it.
  const DayNumber changeover = hist::kEnglishChangeover;  // Thursday 14 September
  const Case cases[] = {
      {changeover - 2, "St. Giles"},  // Tuesday 1 September (Old Style)
      {changeover - 1, ""},
      {changeover, "Crouchmas; Holy Cross Day"},
      {changeover + 3, "Trinity 15; St. Lambert"},
      {changeover + 4, "St. Evertius"},  // Julian 7 September
      {changeover + 5, "Nativity of  Virgin Mary"},
      {changeover + 6, "Ember Day"},  // the Wednesday after 14 September
  };
  for (const Case& c : cases) {
    cal.SetDayNumber(c.n);
    EXPECT_EQ(ev.DayEvents(), c.text) << DayLabel(c.n);
  }
}

TEST(EvJG, RulesFollowTheChangeover) {
  TCalJG cal;
  cal.SetDate(1, 1, 1000, 1, 0, 0);
  TCEvJG ev(cal, 1);
  // The combined generator must use Julian rules through 1752 and Gregorian rules from 1753 on;
  // the epact is zeroed on both sides, so only dates are compared.
  for (int32_t y = ecc::kFirstJulianYear; y <= 2100; ++y) {
    ev.FestivalDay(0, y);
    const MonthDay want = y <= 1752 ? MeeusJulianEaster(y) : KnuthEaster(y);
    ASSERT_EQ((MonthDay{ev.EasterMonth(), ev.EasterDayOfMonth(), 0}), (MonthDay{want.month, want.day, 0}))
        << y;
  }
  ev.FestivalDay(0, 1753);
  // Both neighbouring years are common, so each gets a single letter.
  EXPECT_EQ(ev.DominicalLetters(), "Dominical Letter G");
  ev.FestivalDay(0, 1751);
  EXPECT_EQ(ev.DominicalLetters(), "Dominical Letter F");
}

// List names put a prefix after the name, as "George, St.", and Sunday names after "Sunday: ";
// Ember and Rogation days are left out.
TEST(EvGreg, FestivalListNames) {
  TCalJG cal;
  cal.SetDate(1, 1, 2024, 1, 0, 0);
  TCEvJG ev(cal, 1);
  const std::vector<std::string> names = ev.FestivalNames();
  const std::set<std::string> set(names.begin(), names.end());
  for (const char* name :
       {"George, St.", "Sunday: Trinity  3", "Sunday: Trinity 10", "Virgin Mary, Nativity of ",
        "John the Baptist, Beheading of ", "Paul, Conversion of St.", "Easter Day", "Sunday: Palm Sunday",
        "Sunday: Epiphany 1", "Lady Day", "Jesus, Naming of"}) {
    EXPECT_EQ(set.count(name), 1u) << name;
  }
  for (const std::string& n : names) {
    EXPECT_EQ(n.find("Ember"), std::string::npos) << n;
    EXPECT_EQ(n.find("Rogation Day"), std::string::npos) << n;
  }
  // Name order without regard to case; FestivalName walks the same list.
  for (std::size_t i = 1; i < names.size(); ++i) {
    EXPECT_FALSE(ecc::FestivalNameLess(names[i], names[i - 1])) << names[i - 1] << " / " << names[i];
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(ev.FestivalName(static_cast<int32_t>(i)), names[i]);
  // An index equal to the size or negative gives nullptr rather than a name.
  EXPECT_EQ(ev.FestivalName(static_cast<int32_t>(names.size())), nullptr);
  EXPECT_EQ(ev.FestivalName(-1), nullptr);

  // 2024: Trinity Sunday 26 May, so Trinity 3 is 16 June.
  TCalGreg g;
  g.SetDate(16, 6, 2024, 0, 0, 0);
  EXPECT_EQ(ev.FestivalDay(ecc::FindFestival(names, "Sunday: Trinity  3"), 2024), g.dayNumber);
  g.SetDate(23, 4, 2024, 0, 0, 0);
  // The lower-case query still finds "George, St.", so FindFestival ignores case.
  EXPECT_EQ(ev.FestivalDay(ecc::FindFestival(names, "george, st."), 2024), g.dayNumber);
}

TEST(EvGreg, FestivalListKeepsEqualNamesInArrivalOrder) {
  EXPECT_TRUE(ecc::FestivalNameLess("apple", "Banana"));
  EXPECT_FALSE(ecc::FestivalNameLess("EASTER", "easter"));
  EXPECT_FALSE(ecc::FestivalNameLess("easter", "EASTER"));
  // Two spaces sort before "1" because a space comes before digits in ASCII, which keeps "Trinity
  // 3" ahead of "Trinity 10".
  EXPECT_TRUE(ecc::FestivalNameLess("Trinity  3", "Trinity 10"));
}

// Day-mode text of a festival-list name.
std::string DayFormOf(const std::string& name) {
  // Sunday entries drop their 8-character "Sunday: " lead.
  if (name.rfind("Sunday: ", 0) == 0) return name.substr(8);
  for (const ecc::Feast& f : ecc::kFeasts) {
    // Turns the list form "name, prefix" back into the day-mode form "prefix name".
    if (*f.prefix && name == std::string(f.name) + ", " + f.prefix)
      return std::string(f.prefix) + " " + f.name;
  }
  return name;
}

// Every festival of the list lies on a day whose day-mode text names it.
TEST(EvGreg, FestivalDaysAgreeWithDayTexts) {
  for (int32_t year : {325, 1000, 1751, 1752, 1753, 2024, 2025, 9999}) {
    TCalJG listCal;
    listCal.SetDate(1, 1, 1800, 1, 0, 0);
    TCEvJG list(listCal, 1);
    list.FestivalDay(0, year);
    const std::vector<std::string> names = list.FestivalNames();
    // A list holds 152 to 154 names depending on the year's feasts.
    EXPECT_GE(names.size(), 152u) << year;
    EXPECT_LE(names.size(), 154u) << year;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const DayNumber n = list.FestivalDay(static_cast<int32_t>(i), year);
      // Each festival day must fall in the year asked for and name the festival among its day-text
      // parts.
      TCalJG cal(n);
      ASSERT_EQ(cal.year, year) << names[i];
      TCEvJG day(cal, 0);
      const std::vector<std::string> parts = Split(day.DayEvents());
      EXPECT_NE(std::find(parts.begin(), parts.end(), DayFormOf(names[i])), parts.end())
          << year << " " << names[i] << " on " << DayLabel(n);
    }
    EXPECT_EQ(listCal.dayNumber, TCalJG(listCal.dayNumber).dayNumber);
  }
}

// The lists of different years differ in length; an index from a longer
// year's list must not read past the end of a shorter one.
TEST(EvGreg, FestivalDayNeverReadsOutsideTheList) {
  TCalJG cal;
  cal.SetDate(1, 1, 2000, 1, 0, 0);
  TCEvJG ev(cal, 1);
  std::map<std::size_t, int32_t> yearOfSize;
  // emplace keeps the first year met for each list size, so each size maps to one sample year.
  for (int32_t y = 1700; y <= 1800; ++y) {
    ev.FestivalDay(0, y);
    yearOfSize.emplace(ev.FestivalList().size(), y);
  }
  ASSERT_EQ(yearOfSize.size(), 3u);  // 152 (1752 only), 153 and 154
  EXPECT_EQ(yearOfSize.begin()->first, 152u);
  EXPECT_EQ(yearOfSize.begin()->second, 1752);
  const int32_t longYear = yearOfSize.rbegin()->second;
  const auto longest = static_cast<int32_t>(yearOfSize.rbegin()->first);
  // Building the longest year first leaves its list current when shorter years are then asked
  // about.
  ev.FestivalDay(0, longYear);
  for (const auto& [size, y] : yearOfSize) {
    const DayNumber lastOfYear = ev.FestivalDay(static_cast<int32_t>(size) - 1, y);
    // An index past a shorter year's list gives its last entry, and a negative index gives the
    // first.
    EXPECT_EQ(ev.FestivalDay(longest - 1, y), lastOfYear) << y;
    EXPECT_EQ(ev.FestivalDay(INT32_MAX, y), lastOfYear) << y;
    EXPECT_EQ(ev.FestivalDay(-5, y), ev.FestivalDay(0, y)) << y;
  }
  // A year without festivals gives its first day.
  EXPECT_EQ(ev.FestivalDay(3, 324), cal.YearStart(324, 0));
  // After year 324 the current list is empty, so even index 0 has no name.
  EXPECT_EQ(ev.FestivalName(0), nullptr);
  EXPECT_EQ(ev.FestivalDay(3, ecc::kLastYear + 1), cal.YearStart(ecc::kLastYear + 1, 0));
  for (int32_t y : {INT32_MIN, -1, 0, INT32_MAX}) ev.FestivalDay(0, y);  // defined, whatever it gives
}

// The first day asked of a year is answered without building the year's
// list; it must read as the list gives it, on every day of the years where
// the rules change and at the ends of the range.
TEST(EvGreg, AFirstQuestionAgreesWithTheYearsList) {
  // The years sit where the rules change and at both ends of the range.
  for (int32_t year : {325, 1582, 1583, 1700, 1752, 1753, 2024, 2100, ecc::kLastYear}) {
    TCalJG listCal;
    listCal.SetDate(1, 1, year, 1, 0, 0);
    TCEvJG list(listCal, 0);
    const DayNumber first = listCal.dayNumber;
    listCal.SetDate(31, 12, year, 1, 0, 0);
    const DayNumber last = listCal.dayNumber;
    std::map<DayNumber, std::string> texts;
    for (const auto& e : list.DayList()) texts[e.dayNumber] = e.text;
    for (DayNumber n = first; n <= last; ++n) {
      TCalJG cal;
      cal.SetDayNumber(n);
      // A fresh generator per day makes each first question take the path without the list.
      TCEvJG fresh(cal, 0);
      const auto it = texts.find(n);
      ASSERT_EQ(fresh.DayEvents(), it == texts.end() ? "" : it->second) << year << " day " << n;
      EXPECT_EQ(cal.dayNumber, n);
      // The next question of the same year goes through the list.
      EXPECT_EQ(fresh.DayEvents(), it == texts.end() ? "" : it->second) << year << " day " << n;
    }
  }
}

TEST(EvGreg, RebuildPutsTheCalendarBack) {
  TCalJul j;
  j.SetDate(10, 2, 1699, jul::kStyleMarch, 0, 0);  // 10 February 1699 written in the March style
  const DayNumber n = j.dayNumber;
  TCEvJul ev(j, 0);
  ev.DayEvents();
  ev.YearEvents(true);
  // Rebuild after day and year questions must leave day number, style and the written fields as
  // set; in the March style this February date reads as 1700.
  ev.Rebuild();
  EXPECT_EQ(j.dayNumber, n);
  EXPECT_EQ(j.style, jul::kStyleMarch);
  EXPECT_EQ(j.day, 10);
  EXPECT_EQ(j.month, 2);
  EXPECT_EQ(j.year, 1700);

  TCalJG cal;
  cal.SetDate(5, 7, 1752, 1, 0, 0);
  const DayNumber m = cal.dayNumber;
  TCEvJG list(cal, 1);
  // Asking a festival of 1900 must not move a calendar standing in 1752.
  list.FestivalDay(17, 1900);
  list.FestivalName(3);
  EXPECT_EQ(cal.dayNumber, m);
  EXPECT_EQ(cal.day, 5);
  EXPECT_EQ(cal.year, 1752);
}

TEST(EvGreg, YearsWithEvents) {
  struct Case {
    int32_t year;
    bool greg, jul;
  };
  // Each year pair brackets the point where events start or stop for the Gregorian and the
  // combined generators.
  const Case cases[] = {{324, false, false}, {325, false, true},  {1581, false, true},
                        {1582, true, true},  {20451, true, true}, {20452, false, false}};
  for (const Case& c : cases) {
    TCalGreg g;
    g.SetDate(1, 6, c.year, 0, 0, 0);
    TCEvGreg greg(g, 0);
    TCalJG h;
    h.SetDate(1, 6, c.year, 0, 0, 0);
    TCEvJG jg(h, 0);
    EXPECT_EQ(greg.HasEvents(), c.greg) << c.year;
    EXPECT_EQ(jg.HasEvents(), c.jul) << c.year;
    EXPECT_EQ(greg.YearEvents(false).empty(), !c.greg) << c.year;
  }
  TCalJG h;
  h.SetDate(1, 1, 324, 0, 0, 0);
  TCEvJG ev(h, 0);
  EXPECT_EQ(ev.DayEvents(), "");
  h.SetDate(1, 1, 325, 0, 0, 0);
  // The same generator follows the calendar into the next year once the date changes.
  EXPECT_EQ(ev.DayEvents(), "Circumcision");  // follows the calendar into the next year
  h.SetDate(1, 1, 400, 0, 0, 1);              // 400 B.C.
  EXPECT_EQ(ev.DayEvents(), "");
  EXPECT_FALSE(ev.HasEvents());
}

TEST(EvGreg, AnyDayNumberIsDefined) {
  // Extreme day numbers must neither crash nor move the calendar.
  for (DayNumber n : {INT32_MIN, -1, 0, 1, hist::kLastExactDay, INT32_MAX}) {
    TCalJG cal(n);
    TCEvJG ev(cal, 0);
    ev.DayEvents();
    ev.YearEvents(true);
    EXPECT_EQ(cal.dayNumber, n);
    TCalGreg g(n);
    TCEvGreg greg(g, 1);
    greg.FestivalName(0);
    EXPECT_EQ(g.dayNumber, n);
  }
  TCalJG last(hist::kLastExactDay);
  TCEvJG ev(last, 0);
  last.SetDate(31, 12, ecc::kLastYear, 0, 0, 0);
  EXPECT_EQ(ev.DayEvents(), "St. Silvester; Hogmanay");
}

TEST(FestivalNames, FindAndSuggest) {
  // FindFestival ignores case and extra or trailing spaces, so "Trinity 3" matches "Trinity  3",
  // but it needs the whole name including "Sunday: ", and gives -1 for no match or an empty query.
  const std::vector<std::string> names = {"Easter Day",         "Sunday: Trinity  3",
                                          "Sunday: Trinity 13", "Virgin Mary, Nativity of ",
                                          "George, St.",        "Sunday: Easter 1"};
  EXPECT_EQ(ecc::FindFestival(names, "easter day"), 0);
  EXPECT_EQ(ecc::FindFestival(names, "  EASTER   DAY "), 0);
  EXPECT_EQ(ecc::FindFestival(names, "Sunday: Trinity 3"), 1);
  EXPECT_EQ(ecc::FindFestival(names, "virgin mary, nativity of"), 3);
  EXPECT_EQ(ecc::FindFestival(names, "Trinity 3"), -1);
  EXPECT_EQ(ecc::FindFestival(names, ""), -1);
  EXPECT_EQ(ecc::FindFestival({}, "Easter Day"), -1);

  // ClosestFestivalNames gives up to count names, closest first; asking 10 of six names gives all
  // six, asking 0 gives none, and a very long query still gives one.
  EXPECT_EQ(ecc::ClosestFestivalNames(names, "Georg", 1), std::vector<std::string>{"George, St."});
  EXPECT_EQ(ecc::ClosestFestivalNames(names, "trinity", 2),
            (std::vector<std::string>{"Sunday: Trinity  3", "Sunday: Trinity 13"}));
  EXPECT_EQ(ecc::ClosestFestivalNames(names, "Eastr Day", 1), std::vector<std::string>{"Easter Day"});
  EXPECT_EQ(ecc::ClosestFestivalNames(names, "x", 10).size(), names.size());
  EXPECT_TRUE(ecc::ClosestFestivalNames(names, "x", 0).empty());
  EXPECT_EQ(ecc::ClosestFestivalNames(names, std::string(100000, 'e'), 1).size(), 1u);
}

}  // namespace
}  // namespace vardex
