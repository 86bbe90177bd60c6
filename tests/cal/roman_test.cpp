/*
 * Tests the Roman calendar class TCalRom and its rom helpers. Each day's Kalends, Nones and Ides
 * count is recomputed independently, the whole defined range is round-tripped against TCalJul, and
 * year styles, Roman numeral formatting and parsing, and the reading of typed date pieces are
 * checked. A Roman date is stored as a count code in day, a reference kind (1 Kalends, 2 Nones, 3
 * Ides), the month the reference day falls in, and a year. The code is 20 minus the inclusive
 * count, so the reference day itself is 19, Pridie is 18 and 20 marks the doubled sixth day, Bis
 * VI. Every expectation is tied to a Julian date through JulianDay.
 */
#include "cal/roman.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cal/julian.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

// Gives the day number of a Julian date, the reference that every Roman expectation in these tests
// is checked against.
DayNumber JulianDay(int32_t day, int32_t month, int32_t year) {
  TCalJul j;
  j.SetDate(day, month, year, 1, 0, 0);
  return j.dayNumber;
}

// Each case pairs a Julian date with its Latin day-and-month text and its abbreviated short form.
// Where the short form has no count, because the day is a Kalends, Nones or Ides itself, it is
// padded with spaces instead. 24 February is Bis VI in leap 2000 but plain VI in 2001.
TEST(Roman, WorkedValues) {
  struct Case {
    int32_t day, month, year;  // Julian
    const char* dayMonth;
    const char* shortText;
  };
  const Case cases[] = {
      {1, 1, 2000, "Kalendae Ianuariae", "  Kal. Ian. MM A.D."},
      {2, 1, 2000, "Ante diem IV Nonas Ianuarias", "IV Non. Ian. MM A.D."},
      {13, 1, 2000, "Idus Ianuariae", "  Id.  Ian. MM A.D."},
      {14, 1, 2000, "Ante diem XIX Kalendas Februarias", "XIX Kal. Feb. MM A.D."},
      {18, 1, 2000, "Ante diem XV Kalendas Februarias", "XV Kal. Feb. MM A.D."},
      {31, 1, 2000, "Pridie Kalendas Februarias", "Prid. Kal. Feb. MM A.D."},
      {6, 3, 2000, "Pridie Nonas Martias", "Prid. Non. Mar. MM A.D."},
      {7, 3, 2000, "Nonae Martiae", "  Non. Mar. MM A.D."},
      {15, 3, 2000, "Idus Martiae", "  Id.  Mar. MM A.D."},
      {24, 2, 2000, "Ante diem Bis VI Kalendas Martias", "Bis VI Kal. Mar. MM A.D."},
      {25, 2, 2000, "Ante diem VI Kalendas Martias", "VI Kal. Mar. MM A.D."},
      {29, 2, 2000, "Pridie Kalendas Martias", "Prid. Kal. Mar. MM A.D."},
      {24, 2, 2001, "Ante diem VI Kalendas Martias", "VI Kal. Mar. MMI A.D."},
      {28, 2, 2001, "Pridie Kalendas Martias", "Prid. Kal. Mar. MMI A.D."},
      {1, 4, 2001, "Kalendae Apriles", "  Kal. Apr. MMI A.D."},
      {1, 9, 2001, "Kalendae Septembres", "  Kal. Sep. MMI A.D."},
      {14, 12, 1999, "Ante diem XIX Kalendas Ianuarias", "XIX Kal. Ian. MCMXCIX A.D."},
  };
  for (const Case& c : cases) {
    const DayNumber n = JulianDay(c.day, c.month, c.year);
    const TCalRom r(n, 1);
    EXPECT_EQ(r.DayMonthText(), c.dayMonth) << DayLabel(n);
    EXPECT_EQ(r.ShortText(), c.shortText) << DayLabel(n);
  }
  // On the Kalends the code is 19. On 14 January, XIX Kal. Feb., the code is 1 and the month is 2.
  // On 14 December 1999 the count runs to the Kalends of January, so the month becomes 1 while the
  // year stays 1999. The A.U.C. year is A.D. + 753, so 2000 gives 2753.
  const TCalRom first(JulianDay(1, 1, 2000), 1);
  EXPECT_EQ(first.LongText(), "Kalendae Ianuariae MM Anno Domini, MMDCCLIII ab Urbe Condita");
  EXPECT_EQ(first.day, 19);
  EXPECT_EQ(first.kind, 1);
  EXPECT_EQ(first.month, 1);
  const TCalRom fourteenth(JulianDay(14, 1, 2000), 1);
  EXPECT_EQ(fourteenth.day, 1);
  EXPECT_EQ(fourteenth.month, 2);
  const TCalRom december(JulianDay(14, 12, 1999), 1);
  EXPECT_EQ(december.year, 1999);
  EXPECT_EQ(december.month, 1);
}

// The Latin count done afresh for every day of a leap and a common year:
// days are counted inclusively to the next Kalends, Nones or Ides, and in
// a leap year 24 February is the doubled sixth day before the Kalends of
// March.
std::string Numeral(int value) {
  // Covers only 1 to 19, since tens has entries for 0 and 1 only. That range holds every count
  // this test builds; the largest is 31 - 14 + 2 = 19.
  static const char* const tens[] = {"", "X"};
  static const char* const units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  return std::string(tens[value / 10]) + units[value % 10];
}

// For each day, the expected text is rebuilt from the Julian day D and month M. The Nones fall on
// the 5th or 7th and the Ides eight days later; after the Ides the count runs to the next month's
// Kalends as length - D + 2. For example, 18 January in a 31-day month gives 31 - 18 + 2 = 15,
// which reads Ante diem XV Kalendas Februarias with code 20 - 15 = 5.
TEST(Roman, EveryDayOfALeapAndACommonYear) {
  const char* accusative[] = {"Ianuarias", "Februarias", "Martias",    "Aprilis",  "Maias",     "Iunias",
                              "Iulias",    "Augustas",   "Septembris", "Octobris", "Novembris", "Decembris"};
  const char* nominative[] = {"Ianuariae", "Februariae", "Martiae",    "Apriles",  "Maiae",     "Iuniae",
                              "Iuliae",    "Augustae",   "Septembres", "Octobres", "Novembres", "Decembres"};
  const int nonesDay[] = {5, 5, 7, 5, 7, 5, 7, 5, 5, 7, 5, 5};
  for (int32_t year : {2000, 2001, 1204, 1203}) {
    // Julian leap years are every fourth year with no century exception, so 1204 is leap and 1203
    // is common.
    const bool leap = year % 4 == 0;
    TCalRom r(JulianDay(1, 1, year), 1);
    TCalJul j(r.dayNumber, 1);
    while (j.year == year) {
      const int D = j.day;
      const int M = j.month;
      const int nones = nonesDay[M - 1];
      const int ides = nones + 8;
      const int length = j.DaysInMonth(M, year, 1, 0);
      int days;
      const char* reference;
      const char* referenceNominative;
      int named = M;
      bool bis = false;
      if (D == 1) {
        days = 1, reference = "Kalendas", referenceNominative = "Kalendae";
      } else if (D <= nones) {
        // Counting is inclusive. 2 January, with the Nones on the 5th, gives 5 - 2 + 1 = 4, which
        // is ante diem IV.
        days = nones - D + 1, reference = "Nonas", referenceNominative = "Nonae";
      } else if (D <= ides) {
        days = ides - D + 1, reference = "Idus", referenceNominative = "Idus";
      } else {
        reference = "Kalendas", referenceNominative = "Kalendae";
        // M % 12 + 1 wraps December to January, while the year stays the current Julian year.
        named = M % 12 + 1;
        days = length - D + 2;
        // In a leap February the month length of 29 adds one to each count from the 14th to the
        // 24th, so one is taken off. The 24th then counts 29 - 24 + 2 - 1 = 6 and is the doubled
        // sixth, Bis VI. The 25th counts 29 - 25 + 2 = 6 and is the plain sixth.
        if (leap && M == 2 && D <= 24) {
          bis = D == 24;
          days -= 1;
        }
      }
      std::string want;
      if (bis) {
        want = std::string("Ante diem Bis VI ") + reference + " " + accusative[named - 1];
      } else if (days == 1) {
        want = std::string(referenceNominative) + " " + nominative[named - 1];
      } else if (days == 2) {
        want = std::string("Pridie ") + reference + " " + accusative[named - 1];
      } else {
        want = "Ante diem " + Numeral(days) + " " + reference + " " + accusative[named - 1];
      }
      ASSERT_EQ(r.DayMonthText(), want) << DayLabel(r.dayNumber);
      ASSERT_EQ(r.month, named) << DayLabel(r.dayNumber);
      ASSERT_EQ(r.year, year) << DayLabel(r.dayNumber);
      // The code is 20 minus the count, with 20 reserved for Bis VI, so the Kalends give 19 and
      // Pridie gives 18.
      ASSERT_EQ(r.day, bis ? 20 : 20 - days) << DayLabel(r.dayNumber);
      TCalRom back;
      // SetDate takes code, kind, month, year and style, and feeding back the fields just read
      // must give the same day number.
      back.SetDate(r.day, r.kind, r.month, r.year, 1, 0);
      ASSERT_EQ(back.dayNumber, r.dayNumber) << DayLabel(r.dayNumber);
      // The Roman and Julian dates advance together, and the loop stops once the Julian year
      // changes.
      r.NextDay();
      j.NextDay();
    }
  }
}

// Every defined day: the Roman date reads back to the same day, the next
// day follows, and the Julian date of the Roman fields is the day's.
TEST(Roman, WholeRangeRoundTrips) {
  // r and j advance in step, so on day n each must describe n. ToJulian turns the Roman fields
  // into a Julian day and month without going through a day number, and this result is checked
  // against j. Reporting stops after ten failures.
  TCalRom r(rom::kFirstDay, 1);
  TCalRom back;
  TCalJul j(rom::kFirstDay, 1);
  int failures = 0;
  for (DayNumber n = rom::kFirstDay; n <= rom::kLastExactDay && failures < 10; ++n) {
    back.SetDate(r.day, r.kind, r.month, r.year, 1, 0);
    const rom::JulianDayMonth dm = rom::ToJulian(r.day, r.kind, r.month, r.year);
    if (back.dayNumber != n || dm.day != j.day || dm.month != j.month || r.year != j.year) {
      ADD_FAILURE() << DayLabel(n) << ": " << r.ShortText();
      ++failures;
    }
    r.NextDay();
    j.NextDay();
  }
}

// kFirstDay is the Kalends of January of A.D. 8, code 19. One day earlier SetDayNumber fails, the
// long text becomes the undefined message, and the fields keep their values.
TEST(Roman, FirstDefinedDay) {
  TCalRom r(rom::kFirstDay, 1);
  EXPECT_TRUE(r.IsDefined());
  EXPECT_EQ(r.LongText(), "Kalendae Ianuariae VIII Anno Domini, DCCLXI ab Urbe Condita");
  EXPECT_EQ(r.YearStart(8, 0), rom::kFirstDay);
  EXPECT_EQ(r.FirstYear(), 8);
  EXPECT_EQ(r.LastYear(), 9999);
  EXPECT_FALSE(r.SetDayNumber(rom::kFirstDay - 1));
  EXPECT_FALSE(r.IsDefined());
  EXPECT_EQ(r.LongText(), "Roman dates before January 1st, 8 A.D. are not defined");
  EXPECT_EQ(r.day, 19) << "fields unchanged";
  EXPECT_EQ(r.year, 8);
  EXPECT_FALSE(TCalRom(INT32_MIN, 1).IsDefined());
  // The last exact day: Pridie Kalendas Martias of A.D. 20452.
  const TCalRom last(rom::kLastExactDay, 1);
  EXPECT_EQ(last.DayMonthText(), "Pridie Kalendas Martias");
  EXPECT_EQ(last.year, 20452);
}

// For 18 January 2000, the tabulation cell uses the abbreviated month and the almanac row uses the
// weekday and the full accusative month. On the Ides the count column holds a single space.
TEST(Roman, Texts) {
  TCalRom r(JulianDay(18, 1, 2000), 1);
  EXPECT_STREQ(r.Name(), "Roman");
  EXPECT_EQ(r.YearText(), "MM A.D.");
  EXPECT_EQ(r.YearDescription(), "A.D. MM (2000),  A.U.C. MMDCCLIII (2753) - a leap year with 366 days");
  EXPECT_EQ(r.TabulationCell(), "\tXV\tKalendas\tFeb.");
  // 18 January 2000 (Julian) is a Monday.
  EXPECT_EQ(r.AlmanacRow(), "\tDies Lunae\tXV\tKalendas\tFebruarias");
  EXPECT_EQ(r.AlmanacLayout(), kAlmanacRomanColumns.data());
  r.SetDayNumber(JulianDay(15, 3, 2001));
  EXPECT_EQ(r.AlmanacRow(), "\tDies Mercurii\t \tIdus\tMartiae");
  EXPECT_EQ(r.LongText(), "Idus Martiae MMI Anno Domini, MMDCCLIV ab Urbe Condita");
  EXPECT_EQ(r.YearDescription(), "A.D. MMI (2001),  A.U.C. MMDCCLIV (2754) - a common year with 365 days");
  r.SetDayNumber(JulianDay(1, 10, 9999));
  // The year 9999 and its A.U.C. 10752 use letters beyond M, following the same subtractive
  // pattern as the numeral cases below.
  EXPECT_EQ(r.YearText(), "MTCMXCIX A.D.");
  EXPECT_EQ(r.LongText(), "Kalendae Octobres MTCMXCIX Anno Domini, TDCCLII ab Urbe Condita");
  // This is the Kalends of January of year 8, a Julian leap year. Both years are zero-padded to
  // four digits inside the brackets.
  r.SetDate(19, 1, 1, 8, 1, 0);
  EXPECT_EQ(r.YearDescription(), "A.D. VIII (0008),  A.U.C. DCCLXI (0761) - a leap year with 366 days");

  // MonthName gives the accusative form for 1 to 12 and null outside that range.
  EXPECT_STREQ(r.MonthName(1, 2000), "Ianuarias");
  EXPECT_STREQ(r.MonthName(12, 2000), "Decembris");
  EXPECT_EQ(r.MonthName(13, 2000), nullptr);
  EXPECT_EQ(r.MonthName(0, 2000), nullptr);
  // ReferenceDayName(0) is Bis VI and 1 to 3 are the reference kinds; -1 and 4 give null.
  EXPECT_STREQ(r.ReferenceDayName(0), "Bis VI");
  EXPECT_STREQ(r.ReferenceDayName(1), "Kalendas");
  EXPECT_STREQ(r.ReferenceDayName(2), "Nonas");
  EXPECT_STREQ(r.ReferenceDayName(3), "Idus");
  EXPECT_EQ(r.ReferenceDayName(4), nullptr);
  EXPECT_EQ(r.ReferenceDayName(-1), nullptr);
  EXPECT_EQ(rom::CountName(0), nullptr);
  EXPECT_EQ(rom::CountName(21), nullptr);
  // The count name of the reference day itself (code 19) is a single space. The Ides abbreviation
  // carries a trailing space so it is as wide as Kal. and Non., as in the short texts above.
  EXPECT_STREQ(rom::CountName(19), " ");
  EXPECT_STREQ(rom::KindAbbreviation(3), "Id. ");
}

// Each nominative replaces the last two letters of the accusative. Months 1 to 3 and 5 to 8 end in
// ae; April and September to December end in es, so Aprilis becomes Apriles.
TEST(Roman, NominativesFollowTheRule) {
  for (int32_t m = 1; m <= 12; ++m) {
    const std::string accusative = rom::MonthName(m);
    const bool ae = m <= 3 || (m >= 5 && m <= 8);
    EXPECT_EQ(rom::MonthNominative(m), accusative.substr(0, accusative.size() - 2) + (ae ? "ae" : "es")) << m;
  }
  EXPECT_EQ(rom::MonthNominative(13), nullptr);
}

// The first code of each stretch is the code of the day after the
// previous reference day.
TEST(Roman, FirstCountCodesMatchTheMonths) {
  // The day after the Kalends counts to the Nones as nones - 2 + 1, so its code is 21 - nones and
  // the Nones day is 21 - code. In January, day 2 is IV with code 16, so the Nones fall on 21 - 16
  // = 5. The day after the Nones counts to the Ides (kind 3), and nones + 9, the day after the
  // Ides, counts to the Kalends (kind 1).
  for (int32_t m = 1; m <= 12; ++m) {
    const rom::Date afterKalends = rom::FromJulian(2, m, 2001);
    EXPECT_EQ(TCalRom::FirstCountCode(2, m), afterKalends.code) << m;
    const int32_t nones = 21 - afterKalends.code;  // day of the Nones
    const rom::Date afterNones = rom::FromJulian(nones + 1, m, 2001);
    EXPECT_EQ(afterNones.kind, 3) << m;
    EXPECT_EQ(TCalRom::FirstCountCode(3, m), afterNones.code) << m;
    const rom::Date afterIdes = rom::FromJulian(nones + 9, m, 2001);
    EXPECT_EQ(afterIdes.kind, 1) << m;
    EXPECT_EQ(TCalRom::FirstCountCode(1, m), afterIdes.code) << m;
  }
  // A kind or month outside the valid range gives code 0.
  EXPECT_EQ(TCalRom::FirstCountCode(0, 1), 0);
  EXPECT_EQ(TCalRom::FirstCountCode(4, 1), 0);
  EXPECT_EQ(TCalRom::FirstCountCode(1, 13), 0);
}

// Years read in a New Year's Day style, decided by the Julian day the
// Roman date names.
TEST(Roman, StyleYears) {
  // In these cases SetDate reads its year in the style given, while the year field keeps the
  // Julian year. Code 11 is a count of 9 and code 12 a count of 8. In style 2, 24 March still
  // belongs to the previous year, so 1699 names 24 March 1700; in style 3 the year turns between
  // 23 and 24 September.
  TCalRom r;
  // a.d. IX Kal. Apr. is 24 March, still the old year in style 2.
  r.SetDate(11, 1, 4, 1699, 2, 0);
  EXPECT_EQ(r.dayNumber, JulianDay(24, 3, 1700));
  EXPECT_EQ(r.year, 1700);
  EXPECT_EQ(r.Style(), 2);
  r.SetDate(12, 1, 4, 1700, 2, 0);  // a.d. VIII Kal. Apr.: 25 March
  EXPECT_EQ(r.dayNumber, JulianDay(25, 3, 1700));
  // a.d. IX Kal. Oct. is 23 September, a.d. VIII Kal. Oct. 24 September.
  r.SetDate(11, 1, 10, 1700, 3, 0);
  EXPECT_EQ(r.dayNumber, JulianDay(23, 9, 1700));
  r.SetDate(12, 1, 10, 1701, 3, 0);
  EXPECT_EQ(r.dayNumber, JulianDay(24, 9, 1700));
  EXPECT_EQ(r.YearInStyle(3).year, 1701);
  EXPECT_EQ(r.YearInStyle(1).year, 1700);
  // a.d. VIII Kal. Ian. is 25 December, the next year in style 4.
  r.SetDate(12, 1, 1, 1701, 4, 0);
  EXPECT_EQ(r.dayNumber, JulianDay(25, 12, 1700));
  EXPECT_EQ(r.YearInStyle(4).year, 1701);
  // Bis VI in style 2 belongs to the year before by number.
  r.SetDate(20, 1, 3, 1999, 2, 0);
  EXPECT_EQ(r.dayNumber, JulianDay(24, 2, 2000));

  // A date built in style 2 on 10 February 1700 keeps year 1700, but its style-2 year, from
  // YearInStyle, is 1699.
  const TCalRom built(JulianDay(10, 2, 1700), 2);
  EXPECT_EQ(built.Style(), 2);
  EXPECT_EQ(built.year, 1700);
  EXPECT_EQ(built.YearInStyle(2).year, 1699);
}

TEST(Roman, YearStartIsTheKalendsOfJanuary) {
  const TCalRom r;
  // YearStart returns the Julian 1 January for years from the first defined year to 9999.
  for (int32_t y : {8, 9, 1000, 2000, 9999}) EXPECT_EQ(r.YearStart(y, 1), JulianDay(1, 1, y)) << y;
}

// Known values are checked up to 99999; 0, negative numbers and 100000 upward give an empty
// string.
TEST(RomanNumerals, KnownValues) {
  struct Case {
    int32_t value;
    const char* text;
  };
  const Case cases[] = {
      {1, "I"},          {4, "IV"},     {8, "VIII"},           {19, "XIX"},        {761, "DCCLXI"},
      {1999, "MCMXCIX"}, {2000, "MM"},  {4000, "MP"},          {9999, "MTCMXCIX"}, {10752, "TDCCLII"},
      {40000, "TY"},     {90000, "TZ"}, {99999, "TZMTCMXCIX"},
  };
  for (const Case& c : cases) EXPECT_EQ(rom::FormatNumeral(c.value), c.text) << c.value;
  EXPECT_EQ(rom::FormatNumeral(0), "");
  EXPECT_EQ(rom::FormatNumeral(-5), "");
  EXPECT_EQ(rom::FormatNumeral(100000), "");
  EXPECT_EQ(rom::FormatNumeral(INT32_MAX), "");
  EXPECT_EQ(rom::FormatNumeral(INT32_MIN), "");
}

// Standard numerals below 4000 written independently.
std::string Standard(int v) {
  // Greedy subtraction from the largest value, with the subtractive pairs listed as values of
  // their own.
  const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
  const char* letters[] = {"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
  std::string out;
  for (int i = 0; i < 13; ++i) {
    while (v >= values[i]) out += letters[i], v -= values[i];
  }
  return out;
}

TEST(RomanNumerals, EveryYearFormatsAndParsesBack) {
  // Every value up to 10752 must format and parse back, in capitals and in lower case, and below
  // 4000 it must match the standard form.
  for (int32_t v = 1; v <= 10752; ++v) {
    const std::string text = rom::FormatNumeral(v);
    ASSERT_EQ(rom::ParseNumeral(text), v) << text;
    std::string lower = text;
    // Shifting each char by 'a' - 'A' lowers it; this is valid only because formatted numerals
    // contain nothing but capital letters.
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    ASSERT_EQ(rom::ParseNumeral(lower), v) << lower;
    if (v < 4000) {
      ASSERT_EQ(text, Standard(v));
    }
  }
}

// Parsing ignores case and skips characters that are not numeral letters. A letter stands alone
// when a non-letter separates it from the next one, so I-V and I V give 6, while a smaller letter
// directly before a larger one is subtracted, so IIX gives 8.
TEST(RomanNumerals, Parsing) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"mcmxcix", 1999}, {"IIX", 8}, {"IV", 4},      {"XIX", 19}, {"", 0},     {"abc", 100},
      {"I-V", 6},        {"I V", 6}, {"MMYX", 2010}, {"X9I", 11}, {"iiii", 4}, {"\xff\x80I", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(rom::ParseNumeral(c.text), c.value) << c.text;
  EXPECT_EQ(TCalRom::ParseNumeral("MM"), 2000);
  EXPECT_EQ(TCalRom::FormatNumeral(2000), "MM");
  // Long texts saturate instead of overflowing.
  EXPECT_EQ(rom::ParseNumeral(std::string(300000, 'T')), INT32_MAX);
  EXPECT_EQ(rom::ParseNumeral(std::string(500000, 'P') + "T"), INT32_MIN);
  EXPECT_EQ(rom::ParseNumeral(std::string(300000, 'I') + "T"), -290000);
}

TEST(RomanInput, Pieces) {
  // CountCodeOfText accepts a Roman numeral in either case, an Arabic count, Pridie or Bis VI, and
  // returns 20 minus the count: XV gives 5, III gives 17, Pridie gives 18. Counts of 1 and 2 have
  // their own names and are rejected, as are counts of 20 or more, with 0.
  EXPECT_EQ(rom::CountCodeOfText("XV"), 5);
  EXPECT_EQ(rom::CountCodeOfText("xv"), 5);
  EXPECT_EQ(rom::CountCodeOfText("15"), 5);
  EXPECT_EQ(rom::CountCodeOfText("XIX"), 1);
  EXPECT_EQ(rom::CountCodeOfText("III"), 17);
  EXPECT_EQ(rom::CountCodeOfText("3"), 17);
  EXPECT_EQ(rom::CountCodeOfText("Pridie"), 18);
  EXPECT_EQ(rom::CountCodeOfText("prid."), 18);
  EXPECT_EQ(rom::CountCodeOfText("Bis VI"), 20);
  for (const char* bad : {"", " ", "II", "2", "1", "20", "XX", "Bis", "123"}) {
    EXPECT_EQ(rom::CountCodeOfText(bad), 0) << bad;
  }
  // Kinds and months are matched from abbreviations or full Latin forms regardless of case;
  // English Ides, the too-short Fe, month 13 and empty text give 0.
  EXPECT_EQ(rom::KindOfText("Kal."), 1);
  EXPECT_EQ(rom::KindOfText("kalendas"), 1);
  EXPECT_EQ(rom::KindOfText("Non"), 2);
  EXPECT_EQ(rom::KindOfText("Id."), 3);
  EXPECT_EQ(rom::KindOfText("Idus"), 3);
  EXPECT_EQ(rom::KindOfText("Ides"), 0);
  EXPECT_EQ(rom::MonthOfText("Feb."), 2);
  EXPECT_EQ(rom::MonthOfText("Jan"), 1);
  EXPECT_EQ(rom::MonthOfText("Iul."), 7);
  EXPECT_EQ(rom::MonthOfText("Aprilis"), 4);
  EXPECT_EQ(rom::MonthOfText("Septembres"), 9);
  EXPECT_EQ(rom::MonthOfText("12"), 12);
  EXPECT_EQ(rom::MonthOfText("13"), 0);
  EXPECT_EQ(rom::MonthOfText("Fe"), 0);
  EXPECT_EQ(rom::MonthOfText(""), 0);

  // "XV Kal. Feb. MM" from its pieces.
  TCalRom r;
  r.SetDate(rom::CountCodeOfText("XV"), rom::KindOfText("Kal."), rom::MonthOfText("Feb."),
            rom::ParseNumeral("MM"), 1, 0);
  EXPECT_EQ(r.dayNumber, JulianDay(18, 1, 2000));
}

// A Roman date the month does not have reads back as another date, which
// is how input is checked.
TEST(RomanInput, DatesThatDoNotExistDoNotReadBack) {
  struct Case {
    int32_t code, kind, month, year;
  };
  const Case cases[] = {
      {3, 1, 3, 2001},   // a.d. XVII Kal. Mar. would be the Ides of February
      {20, 1, 3, 2001},  // Bis VI in a common year
      {20, 1, 4, 2000},  // Bis VI before any Kalends but March's
      {13, 2, 1, 2000},  // a.d. VII Non. Ian.: January's Nones count from V
      {1, 3, 1, 2000},   // a.d. XIX Id.
  };
  for (const Case& c : cases) {
    TCalRom r;
    // Converting the day number back gives valid fields, so a mismatch with the input shows that
    // the input named a day its month does not have.
    r.SetDate(c.code, c.kind, c.month, c.year, 1, 0);
    TCalRom check(r.dayNumber, 1);
    EXPECT_FALSE(check.day == c.code && check.kind == c.kind && check.month == c.month &&
                 check.year == c.year)
        << c.code << " " << c.kind << " " << c.month;
  }
}

TEST(Roman, ExtremeInputsStayDefined) {
  // Runs SetDate over every combination of boundary values, in two argument orders and for each
  // style including INT32_MIN, along with FromJulian and ToJulian. Nothing is asserted, so the
  // test fails only if one of these calls aborts.
  const int32_t values[] = {INT32_MIN, -13, -1, 0, 1, 3, 4, 12, 13, 19, 20, 21, INT32_MAX};
  TCalRom r;
  for (int32_t a : values) {
    for (int32_t b : values) {
      for (int32_t c : values) {
        for (int32_t style : {1, 2, 3, 4, INT32_MIN}) {
          r.SetDate(a, b, c, a, style, 0);
          r.SetDate(b, c, a, c, style, 0);
          (void)r.ShortText();
          (void)r.DayMonthText();
          (void)r.YearDescription();
          (void)r.AlmanacRow();
          (void)r.TabulationCell();
          (void)r.YearInStyle(style);
        }
      }
      (void)rom::FromJulian(a, b, a);
      (void)rom::ToJulian(a, b, a, b);
    }
    // Each value is also used as a day number, covering days before the first defined day and far
    // past the exact range.
    r.SetDayNumber(a);
    (void)r.LongText();
    (void)r.YearText();
    (void)r.YearStart(a, 0);
  }
}

}  // namespace
}  // namespace vardex
