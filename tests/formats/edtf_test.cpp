// EDTF levels 0 to 2: the examples of the Library of Congress text with the
// days each allows, where the qualifiers fall, the refusals, and the days
// read against the ISO reader over the whole range.
#include "formats/edtf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/input.h"
#include "cal/registry.h"
#include "formats/iso.h"

namespace vardex::formats {
namespace {

// An end as the table writes it: an ISO day, "open" or "unknown".
std::string EndText(const std::optional<DayNumber>& n, TEdtfBound bound) {
  if (n) return IsoText(*n);
  return bound == TEdtfBound::kOpen ? "open" : "unknown";
}

struct TKnown {
  const char* value;
  int level;
  const char* earliest;
  const char* latest;
};

// The examples of the EDTF text (February 2019), level by level, with a few
// of our own where its meaning needs pinning (marked).
const TKnown kKnown[] = {
    // Level 0: dates, dates and times, intervals.
    {"1985-04-12", 0, "1985-04-12", "1985-04-12"},
    {"1985-04", 0, "1985-04-01", "1985-04-30"},
    {"1985", 0, "1985-01-01", "1985-12-31"},
    {"1985-04-12T23:20:30", 0, "1985-04-12", "1985-04-12"},
    {"1985-04-12T23:20:30Z", 0, "1985-04-12", "1985-04-12"},
    {"1985-04-12T23:20:30-04", 0, "1985-04-12", "1985-04-12"},
    {"1985-04-12T23:20:30+04:30", 0, "1985-04-12", "1985-04-12"},
    {"1964/2008", 0, "1964-01-01", "2008-12-31"},
    {"2004-06/2006-08", 0, "2004-06-01", "2006-08-31"},
    {"2004-02-01/2005-02-08", 0, "2004-02-01", "2005-02-08"},
    {"2004-02-01/2005-02", 0, "2004-02-01", "2005-02-28"},
    {"2004-02-01/2005", 0, "2004-02-01", "2005-12-31"},
    {"2005/2006-02", 0, "2005-01-01", "2006-02-28"},
    {"0000", 0, "0000-01-01", "0000-12-31"},  // ours: 1 B.C., a leap year
    // Level 1.
    {"Y1000000", 1, nullptr, nullptr},  // ours: letter-prefixed years in range are none
    {"2001-21", 1, "2001-03-01", "2001-05-31"},
    {"2001-24", 1, "2001-12-01", "2002-02-28"},  // ours: a winter runs into the next year
    {"1984?", 1, "1984-01-01", "1984-12-31"},
    {"2004-06~", 1, "2004-06-01", "2004-06-30"},
    {"2004-06-11%", 1, "2004-06-11", "2004-06-11"},
    {"201X", 1, "2010-01-01", "2019-12-31"},
    {"20XX", 1, "2000-01-01", "2099-12-31"},
    {"2004-XX", 1, "2004-01-01", "2004-12-31"},
    {"1985-04-XX", 1, "1985-04-01", "1985-04-30"},
    {"1985-XX-XX", 1, "1985-01-01", "1985-12-31"},
    {"1985-04-12/..", 1, "1985-04-12", "open"},
    {"1985-04/..", 1, "1985-04-01", "open"},
    {"1985/..", 1, "1985-01-01", "open"},
    {"../1985-04-12", 1, "open", "1985-04-12"},
    {"../1985-04", 1, "open", "1985-04-30"},
    {"../1985", 1, "open", "1985-12-31"},
    {"1985-04-12/", 1, "1985-04-12", "unknown"},
    {"1985-04/", 1, "1985-04-01", "unknown"},
    {"1985/", 1, "1985-01-01", "unknown"},
    {"/1985-04-12", 1, "unknown", "1985-04-12"},
    {"/1985-04", 1, "unknown", "1985-04-30"},
    {"/1985", 1, "unknown", "1985-12-31"},
    {"1984~/2004-06", 1, "1984-01-01", "2004-06-30"},
    {"1984/2004-06~", 1, "1984-01-01", "2004-06-30"},
    {"1984~/2004~", 1, "1984-01-01", "2004-12-31"},
    {"1984-06?/2004-08?", 1, "1984-06-01", "2004-08-31"},
    {"1984-06-02?/2004-08-08~", 1, "1984-06-02", "2004-08-08"},
    {"1984-06-02?/", 1, "1984-06-02", "unknown"},
    {"-1985", 1, "-1985-01-01", "-1985-12-31"},
    // Level 2: exponents and significant digits.
    {"1950S2", 2, "1900-01-01", "1999-12-31"},
    {"Y2E3", 2, "2000-01-01", "2000-12-31"},       // ours: an exponent year in range
    {"Y-1E3S1", 2, "-1999-01-01", "-1000-12-31"},  // ours
    {"-1950S2", 2, "-1999-01-01", "-1900-12-31"},  // ours
    // Sub-year groupings.
    {"2001-34", 2, "2001-04-01", "2001-06-30"},
    {"2001-25", 2, "2001-03-01", "2001-05-31"},
    {"2001-29", 2, "2001-09-01", "2001-11-30"},
    {"2001-30", 2, "2001-12-01", "2002-02-28"},
    {"2001-38", 2, "2001-05-01", "2001-08-31"},
    {"2001-41", 2, "2001-07-01", "2001-12-31"},
    // Sets.
    {"[1667,1668,1670..1672]", 2, "1667-01-01", "1672-12-31"},
    {"[..1760-12-03]", 2, "open", "1760-12-03"},
    {"[1760-12..]", 2, "1760-12-01", "open"},
    {"[1760-01,1760-02,1760-12..]", 2, "1760-01-01", "open"},
    {"[1667,1760-12]", 2, "1667-01-01", "1760-12-31"},
    {"[..1984]", 2, "open", "1984-12-31"},
    {"{1667,1668,1670..1672}", 2, "1667-01-01", "1672-12-31"},
    {"{1960,1961-12}", 2, "1960-01-01", "1961-12-31"},
    {"{..1984}", 2, "open", "1984-12-31"},
    {"[1985-04-12]", 2, "1985-04-12", "1985-04-12"},
    // Qualification of parts.
    {"2004?-06-11", 2, "2004-06-11", "2004-06-11"},
    {"2004-06~-11", 2, "2004-06-11", "2004-06-11"},
    {"?2004-06-~11", 2, "2004-06-11", "2004-06-11"},
    {"2004-%06-11", 2, "2004-06-11", "2004-06-11"},
    // Unspecified digits anywhere.
    {"156X-12-25", 2, "1560-12-25", "1569-12-25"},
    {"15XX-12-25", 2, "1500-12-25", "1599-12-25"},
    {"XXXX-12-XX", 2, "0000-12-01", "9999-12-31"},
    {"1XXX-XX", 2, "1000-01-01", "1999-12-31"},
    {"1XXX-12", 2, "1000-12-01", "1999-12-31"},
    {"1984-1X", 2, "1984-10-01", "1984-12-31"},
    {"2004-XX-12", 2, "2004-01-12", "2004-12-12"},  // ours: the twelfth of some month
    {"1985-04-3X", 2, "1985-04-30", "1985-04-30"},  // ours: April has no 31st
    {"XXXX-02-29", 2, "0000-02-29", "9996-02-29"},  // ours: leap years only
    {"-156X", 1, "-1569-01-01", "-1560-12-31"},     // ours
    // Intervals of level 2.
    {"2004-06-~01/2004-06-~20", 2, "2004-06-01", "2004-06-20"},
    {"2004-06-XX/2004-07-03", 1, "2004-06-01", "2004-07-03"},
    {"2004-06?-~01/..", 2, "2004-06-01", "open"},
};

TEST(Edtf, ExamplesGiveTheirLevelAndDays) {
  for (const TKnown& k : kKnown) {
    try {
      const TEdtfValue v = ParseEdtf(k.value);
      if (!k.earliest) {
        ADD_FAILURE() << k.value << " was not refused as out of range";
        continue;
      }
      EXPECT_EQ(v.level, k.level) << k.value;
      EXPECT_EQ(EndText(v.earliest, v.earliestBound), k.earliest) << k.value;
      EXPECT_EQ(EndText(v.latest, v.latestBound), k.latest) << k.value;
      EXPECT_EQ(v.earliest.has_value(), v.earliestBound == TEdtfBound::kDay) << k.value;
      EXPECT_EQ(v.latest.has_value(), v.latestBound == TEdtfBound::kDay) << k.value;
    } catch (const TInputError& e) {
      EXPECT_EQ(k.earliest, nullptr) << k.value << ": " << e.what();
    }
  }
}

// Qualifiers widen nothing, and land on the parts the text gives them to.
TEST(Edtf, QualifiersFallOnTheirParts) {
  struct Case {
    const char* value;
    const char* uncertain;  // y, m, d for year, month, day
    const char* approximate;
  };
  const Case cases[] = {
      {"2004-06-11", "", ""},        {"1984?", "y", ""},         {"2004-06~", "", "ym"},
      {"2004-06-11%", "ymd", "ymd"}, {"2004?-06-11", "y", ""},    // right of a part: it and those before
      {"2004-06~-11", "", "ym"},     {"?2004-06-~11", "y", "d"},  // left of a part: that part only
      {"2004-%06-11", "m", "m"},     {"2004-?06-11", "m", ""},   {"?2004-06~-11", "y", "ym"},
      {"2004?-06-~11", "y", "d"},    {"2001-21~", "", "ym"},
  };
  for (const Case& c : cases) {
    const TEdtfValue v = ParseEdtf(c.value);
    std::string uncertain, approximate;
    for (int p = 0; p < 3; ++p) {
      if (v.date->qualifiers[p].uncertain) uncertain += "ymd"[p];
      if (v.date->qualifiers[p].approximate) approximate += "ymd"[p];
    }
    EXPECT_EQ(uncertain, c.uncertain) << c.value;
    EXPECT_EQ(approximate, c.approximate) << c.value;
    const TEdtfValue bare = ParseEdtf(std::string(c.value).substr(0, 4) == "2001" ? "2001-21" : "2004-06-11");
    if (std::string(c.value) != "1984?" && std::string(c.value) != "2004-06~") {
      EXPECT_EQ(v.earliest, bare.earliest) << c.value;
      EXPECT_EQ(v.latest, bare.latest) << c.value;
    }
  }
}

TEST(Edtf, KindsAndEnds) {
  const TEdtfValue interval = ParseEdtf("1985/..");
  EXPECT_EQ(interval.kind, TEdtfKind::kInterval);
  EXPECT_EQ(interval.endBound, TEdtfBound::kOpen);
  EXPECT_FALSE(interval.end.has_value());
  EXPECT_EQ(ParseEdtf("/1985").startBound, TEdtfBound::kUnknown);
  const TEdtfValue oneOf = ParseEdtf("[1667,1668,1670..1672]");
  EXPECT_EQ(oneOf.kind, TEdtfKind::kOneOf);
  ASSERT_EQ(oneOf.members.size(), 3u);
  EXPECT_TRUE(oneOf.members[2].range);
  EXPECT_EQ(oneOf.members[2].to->text, "1672");
  EXPECT_EQ(ParseEdtf("{1960,1961-12}").kind, TEdtfKind::kAllOf);
  const TEdtfValue time = ParseEdtf("1985-04-12T23:20:30+04:30");
  EXPECT_EQ(time.date->time, "23:20:30+04:30");
  EXPECT_EQ(time.date->precision, TEdtfPrecision::kDay);
  const TEdtfValue digits = ParseEdtf("Y-1E3S1");
  EXPECT_EQ(digits.date->significantDigits, 1);
  EXPECT_EQ(digits.date->firstYear, -1999);
  EXPECT_EQ(digits.date->lastYear, -1000);
  EXPECT_TRUE(ParseEdtf("156X-12-XX").date->unspecified[0]);
  EXPECT_FALSE(ParseEdtf("156X-12-XX").date->unspecified[1]);
  EXPECT_TRUE(ParseEdtf("156X-12-XX").date->unspecified[2]);
}

// What is not EDTF names the character where it fails.
TEST(Edtf, RefusalsNameWhereTheValueFails) {
  struct Case {
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"", "at character 1, the value is empty"},
      {"85", "at character 3, the year needs 4 digits or X"},
      {"19850412", "at character 5, a year of more than four digits is written with 'Y'"},
      {"1985-4-12", "at character 7, the month needs 2 digits or X"},
      {"1985-13", "at character 6, the month is 01 to 12, or a grouping 21 to 41"},
      {"1985-00", "at character 6, the month is 01 to 12"},
      {"1985-42", "at character 6, the month is 01 to 12"},
      {"1985-04-32", "at character 9, the day is 01 to 31"},
      {"2001-21-01", "at character 8, a season or other grouping has no days"},
      {"1985-04-12T24:00:00", "at character 12, the hour is past 23"},
      {"1985-04-12T23:20", "at character 17, a time is written hh:mm:ss"},
      {"1985-04?T23:20:30", "at character 9, a time follows only a whole day"},
      {"1985-04-12T23:20:30/2000", "a date of an interval or a set has no time"},
      {"1985-04-12T23:20:30.5", "unexpected character"},
      {"Y1234", "at character 2, a year after 'Y' has more than four digits"},
      {"Y", "'Y' is followed by the digits of a year"},
      {"Y12345-01", "a year with 'Y' or 'S' stands alone"},
      {"1950S2-01", "a year with 'Y' or 'S' stands alone"},
      {"1950S5", "a year of 4 digits has 1 to 4 significant digits"},
      {"1950S0", "has 1 to 4 significant digits"},
      {"19X0S2", "a year with X has no significant digits"},
      {"Y2E", "'E' is followed by the digits of an exponent"},
      {"-0000", "year zero takes no sign"},
      {"+1985", "the year needs 4 digits or X"},
      {"1985??", "unexpected character"},
      {"1985-04-12 ", "unexpected character"},
      {"1985/1986/1987", "at character 10, an interval has one '/'"},
      {"/", "an interval needs a date at one end at least"},
      {"../..", "an interval needs a date at one end at least"},
      {"../", "an interval needs a date at one end at least"},
      {"[]", "a set has a member at least"},
      {"[1667,,1668]", "at character 7, a member of a set is missing"},
      {"[1667", "a set ends with ']'"},
      {"{1667]", "a set ends with '}'"},
      {"[1667,..1668]", "only the first member may be open at its start"},
      {"[1667..,1668]", "only the last member may be open at its end"},
      {"[..]", "a range needs a date at one end at least"},
      {"[1667 ,1668]", "unexpected character"},
      {"1985-04-12\xff", "unexpected character"},
  };
  for (const Case& c : cases) {
    try {
      ParseEdtf(c.value);
      ADD_FAILURE() << c.value << " was accepted";
    } catch (const TInputError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("is not EDTF"), std::string::npos) << c.value << ": " << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << c.value << ": " << what;
    }
  }
}

// EDTF, but naming no day, or days past the program's: said so, never a
// wrong day.
TEST(Edtf, DaysThatAreNotOrLiePastTheRangeAreRefused) {
  struct Case {
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"2023-02-29", "'2023-02-29' names no day of the Gregorian calendar"},
      {"2004-02-3X", "names no day"},
      {"1XX1-02-29", "names no day"},  // no leap year ends in 1
      {"1985-04-31/1986", "'1985-04-31' names no day"},
      {"2005/2004", "'2005/2004' ends before it begins"},
      {"2004-06-12/2004-06-11", "ends before it begins"},
      {"[1672..1670]", "'1672..1670' ends before it begins"},
      {"Y170000002", "'Y170000002' lies outside the days vardex reckons, -9999-10-16 to +10000-03-13"},
      {"Y-170000002", "lies outside the days vardex reckons"},
      {"Y17E7", "lies outside"},
      {"Y-17E7", "lies outside"},
      {"Y171010000S3", "lies outside"},
      {"Y3388E2S3", "lies outside"},
      {"Y99999999999999999999999999999E99999", "lies outside"},
      {"Y-9E99S1", "lies outside"},
      {"Y10001", "lies outside"},
      {"Y10000", "'Y10000' reaches outside"},  // to 13 March only
      {"-9999", "reaches outside"},            // from 16 October only
      {"-XXXX", "reaches outside"},
      {"-9999-10-15", "lies outside"},
      {"1985/Y10001", "'Y10001' lies outside"},
      {"[1985,Y-10000]", "lies outside"},
  };
  for (const Case& c : cases) {
    try {
      ParseEdtf(c.value);
      ADD_FAILURE() << c.value << " was accepted";
    } catch (const TInputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.value << ": " << e.what();
    }
  }
  // The first day of the range itself (the last, in year 10000, has no
  // EDTF form: a 'Y' year stands alone).
  EXPECT_EQ(*ParseEdtf("-9999-10-16").earliest, kFirstJulianDay + JDOffset);
}

// Every year of the range, and the months of a leap and a common year,
// begin and end where the ISO reader puts their first and last days.
TEST(Edtf, YearsAndMonthsAgreeWithTheIsoReader) {
  for (int64_t y = -9998; y <= 9999; ++y) {
    const std::string year = (y < 0 ? "-" : "") +
                             std::string(4 - std::to_string(y < 0 ? -y : y).size(), '0') +
                             std::to_string(y < 0 ? -y : y);
    const TEdtfValue v = ParseEdtf(year);
    ASSERT_EQ(*v.earliest, ParseIsoDay(year + "-01-01")) << year;
    ASSERT_EQ(*v.latest, ParseIsoDay(year + "-12-31")) << year;
  }
  for (const char* year : {"1900", "2000", "-0001"}) {
    for (int m = 1; m <= 12; ++m) {
      const std::string month = std::string(year) + (m < 10 ? "-0" : "-") + std::to_string(m);
      const TEdtfValue v = ParseEdtf(month);
      EXPECT_EQ(*v.earliest, ParseIsoDay(month + "-01")) << month;
      EXPECT_EQ(IsoText(*v.latest + 1).substr(IsoText(*v.latest + 1).size() - 2), "01") << month;
      EXPECT_EQ(IsoText(*v.latest).substr(0, month.size()), month) << month;
    }
  }
}

}  // namespace
}  // namespace vardex::formats
