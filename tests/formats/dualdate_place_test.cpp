// Dual dates and O.S./N.S. read with a place: the year is the one the place
// numbered from its own New Year's Day, in its own era.
#include <gtest/gtest.h>

#include <string>

#include "base/input.h"
#include "cal/gregorian.h"
#include "cal/places.h"
#include "formats/dualdate.h"

namespace vardex::formats {
namespace {

constexpr TDualReading kJ = TDualReading::kJulian;
constexpr TDualReading kG = TDualReading::kGregorian;

const place::TPlace& Place(const char* code) {
  const place::TPlace* p = place::FindPlace(code);
  EXPECT_NE(p, nullptr) << code;
  return *p;
}

DayNumber In(const char* text, TDualReading reading, const char* code) {
  return DualDateDayIn(ParseDualDate(text), reading, Place(code));
}

TEST(DualDateInPlace, TheYearIsThePlacesOwn) {
  struct Case {
    const char* text;
    TDualReading reading;
    const char* place;
    DayNumber want;
  };
  const Case cases[] = {
      {"10/21 February 1750/51", kJ, "britain", place::JulianDay(10, 2, 1751)},
      {"10 February 1750 O.S.", kG, "britain", place::JulianDay(10, 2, 1751)},
      {"10 February 1751 O.S.", kG, "scotland", place::JulianDay(10, 2, 1751)},
      {"25 March 1750 O.S.", kJ, "britain", place::JulianDay(25, 3, 1750)},
      {"10 February 1748 N.S.", kJ, "florence", place::GregorianDay(10, 2, 1749)},
      {"10 February 1748/49", kG, "florence", place::GregorianDay(10, 2, 1749)},
      {"10 February 1750 N.S.", kJ, "florence", place::GregorianDay(10, 2, 1750)},
      {"10 February 1748 N.S.", kJ, "pisa", place::GregorianDay(10, 2, 1748)},
      {"1 April 1748 N.S.", kJ, "pisa", place::GregorianDay(1, 4, 1747)},
      {"15 February 1700 O.S.", kG, "venice", place::JulianDay(15, 2, 1701)},
      {"1 September 7208 O.S.", kG, "russia", place::JulianDay(1, 9, 1699)},
      {"31 August 7207 O.S.", kG, "russia", place::JulianDay(31, 8, 1699)},
      {"1 January 1700 O.S.", kG, "russia", place::JulianDay(1, 1, 1700)},
  };
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(In(c.text, c.reading, c.place), c.want) << c.text << " in " << c.place;
    } catch (const TInputError& e) {
      ADD_FAILURE() << c.text << " in " << c.place << ": " << e.what();
    }
  }
}

TEST(DualDateInPlace, RefusalsSayWhy) {
  struct Case {
    const char* text;
    const char* place;
    const char* message;
  };
  const Case cases[] = {
      {"10 February 1750/51", "scotland",
       "10 February 1750/51 was not written so in scotland, where the year then began on 1 January"},
      {"31 August 7208 O.S.", "russia",
       "31 August 7208 O.S. was not written so in russia, where the year then began on 1 September, before 1 "
       "January"},
      {"10 April 1564 O.S.", "france",
       "10 April 1564 O.S. occurred twice in france: on 10 April 1564 (Julian) and on 10 April 1565 "
       "(Julian)"},
      {"31 April 1700 O.S.", "britain", "31 April 1700 O.S. is not a date of the Julian calendar"},
      {"10/22 February 1750/51", "britain",
       "10/22 February 1750/51 (Julian) is 21 February 1751 (Gregorian), not 22"},
      // Pisa's 1750 began on 25 March 1749, and 1 January 1750 began the
      // January count.
      {"1 April 1750 N.S.", "pisa",
       "1 April 1750 N.S. occurred twice in pisa: on 1 April 1749 (Gregorian) and on 1 April 1750 "
       "(Gregorian)"},
  };
  for (const Case& c : cases) {
    try {
      In(c.text, kJ, c.place);
      ADD_FAILURE() << c.text << " in " << c.place << " was taken";
    } catch (const TInputError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text << " in " << c.place;
    }
  }
}

// England's dual years are the ones the plain reader knows: with the place
// they name the same days, every day they were written, 1600 to 1751.
TEST(DualDateInPlace, BritainAgreesWithThePlainReadingEveryDay) {
  for (int32_t year = 1600; year <= 1750; ++year) {
    for (DayNumber n = place::JulianDay(1, 1, year + 1); n <= place::JulianDay(24, 3, year + 1); ++n) {
      const TCalDate d = place::JulianDateOf(n);
      const std::string text = std::to_string(d.day) + " " + greg::MonthName(d.month) + " " +
                               std::to_string(year) + "/" + std::to_string(year + 1);
      const TDualDate date = ParseDualDate(text);
      ASSERT_EQ(DualDateDay(date, kJ, false), n) << text;
      ASSERT_EQ(DualDateDayIn(date, kJ, Place("britain")), n) << text;
    }
  }
}

}  // namespace
}  // namespace vardex::formats
