#include "report/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cal/calbase.h"
#include "host/memory/window.h"
#include "report/display.h"

namespace vardex {
namespace {

struct Line {
  int32_t kind;
  std::string text;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) { return os << l.kind << " [" << l.text << "]"; }

std::vector<Line> Lines(const TDisplay& d) {
  std::vector<Line> out;
  for (const auto& l : d.Lines()) out.push_back({l.kind, l.text.value_or("")});
  return out;
}

class ConversionTest : public ::testing::Test {
 protected:
  host::TMemoryWindow window;
  TDisplay display{window};

  std::vector<Line> Report(int32_t julianDay, bool isToday = false) {
    display.ShowConversion(julianDay + JDOffset, 5113122, isToday);
    return Lines(display);
  }
};

TEST_F(ConversionTest, BeginsAsTheWorkedExample) {
  const std::vector<Line> want = {
      {2, "Julian day number:  2 451 545"},
      {0, ""},
      {0, "Day of week:"},
      {1, "Saturday, Dies Saturni, Sabato, Samedi, Samstag"},
      {0, ""},
      {0, "Gregorian Calendar:\t01/01/2000 A.D."},
      {1, "The 1st day of January, 2000 Anno Domini"},
      {0, ""},
      {0, "Julian Calendar:"},
      {0, "  Historical date with New Year's Day on January 1st\t19/12/1999 A.D."},
      {1, "The 19th day of December, 1999 Anno Domini"},
      {0, ""},
  };
  const auto got = Report(2451545);
  ASSERT_GE(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
  EXPECT_EQ(got.back(), (Line{0, ""})) << "the report ends with a blank line";
  EXPECT_EQ(display.CurrentJulianDay(), 2451545);
}

TEST_F(ConversionTest, JulianDayLine) {
  struct Case {
    int32_t julianDay;
    bool isToday;
    std::optional<int32_t> mark;
    const char* want;
  };
  const Case cases[] = {
      {2451545, true, std::nullopt, "Julian day number of TODAY:  2 451 545"},
      {0, false, std::nullopt, "Julian day number:          0"},
      {-1930711, false, std::nullopt, "Julian day number: -1 930 711"},
      {2451545, false, 2451545, "Julian day number:  2 451 545, (0 days from marked date.)"},
      {2451545, false, 2451545 + 1234567,
       "Julian day number:  2 451 545, (-1 234 567 days from marked date.)"},
      {2451545, false, 2451545 - 12345, "Julian day number:  2 451 545, (12 345 days from marked date.)"},
      {5373557, false, -1930711, "Julian day number:  5 373 557, (7 304 268 days from marked date.)"},
  };
  for (const Case& c : cases) {
    TDisplay d(window);
    if (c.mark) d.MarkJulianDay(*c.mark);
    d.ShowConversion(c.julianDay + JDOffset, 5113122, c.isToday);
    ASSERT_FALSE(d.Lines().empty());
    EXPECT_EQ(d.Lines()[0].kind, 2);
    EXPECT_EQ(d.Lines()[0].text.value_or(""), c.want);
  }
}

TEST_F(ConversionTest, EventsStandBeforeTheWeekday) {
  const auto lines = Report(2415100);  // 21 March 1900
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[2], (Line{0, "Vernal Equinox 02h GMT"}));
  EXPECT_EQ(lines[3], (Line{0, ""}));
  EXPECT_EQ(lines[4], (Line{0, "Day of week:"}));
  EXPECT_EQ(display.LastConversion().events, "Vernal Equinox 02h GMT");
  Report(2415101);
  EXPECT_FALSE(display.LastConversion().events.has_value());
}

// The calendar headings of a report, in order.
std::vector<std::string> Headings(const std::vector<Line>& lines) {
  std::vector<std::string> out;
  for (const Line& l : lines) {
    const auto at = l.text.find(" Calendar:");
    if (l.kind == 0 && at != std::string::npos) out.push_back(l.text.substr(0, at));
  }
  return out;
}

TEST_F(ConversionTest, CalendarsStandInTheirFixedOrder) {
  // The ecclesiastical heading stands after the ISO line on feast days only.
  const auto withoutFeasts = [](std::vector<std::string> h) {
    h.erase(std::remove(h.begin(), h.end(), "English Ecclesiastical"), h.end());
    return h;
  };
  const std::vector<std::string> all = {
      "Gregorian", "Julian",   "ISO",    "English Regnal", "Roman", "French Republican", "Jewish",
      "Islamic",   "Egyptian", "Coptic", "Saka",           "Mayan", "Chinese",           "Bahá’í"};
  std::vector<std::string> withFeast = all;
  withFeast.insert(withFeast.begin() + 3, "English Ecclesiastical");
  EXPECT_EQ(Headings(Report(2451545)), withFeast);  // 1 January 2000, the Circumcision
  std::vector<std::string> before1900 = all;
  before1900.erase(before1900.begin() + 2);  // no ISO line at all before 1900
  EXPECT_EQ(withoutFeasts(Headings(Report(2415020))), before1900);
  EXPECT_EQ(withoutFeasts(Headings(Report(2415021))), all);
  EXPECT_EQ(Headings(Report(0)), before1900);
}

TEST_F(ConversionTest, JulianStyleLinesFollowTheStyle) {
  for (int32_t style = 1; style <= 4; ++style) {
    display.SetNewYearStyle(style, 0);
    const auto lines = Report(2451545 - 300);  // 7 March 1999 (Julian 22 February)
    std::size_t at = 0;
    while (at < lines.size() && lines[at].text != "Julian Calendar:") ++at;
    std::size_t n = 1;
    while (at + n < lines.size() && !lines[at + n].text.empty()) ++n;
    EXPECT_EQ(n - 1, style == 1 ? 2u : 4u) << style;
    if (style == 2) {
      EXPECT_EQ(lines[at + 3],
                (Line{0, "  Old Style date with New Year's Day on March 25th \t22/02/1998 A.D."}));
      const TConversion& c = display.LastConversion();
      ASSERT_TRUE(c.calendars[1].style.has_value());
      EXPECT_EQ(c.calendars[1].style->shortText, "22/02/1998 A.D.");
    }
  }
}

TEST_F(ConversionTest, OutsideACalendarItsHeadingHasNoDateAndItsMessageFollows) {
  const auto lines = Report(0);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].text == "Islamic Calendar:") {
      EXPECT_EQ(lines[i + 1], (Line{1, "Islamic dates before 16th July 622 A.D. are not defined"}));
      EXPECT_EQ(lines[i + 2], (Line{0, ""}));
      return;
    }
  }
  ADD_FAILURE() << "no Islamic heading";
}

TEST_F(ConversionTest, RegnalYearsEndWithToday) {
  display.ShowConversion(5113122 + 1, 5113122, false);
  const auto lines = Lines(display);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].text == "English Regnal Calendar:") {
      EXPECT_EQ(lines[i + 1], (Line{1, "English Regnal Dates after Today are not defined"}));
      return;
    }
  }
  ADD_FAILURE() << "no English Regnal heading without a date";
}

TEST_F(ConversionTest, EcclesiasticalFeastsOfTheDay) {
  Report(2451545);
  EXPECT_EQ(display.LastConversion().ecclesiastical, "Circumcision");
  const auto lines = Lines(display);
  const auto at = std::find(lines.begin(), lines.end(), Line{0, "English Ecclesiastical Calendar:"});
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), (Line{1, "Circumcision"}));
  EXPECT_EQ(*(at + 2), (Line{0, ""}));
}

TEST(GroupDigits, Table) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"0", "0"},
      {"1234", "1234"},
      {"-1234", "-1234"},
      {"12345", "12 345"},
      {"-12345", "-12 345"},
      {"123456", "123 456"},
      {"-123456", "-123 456"},
      {"2451545", "2 451 545"},
      {"-1234567", "-1 234 567"},
      {"1234567890", "1 234 567 890"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GroupDigits(c.in), c.want) << c.in;
}

TEST_F(ConversionTest, CursorIsWaitWhileWritingThenArrow) {
  Report(2451545);
  // From the arrow to the wait cursor and back.
  EXPECT_EQ(window.cursorChanges, 2);
  EXPECT_EQ(window.cursor, host::TCursor::Arrow);
}

TEST_F(ConversionTest, DataMatchesTheLines) {
  Report(2451545);
  const TConversion& c = display.LastConversion();
  EXPECT_EQ(c.julianDay, 2451545);
  EXPECT_FALSE(c.today);
  EXPECT_EQ(c.weekday[0], "Saturday");
  EXPECT_EQ(c.weekday[4], "Samstag");
  ASSERT_GE(c.calendars.size(), 2u);
  EXPECT_EQ(c.calendars[0].name, "Gregorian");
  EXPECT_EQ(c.calendars[0].shortText, "01/01/2000 A.D.");
  EXPECT_EQ(c.calendars[1].name, "Julian");
  EXPECT_EQ(c.calendars[1].longText, "The 19th day of December, 1999 Anno Domini");
}

// Reports over the whole accepted range: every line has text where it
// should, and no block is missing its blank line (run under the sanitizers
// too).
TEST_F(ConversionTest, SampleAcrossTheRange) {
  std::mt19937 rng(20261213);
  std::uniform_int_distribution<int32_t> jd(-1930711, 5373557);
  std::vector<int32_t> days = {-1930711, -1930710, -1, 0, 1, 5373556, 5373557};
  for (int i = 0; i < 300; ++i) days.push_back(jd(rng));
  for (int32_t d : days) {
    const auto lines = Report(d);
    ASSERT_GT(lines.size(), 8u) << d;
    EXPECT_EQ(lines.back(), (Line{0, ""})) << d;
    for (const Line& l : lines) {
      if (l.kind == 1) {
        EXPECT_FALSE(l.text.empty()) << d;
      }
    }
    std::ostringstream saved;
    display.SaveText(saved);
    EXPECT_FALSE(saved.str().empty());
  }
}

}  // namespace
}  // namespace vardex
