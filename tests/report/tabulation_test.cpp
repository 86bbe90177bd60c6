#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "base/format.h"
#include "events/factory.h"
#include "host/memory/window.h"
#include "report/display.h"

namespace vardex {
namespace {

class TabulationTest : public ::testing::Test {
 protected:
  host::TMemoryWindow window;
  TDisplay display{window};

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& l : display.Lines()) out.push_back(l.text.value_or(""));
    return out;
  }
  std::vector<std::string> Saved() const {
    std::ostringstream s;
    display.SaveText(s);
    std::vector<std::string> out;
    std::istringstream in(s.str());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

TEST_F(TabulationTest, UnknownCodeLeavesTheTextAndSaysSo) {
  display.ShowConversion(5113122, 5113122, false);
  const auto before = Texts();
  for (int32_t code : {99, -1, 19, 21}) {
    display.ShowYearCalendar(code, 2000);
    display.ShowAlmanac(code, 2001, 5113122);
  }
  EXPECT_EQ(Texts(), before);
  ASSERT_EQ(window.messages.size(), 8u);
  EXPECT_EQ(window.messages[0].text, "Calendar display for 99 year 2000 not implemented");
  EXPECT_EQ(window.messages[1].text, "Almanac display for 99 year 2001 not implemented");
  EXPECT_EQ(window.messages[0].title, "Calendar");
  EXPECT_EQ(window.messages[0].icon, host::TMessageIcon::Exclamation);
}

TEST_F(TabulationTest, YearStartingOnSundayFillsTheFirstWeekColumn) {
  display.ShowYearCalendar(kCodeGregorian, 2023);  // 1 January 2023 was a Sunday
  const auto t = Texts();
  EXPECT_EQ(t[0], "Gregorian Calendar for Year 2023");
  EXPECT_EQ(display.Lines()[0].kind, 2);
  EXPECT_EQ(t[2], "A.D. 2023 - a common year with 365 days");
  EXPECT_EQ(t[4], "Easter Sunday: 9 April");  // the year's events
  EXPECT_EQ(t[7], "\t\tJanuary\t\t\t\t\t\t\tFebruary\t\t\t\t\t\t\tMarch");
  EXPECT_EQ(display.Lines()[7].kind, 3);
  EXPECT_EQ(
      t[9],
      "Sun    \t1\t\t8\t15\t22\t29\t    \t\t\t5\t12\t19\t26\t    \t\t\t5\t12\t19\t26\t    \t\t\t\t\t\t\t");
  EXPECT_EQ(
      t[12],
      "Wed    \t4\t\t11\t18\t25\t\t    \t1\t\t8\t15\t22\t\t    \t1\t\t8\t15\t22\t29\t    \t\t\t\t\t\t\t");
  // Four bands of three months, each: two blanks, heading, blank, seven rows.
  EXPECT_EQ(t.size(), 5u + 4 * 11);
}

TEST_F(TabulationTest, SavedGridLinesUpTheWeeks) {
  display.ShowYearCalendar(kCodeGregorian, 2023);
  const auto s = Saved();
  const std::string sun = s[9], wed = s[12];
  // Right-aligned weeks: the ends of "1" and "4", "8" and "11", "29" and
  // "25 " line up.
  EXPECT_EQ(sun.find(" 1 ") + 2, wed.find(" 4 ") + 2);
  EXPECT_EQ(sun.find(" 8 ") + 2, wed.find("11 ") + 2);
  EXPECT_EQ(sun.find("29 ") + 2, wed.find("25 ") + 2 + 3);
}

TEST_F(TabulationTest, AlmanacRowsAndWeekSeparators) {
  display.ShowAlmanac(kCodeJulian, 2000, 5113122);
  const auto t = Texts();
  EXPECT_EQ(t[0], "Julian Almanac for year 2000");
  EXPECT_EQ(t[2], "A.D. 2000 - a leap year with 366 days");
  int rows = 0, separators = 0, sundays = 0;
  std::string firstRow, lastRow;
  for (const std::string& line : t) {
    if (line == "---") ++separators;
    if (line.rfind("\t", 0) == 0 && line.find("\t", 1) != std::string::npos) {
      ++rows;
      if (firstRow.empty()) firstRow = line;
      lastRow = line;
      if (line.find("\tSun\t") != std::string::npos) ++sundays;
    }
  }
  EXPECT_EQ(rows, 366);
  EXPECT_EQ(separators, sundays);
  EXPECT_EQ(firstRow, "\t1\tFri\t1\tJanuary\t14\tJan   \tCircumcision");
  EXPECT_EQ(lastRow, "\t366\tSat\t31\tDecember\t13\tJan   \tSt. Silvester; Hogmanay");
}

TEST_F(TabulationTest, AlmanacListsOtherCalendarsYearStarts) {
  display.ShowAlmanac(kCodeJulian, 2000, 5113122);
  const auto t = Texts();
  EXPECT_NE(std::find(t.begin(), t.end(), "Gregorian year 2001 A.D. starts on 19th December"), t.end());
}

TEST_F(TabulationTest, YearStartLines) {
  struct Case {
    int32_t code, year;
    const char* line;
  };
  const Case cases[] = {
      // Two Islamic years begin within Gregorian 2008.
      {kCodeGregorian, 2008, "Islamic year 1429 A.H. starts on 10th January"},
      {kCodeGregorian, 2008, "Islamic year 1430 A.H. starts on 29th December"},
      {kCodeGregorian, 2008, "Bahá’í year 0165 E.B. starts on 21st March"},
      // Islamic 1429 runs from 10 January to 28 December 2008.
      {kCodeIslamic, 1429, "No Gregorian year starts in this year"},
      // Calendars not yet begun give their range message instead.
      {kCodeEnglish, 1752, "Bahá’í dates before 21st March 1844 are not well defined"},
      {kCodeEnglish, 1752, "French Republican dates before September 22nd 1792 A.D. are not defined"},
      {kCodeEnglish, 1752, "Chinese year 4389 starts on 4th February"},
      {kCodeEnglish, 1752, "George II reigned throughout the year"},
      // The reign summary of a year with several reigns.
      {kCodeJulian, 1553,
       "Edward VI was ruling on 1st January; Jane acceded on 6th July; Mary acceded on 19th July"},
      {kCodeEnglish, 1483,
       "Edward IV was ruling on 1st January; Edward V acceded on 9th April; Richard III acceded on 26th "
       "June"},
  };
  for (const Case& c : cases) {
    display.ShowAlmanac(c.code, c.year, 5113122);
    const auto t = Texts();
    EXPECT_NE(std::find(t.begin(), t.end(), c.line), t.end()) << c.code << " " << c.year << ": " << c.line;
  }
  display.ShowAlmanac(kCodeGregorian, 2008, 5113122);
  for (const std::string& line : Texts()) {
    EXPECT_EQ(line.find("Julian year"), std::string::npos);
    EXPECT_EQ(line.find("Roman year"), std::string::npos);
  }
}

TEST_F(TabulationTest, AlmanacsWithoutEventsBesideTheDays) {
  for (int32_t code : {kCodeRoman, kCodeRepublican}) {
    display.ShowAlmanac(code, code == kCodeRoman ? 2000 : 208, 5113122);
    for (const auto& line : display.Lines()) {
      EXPECT_EQ(line.text.value_or("").find("Moon"), std::string::npos) << code;
    }
  }
}

TEST_F(TabulationTest, TabulationKeepsTheCurrentAndMarkedDay) {
  display.ShowConversion(5113122, 5113122, false);
  display.MarkCurrentDay();
  display.ShowAlmanac(kCodeGregorian, 1999, 5113122);
  display.ShowYearCalendar(kCodeGregorian, 1999);
  EXPECT_EQ(display.CurrentJulianDay(), 2451545);
  EXPECT_EQ(display.MarkedJulianDay(), 2451545);
}

TEST(TabulationCalendars, YearRangesOfTheChooser) {
  constexpr auto chooser = ShownIn<TShown::kChooser>();
  EXPECT_EQ(chooser.size(), 15u);
  for (std::size_t i = 0; i < chooser.size(); ++i) {
    const TReckoningRow& row = Reckoning(chooser[i]);
    EXPECT_EQ(row.code, static_cast<int32_t>(i));
    EXPECT_LE(row.tabulated.first, row.tabulated.last);
  }
}

// The chooser's more calendars tabulate their first and last years, both
// views headed by the chooser's label.
TEST_F(TabulationTest, TheMoreCalendarsOfTheChooserTabulateTheirWholeRange) {
  for (const int32_t code : {kCodePersian, kCodeEthiopic, kCodeUmmAlQura, kCodeByzantine, kCodeArmenian}) {
    const TReckoningRow* row = TabulatedRow(code);
    ASSERT_NE(row, nullptr) << code;
    ASSERT_TRUE(row->Shows(TShown::kChooser)) << row->name;
    for (const int32_t year : {row->tabulated.first, row->tabulated.last}) {
      display.ShowYearCalendar(code, year);
      EXPECT_EQ(Texts().front(), Format("%s Calendar for Year %4.4d", row->label, year));
      display.ShowAlmanac(code, year, 5113122);
      EXPECT_EQ(Texts().front(), Format("%s Almanac for year %4.4d", row->label, year));
    }
  }
}

}  // namespace
}  // namespace vardex
