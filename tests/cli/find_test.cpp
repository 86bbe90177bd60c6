// `vardex find`: its lines and JSON Lines, its exit statuses, the bounds
// and the messages for clues it cannot read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_call.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace vardex::cli {
namespace {

using testing::CallCli;
using testing::CliResult;

CliResult Find(std::vector<std::string> args) {
  args.insert(args.begin(), "find");
  args.push_back("--today");
  args.push_back("2026-12-13");
  return CallCli(args);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FindCli, WritesOneLineADay) {
  const CliResult r = Find({"weekday=friday", "date=13 10", "year=1307", "--in", "julian"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "JD 2198725  Friday     21 October 1307 Gregorian          13 October 1307 Julian          "
            "| weekday: Friday | date: 13 October 1307 | year: 1307\n");

  const CliResult easter = Find({"feast=Easter Day", "date=25 April", "--since", "1800", "--until", "2100"});
  ASSERT_EQ(easter.status, 0) << easter.err;
  const std::vector<std::string> lines = Lines(easter.out);
  ASSERT_EQ(lines.size(), 3u) << easter.out;
  EXPECT_EQ(lines[0].rfind("JD 2410022  Sunday     25 April 1886 Gregorian", 0), 0u) << lines[0];
  EXPECT_NE(lines[1].find("25 April 1943 Gregorian"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("25 April 2038 Gregorian"), std::string::npos) << lines[2];
  for (const std::string& line : lines)
    EXPECT_NE(line.find(" | feast: Easter Day | date: 25 April "), std::string::npos);
}

TEST(FindCli, WritesJsonLines) {
  const CliResult r = Find({"feast=St Luke", "regnal=Henry VI:5", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json j = nlohmann::json::parse(lines[0]);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"clues", "gregorian", "iso", "julian", "julianDay", "weekday"}));
  EXPECT_EQ(j["julianDay"], 2242195);
  EXPECT_EQ(j["iso"], "1426-10-27");
  EXPECT_EQ(j["julian"], "18/10/1426 A.D.");
  EXPECT_EQ(j["gregorian"], "27/10/1426 A.D.");
  EXPECT_EQ(j["weekday"], "Friday");
  ASSERT_EQ(j["clues"].size(), 2u);
  EXPECT_EQ(j["clues"][0]["clue"], "feast=St Luke");
  EXPECT_EQ(j["clues"][0]["value"], "Luke, Evangelist, St.");
  EXPECT_EQ(j["clues"][1]["value"], "5 Henry VI");
  // The order of the keys is the one written.
  EXPECT_EQ(lines[0].rfind("{\"julianDay\":2242195,\"iso\":", 0), 0u) << lines[0];

  const CliResult tuesday = Find({"weekday=tuesday", "after=St Luke", "regnal=Henry VI:5", "--json"});
  ASSERT_EQ(tuesday.status, 0) << tuesday.err;
  EXPECT_EQ(nlohmann::json::parse(Lines(tuesday.out).at(0))["julian"], "22/10/1426 A.D.");
}

TEST(FindCli, ExitsOneWhenNoDayFits) {
  for (const std::vector<std::string>& clues : std::vector<std::vector<std::string>>{
           {"date=31 4"},                          // no such day
           {"weekday=monday", "weekday=tuesday"},  // contradictory
           {"feast=Christmas Day", "morrow=Christmas Day"},
           {"feast=Easter Day", "weekday=monday"},
       }) {
    const CliResult r = Find(clues);
    EXPECT_EQ(r.status, 1) << clues[0];
    EXPECT_EQ(r.out, "") << clues[0];
    EXPECT_EQ(r.err, "") << clues[0];
  }
}

TEST(FindCli, RefusesUnreadableCluesNamingThemAndTheForms) {
  struct Case {
    std::vector<std::string> args;
    std::vector<const char*> words;
  };
  const std::vector<Case> cases = {
      {{"weekday=blursday"}, {"'weekday=blursday'", "unknown weekday", "English, Latin, Italian"}},
      {{"colour=red"}, {"'colour=red'", "unknown key", "weekday=NAME", "season=spring|summer|autumn|winter"}},
      {{"friday"}, {"'friday'", "KEY=VALUE", "feast=NAME"}},
      {{"regnal=Henry VI"}, {"'regnal=Henry VI'", "REIGN:YEAR", "Henry VI:5"}},
      {{"islamic=1 Smarch"}, {"unknown month 'Smarch'", "Muharram"}},
      {{"feast=St John"}, {"ambiguous", "'John, Evangelist, St.'", "'John at the Latin Gate, St.'"}},
      {{"feast=New Year"},
       {"ambiguous", "'Islamic: New Year'", "'Jewish: Rosh Hoshanah (Feast of Trumpets)'"}},
      {{"day=1", "--since", "2001", "--until", "2000"}, {"--since 2001 comes after --until 2000"}},
      {{"day=1", "--since", "10001"}, {"'--since'", "gregorian"}},
      {{"day=1", "--until", "x"}, {"--until"}},
      // The ends of int32 and beyond: refused, never wrapped.
      {{"day=1", "--since", "-2147483648"}, {"'--since'", "gregorian calendar, -9999 to 10000"}},
      {{"day=1", "--until", "99999999999"}, {"--until year"}},
      {{"year=2147483647"}, {"'year=2147483647'", "-9999 to 10000"}},
      {{"jewish=1 1 -2147483648"}, {"jewish=\"DAY MONTH [YEAR]\" takes a date of the jewish calendar"}},
      {{"date=1 2147483647"}, {"no month 2147483647"}},
      {{"day=1", "--in", "mayan"}, {"'--in'", "julian", "jewish"}},
      {{}, {"clues"}},
      {{"day=1", "--json", "--oem"}, {"--oem"}},
  };
  for (const Case& c : cases) {
    const CliResult r = Find(c.args);
    EXPECT_EQ(r.status, 2) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("vardex: ", 0), 0u) << r.err;
    for (const char* w : c.words) EXPECT_NE(r.err.find(w), std::string::npos) << r.err;
  }
}

TEST(FindCli, SinceAndUntilBoundTheSearch) {
  const CliResult r = Find({"date=1 1", "--since", "1999", "--until", "2001"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("1 January 1999 Gregorian"), std::string::npos);
  EXPECT_NE(lines[2].find("1 January 2001 Gregorian"), std::string::npos);
  // Only --since: on to the end of the range; only --until: from its start.
  EXPECT_EQ(Lines(Find({"date=1 1", "--since", "9990"}).out).size(), 11u);
  EXPECT_EQ(Lines(Find({"feast=Easter Day", "--until", "326"}).out).size(), 2u);
  // Years of the --in calendar: 5785 A.M. began on 3 October 2024.
  const CliResult jewish =
      Find({"day=1", "month=Tishri", "--in", "jewish", "--since", "5785", "--until", "5785"});
  ASSERT_EQ(jewish.status, 0) << jewish.err;
  EXPECT_NE(jewish.out.find("3 October 2024 Gregorian"), std::string::npos) << jewish.out;
  // Years before the era, astronomically.
  const CliResult bc = Find({"date=15 3", "--in", "julian", "--since", "-43", "--until", "-43"});
  ASSERT_EQ(bc.status, 0) << bc.err;
  EXPECT_NE(bc.out.find("15 March 44 B.C. Julian"), std::string::npos) << bc.out;
}

TEST(FindCli, WritesToAFileAndInCodePage850) {
  const CliResult r = Find({"feast=Naw-Ruz", "--since", "2024", "--until", "2024", "--oem"});
  ASSERT_EQ(r.status, 0) << r.err;
  // "Bahá’í" in code page 850: á is 0xA0, í 0xA1, ’ becomes '.
  EXPECT_NE(r.out.find("Bah\xA0'\xA1"), std::string::npos) << r.out;

  const testing::TTempDir dir("vardex-find");
  const std::string path = dir.path + "/days.txt";
  const CliResult toFile = Find({"feast=St Luke", "regnal=Henry VI:5", "-o", path});
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(testing::ReadFile(path), Find({"feast=St Luke", "regnal=Henry VI:5"}).out);
  // No day: an empty file, and status 1.
  EXPECT_EQ(Find({"date=30 2", "-o", path}).status, 1);
  EXPECT_EQ(testing::ReadFile(path), "");
}

TEST(FindCli, HelpAndUsage) {
  const CliResult r = CallCli({"find", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: vardex find CLUE...", 0), 0u);
  EXPECT_EQ(CallCli({"help", "find"}).out, r.out);
  EXPECT_NE(CallCli({"--help"}).out.find("\n  find CLUE..."), std::string::npos);
}

}  // namespace
}  // namespace vardex::cli
