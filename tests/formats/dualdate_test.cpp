// Dual days, dual years and O.S./N.S. as archives write them: the day each
// form names, and each refusal with its message.
#include "formats/dualdate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/input.h"

namespace vardex::formats {
namespace {

constexpr TDualReading kJ = TDualReading::kJulian;
constexpr TDualReading kG = TDualReading::kGregorian;

int64_t JulianDayOf(const char* text, TDualReading reading) {
  return static_cast<int64_t>(DualDateDay(ParseDualDate(text), reading, false)) - JDOffset;
}

struct TAccepted {
  const char* text;
  TDualReading reading;
  int64_t jd;
};

// Julian Days from the usual day-count formulas of the two calendars
// (10 February 1751 Julian = 21 February 1751 Gregorian = 2360651).
const TAccepted kAccepted[] = {
    {"10/21 February 1750/51", kJ, 2360651},
    {"10/21 February 1750/51", kG, 2360651},  // a dual day names its reckoning
    {"10/21 February 1751", kG, 2360651},
    {"10 Feb 1750/1", kJ, 2360651},
    {"10 feb. 1750/1751", kJ, 2360651},
    {"21 FEBRUARY 1750/51", kG, 2360651},  // a dual year alone: the reading decides
    {"10 2 1750/51", kJ, 2360651},
    {"21 February 1751 N.S.", kJ, 2360651},  // the marker wins over the reading
    {"21 February 1751 NS", kG, 2360651},
    {"10 February 1751 O.S.", kG, 2360651},
    {"10 February 1751 OS", kJ, 2360651},
    {"10 February 1751 o.s.", kG, 2360651},
    {"10 February 1751 (O.S.)", kG, 2360651},
    {"10 February 1750/51 O.S.", kG, 2360651},
    {"  10/21\tFebruary   1750/51 ", kJ, 2360651},
    {"21 Feb 1699/700", kJ, 2342034},  // the century carries
    {"21 Feb 1699/00", kJ, 2342034},
    {"29 Feb 1699/1700", kJ, 2342042},  // Julian 1700 is leap
    {"1 January 1750/51", kJ, 2360611},
    {"24 March 1750/51", kJ, 2360693},  // the last day a dual year is written
    {"1 Jan 1709/10", kJ, 2345636},
    {"28/11 Feb 1750/51", kJ, 2360669},  // the Gregorian half in the next month
    {"4/14 Oct 1582", kJ, 2299160},      // the eve of the first Gregorian day,
    {"2/13 Sept. 1752", kJ, 2361221},
};

TEST(DualDate, AcceptedFormsGiveTheirDay) {
  for (const TAccepted& c : kAccepted) {
    try {
      EXPECT_EQ(JulianDayOf(c.text, c.reading), c.jd) << c.text;
    } catch (const TInputError& e) {
      ADD_FAILURE() << c.text << ": " << e.what();
    }
  }
}

TEST(DualDate, FieldsAsWritten) {
  const TDualDate d = ParseDualDate("10/21 Feb. 1750/51");
  EXPECT_EQ(d.day, 10);
  EXPECT_EQ(d.gregorianDay, 21);
  EXPECT_EQ(d.month, 2);
  EXPECT_EQ(d.year, 1750);
  EXPECT_EQ(d.januaryYear, 1751);
  EXPECT_TRUE(d.dualYear);
  EXPECT_EQ(d.marker, TStyleMarker::kNone);
  const TDualDate n = ParseDualDate("21 February 1751 (n.s.)");
  EXPECT_EQ(n.gregorianDay, 0);
  EXPECT_EQ(n.januaryYear, 1751);
  EXPECT_FALSE(n.dualYear);
  EXPECT_EQ(n.marker, TStyleMarker::kNewStyle);
}

struct TRefused {
  const char* text;
  TDualReading reading;
  const char* message;
};

const TRefused kRefused[] = {
    {"10/22 February 1750/51", kJ, "10 February 1751 (Julian) is 21 February 1751 (Gregorian), not 22"},
    {"28/10 Feb 1750/51", kJ, "28 February 1751 (Julian) is 11 March 1751 (Gregorian), not 10"},
    {"10 Feb 1750/52", kJ,
     "dual year 1750/52 does not name two years that follow each other (1750 and 1752)"},
    {"10 Feb 1750/49", kJ,
     "dual year 1750/49 does not name two years that follow each other (1750 and 1849)"},
    {"10 Feb 1750/1750", kJ,
     "dual year 1750/1750 does not name two years that follow each other (1750 and 1750)"},
    {"10 Feb 1750/17501", kJ,
     "dual year '1750/17501' is not a year and the last digits of the next, such as 1750/51"},
    {"10 Feb 0001750/0000051", kJ,
     "dual year '0001750/0000051' is not a year and the last digits of the next, such as 1750/51"},
    {"10 Feb 1750/", kJ, "dual year '1750/' is not a year and the last digits of the next, such as 1750/51"},
    {"25 March 1750/51", kJ,
     "dual year 1750/1751 is written only from 1 January to 24 March, not on 25 March"},
    {"10 April 1750/51", kG,
     "dual year 1750/1751 is written only from 1 January to 24 March, not on 10 April"},
    {"10 Febtember 1750/51", kJ, "unknown month 'Febtember'"},
    {"10 Fe 1750/51", kJ, "unknown month 'Fe'"},
    {"10 13 1750/51", kJ, "month 13 is outside the accepted range 1 to 12"},
    {"10 February 1751 O.S. N.S.", kJ, "O.S. and N.S. together: a date is one or the other"},
    {"10 February 1751 (NS) os", kG, "O.S. and N.S. together: a date is one or the other"},
    {"10/21 February 1751 O.S.", kJ, "a dual day gives both reckonings: O.S. does not go with 10/21"},
    {"O.S. 10 February 1751", kJ, "O.S. goes after the year"},
    {"10 February O.S. 1751", kJ, "O.S. goes after the year"},
    {"10/21 February", kJ,
     "expected DAY MONTH YEAR, such as 10/21 February 1750/51 or 21 February 1751 N.S."},
    {"1 2 3 4 5 6 7 8", kJ,
     "expected DAY MONTH YEAR, such as 10/21 February 1750/51 or 21 February 1751 N.S."},
    {"10/21/1750", kJ, "expected DAY MONTH YEAR, such as 10/21 February 1750/51 or 21 February 1751 N.S."},
    {"0/11 February 1751", kJ, "day 0 is outside the accepted range 1 to 31"},
    {"10/32 February 1751", kJ, "Gregorian day 32 is outside the accepted range 1 to 31"},
    {"x/21 February 1751", kJ, "day 'x' is not a number"},
    {"10/21/3 February 1751", kJ, "Gregorian day '21/3' is not a number"},
    {"10 February 0/1", kJ, "year 0 is outside the accepted range 1 to 9999"},
    {"10 February 9999/10000", kJ,
     "dual year '9999/10000' is not a year and the last digits of the next, such as 1750/51"},
    {"10 February 99999999999999999999 O.S.", kJ,
     "year 99999999999999999999 is outside the accepted range 1 to 9999"},
    {"29 February 1751 O.S.", kG, "29 February 1751 is not a date of the Julian calendar"},
    {"29 Feb 1699/700 N.S.", kJ, "29 February 1700 is not a date of the Gregorian calendar"},
    {"31 April 1751 NS", kJ, "31 April 1751 is not a date of the Gregorian calendar"},
};

TEST(DualDate, RefusalsNameTheProblem) {
  for (const TRefused& c : kRefused) {
    try {
      const int64_t jd = JulianDayOf(c.text, c.reading);
      ADD_FAILURE() << c.text << " was read as Julian Day " << jd;
    } catch (const TInputError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

TEST(DualDate, BeforeChristOnlyWithoutDualParts) {
  EXPECT_THROW(DualDateDay(ParseDualDate("10/21 February 1751"), kJ, true), TInputError);
  EXPECT_THROW(DualDateDay(ParseDualDate("10 February 1750/51"), kJ, true), TInputError);
  // 1 January 4713 B.C. (Julian) is Julian Day 0.
  EXPECT_EQ(DualDateDay(ParseDualDate("1 January 4713 O.S."), kG, true), JDOffset);
}

TEST(DualDate, WhichTextsTakeThisReader) {
  EXPECT_TRUE(HasDualDateForm("10/21 February 1751"));
  EXPECT_TRUE(HasDualDateForm("10 February 1750/1"));
  EXPECT_TRUE(HasDualDateForm("21 February 1751 N.S."));
  EXPECT_TRUE(HasDualDateForm("21 February 1751 (o.s.)"));
  EXPECT_FALSE(HasDualDateForm("21 February 1751"));
  EXPECT_FALSE(HasDualDateForm("1 Sep 1752"));  // a month is never a marker
  EXPECT_FALSE(HasDualDateForm("2000-01-01"));
  EXPECT_FALSE(HasDualDateForm(""));
}

}  // namespace
}  // namespace vardex::formats
