// ISO 8601 calendar dates and EDTF level 0: known days, every day of the
// range read back from its own text, and the refusals.
#include "formats/iso.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/input.h"
#include "formats/cells.h"

namespace vardex::formats {
namespace {

int64_t JulianDayOfIso(const std::string& text) { return static_cast<int64_t>(ParseIsoDay(text)) - JDOffset; }

TEST(Iso, KnownDaysWithNegativeYearsAndYearZero) {
  const std::pair<const char*, int64_t> cases[] = {
      {"2000-01-01", 2451545},
      {"1582-10-15", 2299161},  // the first Gregorian day
      {"0001-01-01", 1721426},
      {"0000-12-31", 1721425},            // 31 December 1 B.C.
      {"0000-01-01", 1721060},            // year 0 is a leap year
      {"-0001-12-31", 1721059},           // 2 B.C.
      {"-4713-11-24", 0},                 // Julian Day 0
      {"+2000-01-01", 2451545},           // an explicit sign
      {"-9999-10-16", -1930711},          // the first day of the range
      {"-9998-01-01", -1930634},          // the first whole year
      {"9999-12-31", 5373484},            // the last
      {"+10000-03-13", 5373557},          // the last day of the range
      {"2000-02-29T23:59:59Z", 2451604},  // a time leaves the date as written
      {"2000-02-29T00:00:00+14:00", 2451604},
      {"2000-02-29T12:30:00-05:30", 2451604},
  };
  for (const auto& [text, jd] : cases) {
    EXPECT_EQ(JulianDayOfIso(text), jd) << text;
    if (std::string(text).find('T') == std::string::npos && text[0] != '+') {
      EXPECT_EQ(IsoText(static_cast<DayNumber>(jd + JDOffset)), text);
    }
  }
  EXPECT_EQ(IsoText(static_cast<DayNumber>(kLastJulianDay + JDOffset)), "+10000-03-13");
}

TEST(Iso, EveryDayOfTheRangeReadsBackItsOwnText) {
  const auto first = static_cast<DayNumber>(kFirstJulianDay + JDOffset);
  const auto last = static_cast<DayNumber>(kLastJulianDay + JDOffset);
  for (DayNumber n = first; n <= last; ++n) {
    const std::string text = IsoText(n);
    ASSERT_EQ(ParseIsoDay(text), n) << text;
  }
}

TEST(Iso, RefusedTextsSayWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"1789", "'1789' names a year, not a day"},
      {"1789-07", "'1789-07' names a month, not a day"},
      {"1789/1790", "'1789/1790' is an interval, not a day"},
      {"1789-07-14/1789-07-15", "is an interval, not a day"},
      {"2023-02-29", "2023-02-29 is not a date of the Gregorian calendar"},
      {"1900-02-29", "not a date of the Gregorian calendar"},
      {"2000-13-01", "month 13 is outside the accepted range 1 to 12"},
      {"2000-00-10", "month 00 is outside"},
      {"10000-01-01", "is not of the form YYYY-MM-DD"},  // five digits need a sign
      {"-10000-01-01", "year -10000 is outside the accepted range -9999 to 10000"},
      {"-9999-10-15", "Julian Day -1930712 is outside the accepted range -1930711 to 5373557"},
      {"+10000-03-14", "Julian Day 5373558 is outside the accepted range -1930711 to 5373557"},
      {"+10001-01-01", "year +10001 is outside the accepted range -9999 to 10000"},
      {"1985-04-12T23:20:50.52Z", "has a fraction of a second; give whole seconds"},
      {"+99999999999999999999-01-01", "outside"},
      {"2000-1-01", "is not of the form YYYY-MM-DD"},
      {"200-01-01", "is not of the form YYYY-MM-DD"},
      {"2000-01-01x", "is not of the form YYYY-MM-DD"},
      {"2000-01-01T25:00:00", "hour 25 is outside"},
      {"2000-01-01T12:00", "time of '2000-01-01T12:00' is not of the form hh:mm:ss"},
      {"2000-01-01T12:00:00+0100", "is not of the form"},
      {"2000-01-01T12:00:00Q", "has a bad time zone"},
      {"", "is not of the form YYYY-MM-DD"},
      {"-", "is not of the form YYYY-MM-DD"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseIsoDay(text);
      ADD_FAILURE() << text << " was accepted";
    } catch (const TInputError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << text << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace vardex::formats
