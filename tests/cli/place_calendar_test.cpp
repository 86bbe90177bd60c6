// `vardex calendar place PLACE YEAR`: the year as lived there, from its own
// New Year's Day, with the dates a change of calendar skipped left out and
// every day in it once.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cal/places.h"
#include "support/cli_call.h"

namespace vardex::cli {
namespace {

using testing::CallCli;

struct TListedDay {
  int day, month, januaryYear;
  std::string weekday;
  int64_t julianDay;
};

const std::vector<std::string> kMonths = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};

std::vector<TListedDay> ListedDays(const std::string& place, const std::string& year) {
  const testing::CliResult r = CallCli({"calendar", "place", place, year, "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["place"], place);
  std::vector<TListedDay> days;
  for (const auto& m : j["months"]) {
    const auto name = std::find(kMonths.begin(), kMonths.end(), m["name"].get<std::string>());
    EXPECT_NE(name, kMonths.end());
    for (const auto& d : m["days"])
      days.push_back({d["day"].get<int>(), static_cast<int>(name - kMonths.begin()) + 1, m["year"].get<int>(),
                      d["weekday"].get<std::string>(), d["julianDay"].get<int64_t>()});
  }
  return days;
}

struct TDate {
  int day, month, januaryYear;
};

struct TYearCase {
  const char* place;
  const char* year;
  TDate first, last;
  int dayCount;
  std::vector<TDate> present, missing;
  std::vector<TDate> twice = {};
};

int Find(const std::vector<TListedDay>& days, const TDate& d) {
  int found = 0;
  for (const TListedDay& l : days)
    found += l.day == d.day && l.month == d.month && l.januaryYear == d.januaryYear;
  return found;
}

TEST(PlaceCalendar, YearsRunFromTheirNewYearWithTheSkippedDatesLeftOut) {
  const std::vector<TYearCase> cases = {
      {"rome",
       "1582",
       {1, 1, 1582},
       {31, 12, 1582},
       355,
       {{4, 10, 1582}, {15, 10, 1582}},
       {{5, 10, 1582}, {14, 10, 1582}}},
      {"britain",
       "1752",
       {1, 1, 1752},
       {31, 12, 1752},
       355,
       {{2, 9, 1752}, {14, 9, 1752}},
       {{3, 9, 1752}, {13, 9, 1752}}},
      {"britain",
       "1750",
       {25, 3, 1750},
       {24, 3, 1751},
       365,
       {{1, 1, 1751}, {28, 2, 1751}},
       {{24, 3, 1750}, {1, 3, 1750}, {25, 3, 1751}}},
      // The year the New Year moved to 1 January ended early.
      {"britain", "1751", {25, 3, 1751}, {31, 12, 1751}, 282, {}, {{24, 3, 1751}}},
      {"sweden", "1712", {1, 1, 1712}, {31, 12, 1712}, 367, {{29, 2, 1712}, {30, 2, 1712}}, {}},
      {"sweden", "1700", {1, 1, 1700}, {31, 12, 1700}, 365, {{28, 2, 1700}, {1, 3, 1700}}, {{29, 2, 1700}}},
      {"russia", "7208", {1, 9, 1699}, {31, 12, 1699}, 122, {}, {{31, 8, 1699}}},
      {"russia", "1700", {1, 1, 1700}, {31, 12, 1700}, 366, {}, {}},
      // Back to the Julian calendar: nine dates of November twice.
      {"groningen", "1594", {1, 1, 1594}, {31, 12, 1594}, 375, {}, {}, {{10, 11, 1594}, {19, 11, 1594}}},
  };
  for (const TYearCase& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + c.year);
    const std::vector<TListedDay> days = ListedDays(c.place, c.year);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.front().day, c.first.day);
    EXPECT_EQ(days.front().month, c.first.month);
    EXPECT_EQ(days.front().januaryYear, c.first.januaryYear);
    EXPECT_EQ(days.back().day, c.last.day);
    EXPECT_EQ(days.back().month, c.last.month);
    EXPECT_EQ(days.back().januaryYear, c.last.januaryYear);
    EXPECT_EQ(static_cast<int>(days.size()), c.dayCount);
    for (const TDate& d : c.present)
      EXPECT_GE(Find(days, d), 1) << d.day << "/" << d.month << "/" << d.januaryYear;
    for (const TDate& d : c.missing)
      EXPECT_EQ(Find(days, d), 0) << d.day << "/" << d.month << "/" << d.januaryYear;
    for (const TDate& d : c.twice)
      EXPECT_EQ(Find(days, d), 2) << d.day << "/" << d.month << "/" << d.januaryYear;
  }
}

TEST(PlaceCalendar, FranceRunsFromEasterToEaster) {
  const std::vector<TListedDay> days = ListedDays("france", "1550");
  ASSERT_FALSE(days.empty());
  EXPECT_EQ(days.front().julianDay, place::JulianEaster(1550) - JDOffset);
  EXPECT_EQ(days.back().julianDay, place::JulianEaster(1551) - 1 - JDOffset);
  EXPECT_EQ(days.front().weekday, "Sunday");
  // Easter 1551 came before 6 April: those dates were written twice.
  EXPECT_EQ(Find(days, {1, 4, 1550}), 0);
  EXPECT_EQ(Find(days, {6, 4, 1550}), 1);
  EXPECT_EQ(Find(days, {28, 3, 1551}), 1);
}

// A calendar change skips written dates, never days; weekdays run on.
TEST(PlaceCalendar, EveryDayOnceAndInOrder) {
  const std::vector<std::string> weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
  for (const place::TPlace& p : place::Places()) {
    const bool creation = p.Years().front().era == place::TEra::kCreation;
    for (const std::string& year : creation ? std::vector<std::string>{"5509", "7208", "1700", "9999"}
                                            : std::vector<std::string>{"1", "1582", "1584", "1594", "1700",
                                                                       "1712", "1752", "1918", "9999"}) {
      SCOPED_TRACE(std::string(p.code) + " " + year);
      const testing::CliResult r = CallCli({"calendar", "place", p.code, year, "--json"});
      if (r.status == 2) {
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(p.code), std::string::npos) << r.err;
        continue;
      }
      ASSERT_EQ(r.status, 0) << r.err;
      const std::vector<TListedDay> days = ListedDays(p.code, year);
      ASSERT_GE(days.size(), 1u);
      for (std::size_t i = 1; i < days.size(); ++i) {
        ASSERT_EQ(days[i].julianDay, days[i - 1].julianDay + 1) << i;
        const auto before = std::find(weekdays.begin(), weekdays.end(), days[i - 1].weekday);
        ASSERT_NE(before, weekdays.end());
        EXPECT_EQ(days[i].weekday, weekdays[static_cast<std::size_t>(before - weekdays.begin() + 1) % 7]);
      }
    }
  }
}

TEST(PlaceCalendar, WeekdaysOfTheChanges) {
  const std::vector<TListedDay> rome = ListedDays("rome", "1582");
  const std::vector<TListedDay> britain = ListedDays("britain", "1752");
  for (const auto& [days, date, weekday] :
       std::vector<std::tuple<const std::vector<TListedDay>*, TDate, std::string>>{
           {&rome, {4, 10, 1582}, "Thursday"},
           {&rome, {15, 10, 1582}, "Friday"},
           {&britain, {2, 9, 1752}, "Wednesday"},
           {&britain, {14, 9, 1752}, "Thursday"}}) {
    int found = 0;
    for (const TListedDay& l : *days) {
      if (l.day == date.day && l.month == date.month && l.januaryYear == date.januaryYear) {
        EXPECT_EQ(l.weekday, weekday) << date.day << "/" << date.month;
        ++found;
      }
    }
    EXPECT_EQ(found, 1) << date.day << "/" << date.month;
  }
}

TEST(PlaceCalendar, TextHasTheTitleTheChangeAndTheMonthsInOrder) {
  const testing::CliResult r = CallCli({"calendar", "place", "britain", "1750"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out.rfind("Calendar of Great Britain, Ireland and the colonies (britain) for the year 1750\n", 0),
      0u);
  EXPECT_NE(r.out.find("25 March"), std::string::npos);
  // Month headings: the lines of names only, after the title.
  std::vector<std::string> headings;
  std::size_t at = r.out.find('\n');
  while (at != std::string::npos && at + 1 < r.out.size()) {
    const std::size_t end = r.out.find('\n', at + 1);
    const std::string line = r.out.substr(at + 1, end - at - 1);
    at = end;
    if (line.rfind("          ", 0) != 0) continue;
    std::size_t i = 0;
    while ((i = line.find_first_not_of(' ', i)) != std::string::npos) {
      const std::size_t j = line.find(' ', i);
      const std::string word = line.substr(i, j == std::string::npos ? std::string::npos : j - i);
      if (std::find(kMonths.begin(), kMonths.end(), word) != kMonths.end()) headings.push_back(word);
      i = j;
    }
  }
  const std::vector<std::string> expected = {"March",   "April",     "May",     "June",     "July",
                                             "August",  "September", "October", "November", "December",
                                             "January", "February",  "March"};
  EXPECT_EQ(headings, expected);

  const testing::CliResult rome = CallCli({"calendar", "place", "rome", "1582"});
  ASSERT_EQ(rome.status, 0);
  EXPECT_NE(rome.out.find("4 October was followed by 15 October"), std::string::npos);
  EXPECT_NE(rome.out.find("the Julian, then the Gregorian calendar"), std::string::npos) << rome.out;
  const testing::CliResult sweden = CallCli({"calendar", "place", "sweden", "1712"});
  EXPECT_NE(sweden.out.find("30 February was followed by 1 March"), std::string::npos) << sweden.out;
}

// The words of a weekday's row in the band whose heading names `month`.
std::vector<std::string> GridRow(const std::string& text, const std::string& month,
                                 const std::string& weekday) {
  std::istringstream in(text);
  std::string line;
  bool inBand = false;
  while (std::getline(in, line)) {
    const bool heading = !line.empty() && line.find_first_of("0123456789") == std::string::npos &&
                         line.find(month) != std::string::npos;
    if (heading) inBand = true;
    if (inBand && line.rfind(weekday, 0) == 0) {
      std::istringstream words(line);
      std::vector<std::string> row;
      for (std::string w; words >> w;) row.push_back(w);
      return row;
    }
  }
  return {};
}

TEST(PlaceCalendar, TheGridLeavesTheSkippedDatesOut) {
  struct TRowCase {
    const char* place;
    const char* year;
    const char* month;
    const char* weekday;
    std::vector<std::string> row;
  };
  const std::vector<TRowCase> cases = {
      // October, November, December 1582: 4 October, a Thursday, then 21.
      {"rome",
       "1582",
       "October",
       "Thu",
       {"Thu", "4", "21", "28", "4", "11", "18", "25", "2", "9", "16", "23", "30"}},
      // July, August, September 1752: Thursday 14 September in the first week.
      {"britain",
       "1752",
       "September",
       "Thu",
       {"Thu", "2", "9", "16", "23", "30", "6", "13", "20", "27", "14", "21", "28"}},
      {"britain",
       "1752",
       "September",
       "Wed",
       {"Wed", "1", "8", "15", "22", "29", "5", "12", "19", "26", "2", "20", "27"}},
      // January, February, March 1712: Friday 30 February.
      {"sweden",
       "1712",
       "February",
       "Fri",
       {"Fri", "5", "12", "19", "26", "2", "9", "16", "23", "30", "7", "14", "21", "28"}},
  };
  for (const TRowCase& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + c.year + " " + c.month + " " + c.weekday);
    const testing::CliResult r = CallCli({"calendar", "place", c.place, c.year});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(GridRow(r.out, c.month, c.weekday), c.row);
  }
}

TEST(PlaceCalendar, Errors) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"russia", "1699"}, "Creation"},
      {{"russia", "7209"}, "year"},
      {{"mars", "1750"}, "unknown place 'mars'"},
      {{"britain", "0"}, "year"},
      {{"britain", "10000"}, "year"},
      {{"britain", "17x"}, "year"},
      {{"britain"}, "PLACE YEAR"},
      {{"britain", "1750", "1751"}, "PLACE YEAR"},
      {{}, "PLACE YEAR"},
  };
  for (const auto& [words, message] : cases) {
    std::vector<std::string> args = {"calendar", "place"};
    args.insert(args.end(), words.begin(), words.end());
    const testing::CliResult r = CallCli(args);
    EXPECT_EQ(r.status, 2) << message;
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace vardex::cli
