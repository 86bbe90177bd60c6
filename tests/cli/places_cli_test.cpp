// `vardex places` and `vardex convert place`: the listing comes from the
// profiles, a date read there gives the report of its day, and the dates
// that never were or were twice are refused with the reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cal/places.h"
#include "support/cli_call.h"

namespace vardex::cli {
namespace {

using testing::CallCli;

// The report of `convert place ...` must be that of `convert jd` for the
// day, text and JSON alike.
void ExpectSameReport(const std::vector<std::string>& placeArgs, int64_t julianDay) {
  for (const bool json : {false, true}) {
    std::vector<std::string> a = {"convert", "place"};
    a.insert(a.end(), placeArgs.begin(), placeArgs.end());
    std::vector<std::string> b = {"convert", "jd", std::to_string(julianDay)};
    for (auto* v : {&a, &b}) {
      v->push_back("--today");
      v->push_back("2026-12-13");
      if (json) v->push_back("--json");
    }
    const testing::CliResult r = CallCli(a);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, CallCli(b).out) << placeArgs[0] << " " << placeArgs[3];
  }
}

TEST(PlacesCli, ConvertPlaceGivesTheReportOfTheDay) {
  struct Case {
    std::vector<std::string> args;
    int64_t julianDay;
  };
  const Case cases[] = {
      {{"rome", "4", "October", "1582"}, 2299160},       {{"rome", "15", "10", "1582"}, 2299161},
      {{"britain", "24", "March", "1750/51"}, 2360693},  {{"britain", "24", "mar", "1750"}, 2360693},
      {{"britain", "14", "September", "1752"}, 2361222}, {{"sweden", "30", "February", "1712"}, 2346425},
      {{"russia", "1", "September", "7208"}, 2341861},   {{"russia", "1", "January", "1700"}, 2341983},
      {{"pisa", "1", "June", "1701"}, 2342124},          {{"FLORENCE", "1", "June", "1700"}, 2342124},
  };
  for (const Case& c : cases) ExpectSameReport(c.args, c.julianDay);
}

TEST(PlacesCli, RefusalsNameTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // the first line of standard error
  };
  const Case cases[] = {
      {{"rome", "10", "October", "1582"},
       "vardex: 10 October 1582 did not exist in rome: 4 October was followed by 15 October"},
      {{"friesland", "5", "January", "1701"},
       "vardex: 5 January 1701 did not exist in friesland: 31 December 1700 was followed by 12 January 1701"},
      {{"sweden", "29", "February", "1700"},
       "vardex: 29 February 1700 did not exist in sweden: 28 February was followed by 1 March"},
      {{"france", "10", "April", "1564"},
       "vardex: 10 April 1564 occurred twice in france: on 10 April 1564 (Julian) and on 10 April 1565 "
       "(Julian); choose one with --occurrence 1|2"},
      {{"france", "16", "April", "1565"},
       "vardex: 16 April 1565 did not occur in france, where the year then began on Easter Sunday, after 1 "
       "January"},
      {{"rome", "1", "June", "1600", "--occurrence", "2"}, "vardex: 1 June 1600 occurred only once in rome"},
      {{"groningen", "15", "Nov", "1594"},
       "vardex: 15 November 1594 occurred twice in groningen: on 15 November 1594 (Gregorian) and on 15 "
       "November 1594 (Julian); choose one with --occurrence 1|2"},
      {{"russia", "1", "January", "1650"},
       "vardex: russia counted its years from the Creation until 1699: write the year 1650 as 7158 A.M."},
      {{"russia", "1", "February", "1"},
       "vardex: russia counted its years from the Creation until 1699, and read from the year 5509"},
      {{"russia", "1", "January", "7209"},
       "vardex: years from the Creation in russia run to 7208; give later years A.D."},
      {{"britain", "25", "March", "1750/51"},
       "vardex: 25 March 1750/51 does not agree: 25 March 1750 in britain fell in 1750 counted from 1 "
       "January"},
      {{"britain", "24", "March", "1750/52"},
       "vardex: '1750/52' is not a dual year: its two years must follow each other"},
      {{"rome", "31", "April", "1600"}, "vardex: 31 April 1600 is not a date"},
      {{"rome", "1", "Brumaire", "1600"}, "vardex: unknown month 'Brumaire'"},
      {{"rome", "1", "1"}, "vardex: expected PLACE DAY MONTH YEAR"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"convert", "place"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing::CliResult r = CallCli(args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
  }
  const testing::CliResult unknown = CallCli({"convert", "place", "atlantis", "1", "1", "1600"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown place 'atlantis'; the places are rome, france, britain"),
            std::string::npos)
      << unknown.err;
}

TEST(PlacesCli, OccurrencePicksOneOfTheTwoDays) {
  // 10 April 1564 in France: in 1564 and again in 1565, before Easter.
  ExpectSameReport({"france", "10", "April", "1564", "--occurrence", "1"}, 2292409);
  ExpectSameReport({"france", "10", "April", "1564", "--occurrence", "2"}, 2292774);
  EXPECT_EQ(CallCli({"convert", "place", "france", "10", "April", "1564", "--occurrence", "3"}).status, 2);
}

TEST(PlacesCli, PlacesListsEveryProfileFromTheTable) {
  const testing::CliResult r = CallCli({"places"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const place::TPlace& p : place::Places()) {
    EXPECT_NE(r.out.find(std::string(p.code) + ": " + p.name + "\n"), std::string::npos) << p.code;
    EXPECT_NE(r.out.find(std::string("  source: ") + p.source + "\n"), std::string::npos) << p.code;
  }
  EXPECT_NE(r.out.find("  years A.M. from 1 September, before 1 January: from 1 September 7001 A.M. until "
                       "31 December 7208 A.M.\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("  Swedish calendar: from 1 March 1700 until 30 February 1712\n"), std::string::npos);

  const testing::CliResult j = CallCli({"places", "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  const nlohmann::json all = nlohmann::json::parse(j.out);
  ASSERT_EQ(all.size(), place::Places().size());
  const nlohmann::json& rome = all[0];
  EXPECT_EQ(rome["code"], "rome");
  EXPECT_EQ(rome["changes"][0]["lastOld"], "4 October 1582");
  EXPECT_EQ(rome["changes"][0]["firstNew"], "15 October 1582");
  EXPECT_EQ(rome["changes"][0]["julianDay"], 2299161);
  EXPECT_EQ(rome["calendars"][0]["until"]["julianDay"], 2299160);
  EXPECT_TRUE(rome["calendars"][0]["from"].is_null());

  EXPECT_EQ(CallCli({"places", "rome"}).status, 2);
  EXPECT_EQ(CallCli({"places", "--occurrence", "1"}).status, 2);
  EXPECT_NE(CallCli({"help", "places"}).out.find("Usage: vardex places"), std::string::npos);
}

}  // namespace
}  // namespace vardex::cli
