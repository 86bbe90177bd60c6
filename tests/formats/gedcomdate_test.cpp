// GEDCOM date values: the calendar, qualifier and bounds of the example
// values of 5.5.1 and 7.0, each problem once, each tolerated bend with its
// note, and the forms of one version refused in the other.
#include "formats/gedcomdate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vardex::formats {
namespace {

constexpr TGedcomVersion k551 = TGedcomVersion::k551;
constexpr TGedcomVersion k70 = TGedcomVersion::k70;
using C = TGedcomCalendar;

// 13 December 2026 (Gregorian), Julian Day 2461388.
constexpr DayNumber kToday = 2461388 + JDOffset;
constexpr int64_t kOpen = INT64_MIN;

int64_t JulianDay(const std::optional<DayNumber>& day) {
  return day ? static_cast<int64_t>(*day) - JDOffset : kOpen;
}

struct TCase {
  const char* value;
  TGedcomVersion version;
  C calendar;
  const char* qualifier;
  int64_t earliest, latest;  // Julian Days, kOpen for none
};

// Julian Days from the usual day-count formulas: 1 January 1852 (Gregorian)
// is 2397489, 10 February 1751 (Julian) 2360651, 1 Tishri 5760 = 11
// September 1999 is 2451433, 18 Brumaire an 8 = 9 November 1799 is 2378444.
const TCase kCases[] = {
    // 5.5.1's examples: a year is the range of its days, a month likewise.
    {"1852", k551, C::kGregorian, "", 2397489, 2397854},
    {"BET 1 JAN 1852 AND 31 DEC 1852", k551, C::kGregorian, "BET", 2397489, 2397854},
    {"BET 1 JAN 1852 AND DEC 1852", k551, C::kGregorian, "BET", 2397489, 2397854},
    {"BET JAN 1852 AND 31 DEC 1852", k551, C::kGregorian, "BET", 2397489, 2397854},
    {"BET JAN 1852 AND DEC 1852", k551, C::kGregorian, "BET", 2397489, 2397854},
    {"JAN 1920", k551, C::kGregorian, "", 2422325, 2422355},
    {"BET 1 JAN 1920 AND 31 JAN 1920", k551, C::kGregorian, "BET", 2422325, 2422355},
    {"FROM 1904 TO 1915", k551, C::kGregorian, "FROM", 2416481, 2420863},
    {"FROM 1904", k551, C::kGregorian, "FROM", 2416481, kOpen},
    {"TO 1915", k551, C::kGregorian, "TO", kOpen, 2420863},
    {"BET 1904 AND 1915", k551, C::kGregorian, "BET", 2416481, 2420863},
    {"BEF 1904", k551, C::kGregorian, "BEF", kOpen, 2416480},
    {"AFT 1904", k551, C::kGregorian, "AFT", 2416847, kOpen},
    {"ABT 1904", k551, C::kGregorian, "ABT", 2416481, 2416846},
    {"CAL 14 SEP 1752", k551, C::kGregorian, "CAL", 2361222, 2361222},
    {"EST 1904", k551, C::kGregorian, "EST", 2416481, 2416846},
    {"INT 1 JAN 1900 (New Year's Day)", k551, C::kGregorian, "INT", 2415021, 2415021},
    {"(the year the mill burned)", k551, C::kGregorian, "phrase", kOpen, kOpen},
    {"15 APR 1699/00", k551, C::kJulian, "", 2341722, 2341722},
    {"10 FEB 1750/51", k551, C::kJulian, "", 2360651, 2360651},
    {"FEB 1750/51", k551, C::kJulian, "", 2360642, 2360669},
    {"MAR 1750/51", k551, C::kJulian, "", 2360670, 2360693},  // the days of 1750/51: to 24 March
    {"1750/51", k551, C::kJulian, "", 2360329, 2360693},      // 25 March 1750 to 24 March 1751
    {"@#DJULIAN@ 10 FEB 1750/51", k551, C::kJulian, "", 2360651, 2360651},
    {"@#DJULIAN@ 4 OCT 1582", k551, C::kJulian, "", 2299160, 2299160},
    {"@#DGREGORIAN@ 15 OCT 1582", k551, C::kGregorian, "", 2299161, 2299161},
    {"@#DJULIAN@ 44 B.C.", k551, C::kJulian, "", 1705353, 1705717},
    {"@#DHEBREW@ 1 TSH 5760", k551, C::kHebrew, "", 2451433, 2451433},
    {"@#DHEBREW@ 5760", k551, C::kHebrew, "", 2451433, 2451817},
    {"@#DFRENCH R@ 18 BRUM 8", k551, C::kFrench, "", 2378444, 2378444},
    {"@#DFRENCH R@ 1", k551, C::kFrench, "", 2375840, 2376204},
    {"@#DROMAN@ 12 KAL 754", k551, C::kRoman, "", kOpen, kOpen},
    {"@#DUNKNOWN@ 1900", k551, C::kUnknown, "", kOpen, kOpen},
    {"BEF @#DUNKNOWN@ 1900", k551, C::kUnknown, "BEF", kOpen, kOpen},
    // 7.0's examples: a calendar applies to the one date it precedes.
    {"FROM 1670 TO 1800", k70, C::kGregorian, "FROM", 2331016, 2378861},
    {"FROM 1670 TO JULIAN 1800", k70, C::kGregorian, "FROM", 2331016, 2378873},
    {"FROM JULIAN 1670 TO 1800", k70, C::kJulian, "FROM", 2331026, 2378861},
    {"FROM GREGORIAN 1670 TO JULIAN 1800", k70, C::kGregorian, "FROM", 2331016, 2378873},
    {"30 JAN 1649", k70, C::kGregorian, "", 2323375, 2323375},
    {"6 DEC 1907", k70, C::kGregorian, "", 2417916, 2417916},
    {"BET 1903 AND 1904", k70, C::kGregorian, "BET", 2416116, 2416846},
    {"TO 1915", k70, C::kGregorian, "TO", kOpen, 2420863},
    {"JULIAN 44 BCE", k70, C::kJulian, "", 1705353, 1705717},
    {"HEBREW 1 TSH 5760", k70, C::kHebrew, "", 2451433, 2451433},
    {"FRENCH_R 18 BRUM 8", k70, C::kFrench, "", 2378444, 2378444},
    {"_MAYAN 9 BAKTUN", k70, C::kUnknown, "", kOpen, kOpen},
    {"", k70, C::kGregorian, "", kOpen, kOpen},
    // The ends of the program's range of days.
    {"@#DJULIAN@ 1 JAN 9999 B.C.", k551, C::kJulian, "", -1930711, -1930711},
    {"BEF @#DJULIAN@ 2 JAN 9999 B.C.", k551, C::kJulian, "BEF", kOpen, -1930711},
};

TEST(GedcomDate, ExampleValuesNameTheirDays) {
  for (const TCase& c : kCases) {
    const TGedcomDate d = ParseGedcomDate(c.value, c.version, kToday);
    const std::string label = std::string("'") + c.value + (c.version == k551 ? "' in 5.5.1" : "' in 7.0");
    EXPECT_EQ(d.problem, "") << label;
    EXPECT_EQ(d.calendar, c.calendar) << label;
    EXPECT_EQ(d.qualifier, c.qualifier) << label;
    EXPECT_EQ(JulianDay(d.earliest), c.earliest) << label;
    EXPECT_EQ(JulianDay(d.latest), c.latest) << label;
  }
}

TEST(GedcomDate, PhraseKeepsItsText) {
  EXPECT_EQ(ParseGedcomDate("INT 1 JAN 1900 (New Year's Day)", k551, kToday).phrase, "New Year's Day");
  EXPECT_EQ(ParseGedcomDate("(Not married)", k551, kToday).phrase, "Not married");
}

struct TProblem {
  const char* value;
  TGedcomVersion version;
  const char* problem;
};

const TProblem kProblems[] = {
    {"SOMETIME 1900", k551, "not a GEDCOM date: 'SOMETIME' is not a month code"},
    {"12 JUN", k551, "not a GEDCOM date: '12 JUN' has no year, so it is a phrase"},
    {"BET 1900", k551, "not a GEDCOM date: BET needs AND and a second date"},
    {"", k551, "not a GEDCOM date: the value is empty"},
    {"31 APR 1900", k551, "31 APR 1900 does not exist"},
    {"29 FEB 1900", k551, "29 FEB 1900 does not exist"},
    {"@#DJULIAN@ 30 FEB 1900", k551, "30 FEB 1900 does not exist"},
    {"@#DHEBREW@ 1 ADS 5783", k551, "1 ADS 5783 does not exist: ADS, Adar II, falls only in leap years"},
    {"@#DFRENCH R@ 6 COMP 2", k551, "6 COMP 2 does not exist: the year 2 has 5 complementary days"},
    {"10 FEB 1750/52", k551, "the halves of the dual year in 10 FEB 1750/52 are not consecutive years"},
    {"BET 1915 AND 1904", k551, "the first date lies after the second"},
    {"FROM 2 JAN 1904 TO 1 JAN 1904", k70, "the first date lies after the second"},
    {"ABT 2027", k551, "the value names no day up to today: it lies in the future"},
    {"14 DEC 2026", k70, "the value names no day up to today: it lies in the future"},
    {"10000", k551, "10000 lies outside the days vardex reads (Julian Days -1930711 to 5373557)"},
    {"AFT @#DJULIAN@ 31 DEC 9999", k551,
     "the value names no day inside the days vardex reads (Julian Days -1930711 to 5373557)"},
    {"0", k70, "0 names year 0, which the Gregorian calendar does not have"},
    {"@#DJULIAN@ 1 VEND 8", k551, "VEND is not a month of the Julian calendar"},
    {"HEBREW 1 TSH 5760 BCE", k70, "the Hebrew calendar has no era before its first year"},
    // Forms of one version in the other.
    {"@#DJULIAN@ 1700", k70, "the calendar escape @#DJULIAN@ belongs to GEDCOM 5.5.1, not 7.0"},
    {"44 B.C.", k70, "the era B.C. belongs to GEDCOM 5.5.1, not 7.0"},
    {"10 FEB 1750/51", k70, "the dual year 1750/51 belongs to GEDCOM 5.5.1, not 7.0"},
    {"INT 1900 (about then)", k70, "INT with a phrase belongs to GEDCOM 5.5.1, not 7.0"},
    {"(about then)", k70, "a date phrase in the value belongs to GEDCOM 5.5.1, not 7.0"},
    {"JULIAN 1700", k551, "the calendar name JULIAN belongs to GEDCOM 7.0, not 5.5.1"},
    {"44 BCE", k551, "the era BCE belongs to GEDCOM 7.0, not 5.5.1"},
};

TEST(GedcomDate, ProblemsNameWhatIsWrongAndNameNoDay) {
  for (const TProblem& c : kProblems) {
    const TGedcomDate d = ParseGedcomDate(c.value, c.version, kToday);
    EXPECT_EQ(d.problem, c.problem) << c.value;
    EXPECT_FALSE(d.earliest) << c.value;
    EXPECT_FALSE(d.latest) << c.value;
  }
}

TEST(GedcomDate, SeveralProblemsAreJoined) {
  EXPECT_EQ(ParseGedcomDate("BET 31 APR 1900 AND 30 FEB 1901", k551, kToday).problem,
            "31 APR 1900 does not exist; 30 FEB 1901 does not exist");
}

struct TBend {
  const char* value;
  TGedcomVersion version;
  int64_t earliest, latest;
  const char* note;
};

const TBend kBends[] = {
    {"1 Jan 2001", k551, 2451911, 2451911, "codes in lower or mixed case read as upper case"},
    {"abt 1 JAN 2001", k70, 2451911, 2451911, "codes in lower or mixed case read as upper case"},
    {"  1  JAN 2001 ", k551, 2451911, 2451911, "blank padding in the value ignored"},
    {"1 TSH 5760", k551, 2451433, 2451433,
     "1 TSH 5760 read in the Hebrew calendar, which its month code names"},
    {"18 BRUM 8", k70, 2378444, 2378444,
     "18 BRUM 8 read in the French Republican calendar, which its month code names"},
    {"1 MAR 1699/00", k551, 2342043, 2342043,
     "a dual year with no calendar escape is read as Julian, with the year from 25 March; the dual year "
     "1699/00 read as 1699 and 1700"},
    {"10 FEB 1750/51", k551, 2360651, 2360651,
     "a dual year with no calendar escape is read as Julian, with the year from 25 March"},
    {"HEBREW 1 ADR 5783", k70, 2459998, 2459998, "ADR, Adar I, in the common year 5783 read as its one Adar"},
    {"1 JAN 1500", k551, 2268924, 2268924,
     "likely Julian: a date before 15 October 1582 written with no calendar is read as Gregorian"},
};

TEST(GedcomDate, TolerantReadingsSayWhatTheyAssumed) {
  for (const TBend& c : kBends) {
    const TGedcomDate d = ParseGedcomDate(c.value, c.version, kToday);
    EXPECT_EQ(d.problem, "") << c.value;
    EXPECT_EQ(d.note, c.note) << c.value;
    EXPECT_EQ(JulianDay(d.earliest), c.earliest) << c.value;
    EXPECT_EQ(JulianDay(d.latest), c.latest) << c.value;
  }
}

TEST(GedcomDate, AdarSheniIsTheOneAdarOfACommonYearIn70) {
  // 5783 is a common year: 5.5.1's ADS is Adar II, 7.0's the one Adar.
  const TGedcomDate adar = ParseGedcomDate("HEBREW 1 ADS 5783", k70, kToday);
  EXPECT_EQ(adar.problem, "");
  EXPECT_EQ(adar.note, "");
  EXPECT_EQ(adar.earliest, ParseGedcomDate("@#DHEBREW@ 1 ADR 5783", k551, kToday).earliest);
  // In a leap year ADR and ADS are two months apart by thirty days.
  const TGedcomDate first = ParseGedcomDate("@#DHEBREW@ 1 ADR 5784", k551, kToday);
  const TGedcomDate second = ParseGedcomDate("@#DHEBREW@ 1 ADS 5784", k551, kToday);
  ASSERT_TRUE(first.earliest && second.earliest);
  EXPECT_EQ(*second.earliest - *first.earliest, 30);
}

TEST(GedcomDate, DayTextsInTheirCalendars) {
  EXPECT_EQ(GedcomDayText(2361222 + JDOffset, C::kGregorian), "14 September 1752");
  EXPECT_EQ(GedcomDayText(2361222 + JDOffset, C::kJulian), "3 September 1752");
  EXPECT_EQ(GedcomDayText(2451433 + JDOffset, C::kHebrew), "1 Tishri 5760");
  EXPECT_EQ(GedcomDayText(1705353 + JDOffset, C::kJulian), "1 January 44 B.C.");
  EXPECT_STREQ(GedcomCalendarName(C::kFrench), "french republican");
}

}  // namespace
}  // namespace vardex::formats
