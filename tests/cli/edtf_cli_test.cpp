// `vardex edtf VALUE` says what a value means and the days it allows, as
// text and JSON; `convert iso` reads every EDTF value that names one day,
// as if the day were written plainly, and refuses one that names more.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/args.h"
#include "support/cli_call.h"

namespace vardex::cli {
namespace {

using testing::CallCli;
using testing::CliResult;

std::string Refusal(const std::string& message) {
  return "vardex: " + message + "\nTry 'vardex --help' for more information.\n";
}

TEST(EdtfCli, TextSaysWhatTheValueMeans) {
  EXPECT_EQ(CallCli({"edtf", "?2004-06~-11"}).out,
            "Value:     ?2004-06~-11\n"
            "Level:     2\n"
            "Kind:      a date: a day; uncertain: year; approximate: year and month\n"
            "Earliest:  2004-06-11, Julian Day 2453168\n"
            "Latest:    2004-06-11, Julian Day 2453168\n");
  EXPECT_EQ(CallCli({"edtf", "1984-06-02?/.."}).out,
            "Value:     1984-06-02?/..\n"
            "Level:     1\n"
            "Kind:      an interval\n"
            "Start:     1984-06-02?, a day; uncertain: year, month and day\n"
            "End:       open (..): no end\n"
            "Earliest:  1984-06-02, Julian Day 2445854\n"
            "Latest:    none, the value is open there\n");
  EXPECT_EQ(CallCli({"edtf", "/1985"}).out,
            "Value:     /1985\n"
            "Level:     1\n"
            "Kind:      an interval\n"
            "Start:     unknown (left empty)\n"
            "End:       1985, a year\n"
            "Earliest:  unknown\n"
            "Latest:    1985-12-31, Julian Day 2446431\n");
  EXPECT_EQ(CallCli({"edtf", "[..1760-12-03,1762-24]"}).out,
            "Value:     [..1760-12-03,1762-24]\n"
            "Level:     2\n"
            "Kind:      a set: one of its members\n"
            "Member:    ..1760-12-03, a range\n"
            "  from:    open\n"
            "  to:      1760-12-03, a day\n"
            "Member:    1762-24, winter (24: December to February)\n"
            "Earliest:  none, the value is open there\n"
            "Latest:    1763-02-28, Julian Day 2365041\n");
  EXPECT_EQ(CallCli({"edtf", "156X-12-25T10:00:00"}).status, 2);
  EXPECT_EQ(CallCli({"edtf", "1950S2"}).out,
            "Value:     1950S2\n"
            "Level:     2\n"
            "Kind:      a date: a year, one of 1900 to 1999 (2 significant digits)\n"
            "Earliest:  1900-01-01, Julian Day 2415021\n"
            "Latest:    1999-12-31, Julian Day 2451544\n");
  EXPECT_EQ(CallCli({"edtf", "1985-04-12T23:20:30Z"}).out,
            "Value:     1985-04-12T23:20:30Z\n"
            "Level:     0\n"
            "Kind:      a date: a day; time 23:20:30Z, which leaves the day as written\n"
            "Earliest:  1985-04-12, Julian Day 2446168\n"
            "Latest:    1985-04-12, Julian Day 2446168\n");
}

TEST(EdtfCli, JsonHasTheDaysAndWhatBoundsThem) {
  const CliResult r = CallCli({"edtf", "1985/..", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(j["value"], "1985/..");
  EXPECT_EQ(j["level"], 1);
  EXPECT_EQ(j["kind"], "interval");
  EXPECT_EQ(j["earliest"], 2446067);
  EXPECT_TRUE(j["latest"].is_null());
  EXPECT_EQ(j["earliestIso"], "1985-01-01");
  EXPECT_TRUE(j["latestIso"].is_null());
  EXPECT_EQ(j["earliestBound"], "day");
  EXPECT_EQ(j["latestBound"], "open");
  EXPECT_EQ(j["start"]["precision"], "year");
  EXPECT_TRUE(j["end"].is_null());
  EXPECT_EQ(nlohmann::ordered_json::parse(CallCli({"edtf", "1985/", "--json"}).out)["latestBound"],
            "unknown");

  const auto set = nlohmann::ordered_json::parse(CallCli({"edtf", "{1960,2001-33?}", "--json"}).out);
  EXPECT_EQ(set["kind"], "set");
  EXPECT_EQ(set["set"], "allOf");
  EXPECT_EQ(set["latestIso"], "2001-03-31");
  EXPECT_EQ(set["members"][1]["grouping"]["name"], "first quarter");
  EXPECT_EQ(set["members"][1]["uncertain"], nlohmann::ordered_json({"year", "month"}));

  const auto date = nlohmann::ordered_json::parse(CallCli({"edtf", "15XX-12-25", "--json"}).out);
  EXPECT_EQ(date["kind"], "date");
  EXPECT_EQ(date["earliestIso"], "1500-12-25");
  EXPECT_EQ(date["latestIso"], "1599-12-25");
  EXPECT_EQ(date["date"]["unspecified"], nlohmann::ordered_json({"year"}));
  EXPECT_EQ(date["date"]["firstYear"], 1500);
}

TEST(EdtfCli, RefusalsNameWhereOrWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"edtf", "2004-13"},
       "'2004-13' is not EDTF: at character 6, the month is 01 to 12, or a grouping 21 to 41"},
      {{"edtf", "2004-06-11?x"}, "'2004-06-11?x' is not EDTF: at character 12, unexpected character"},
      {{"edtf", "Y170000002"},
       "'Y170000002' lies outside the days vardex reckons, -9999-10-16 to +10000-03-13 (Julian Days -1930711 "
       "to 5373557)"},
      {{"edtf", "2023-02-29"}, "'2023-02-29' names no day of the Gregorian calendar"},
      {{"edtf"}, "'edtf' expects one VALUE"},
      {{"edtf", "1985", "1986"}, "'edtf' expects one VALUE"},
      {{"edtf", "1985", "--style", "2"}, "option '--style' does not apply to 'edtf'"},
  };
  for (const Case& c : cases) {
    const CliResult r = CallCli(c.args);
    EXPECT_EQ(r.status, 2) << c.args.back();
    EXPECT_EQ(r.out, "") << c.args.back();
    EXPECT_EQ(r.err, Refusal(c.message)) << c.args.back();
  }
  // A value that begins as an option does after "--".
  EXPECT_EQ(CallCli({"edtf", "--", "-XXX-01"}).status, 2);
  EXPECT_EQ(CallCli({"edtf", "--json", "--", "-156X"}).status, 0);
  EXPECT_EQ(CallCli({"edtf", "-1985"}).status, 0);
}

TEST(EdtfCli, HelpAndItsExamples) {
  const CliResult help = CallCli({"edtf", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: vardex edtf VALUE", 0), 0u);
  EXPECT_EQ(CallCli({"help", "edtf"}).out, help.out);
  EXPECT_NE(CallCli({"--help"}).out.find("\n  edtf VALUE "), std::string::npos);
  int run = 0;
  std::istringstream lines(help.out.substr(help.out.find("Examples:")));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  vardex ", 0) != 0) continue;
    std::vector<std::string> words = SplitWords(line.substr(9));
    for (std::string& w : words)
      if (w.size() > 1 && w.front() == '\'' && w.back() == '\'') w = w.substr(1, w.size() - 2);
    const CliResult r = CallCli(words);
    EXPECT_EQ(r.status, 0) << line << ": " << r.err;
    ++run;
  }
  EXPECT_GE(run, 4);
}

// convert iso: a value naming one day gives that day's report, whatever
// the qualifier or form; what it read before reads as before.
TEST(EdtfCli, ConvertIsoTakesAnyValueNamingOneDay) {
  const std::string plain = CallCli({"convert", "iso", "1985-04-12", "--today", "2026-12-13"}).out;
  ASSERT_NE(plain, "");
  EXPECT_EQ(plain, CallCli({"convert", "jd", "2446168", "--today", "2026-12-13"}).out);
  for (const char* value : {"1985-04-12?", "1985-04-12~", "1985-04-12%", "?1985-04-~12", "[1985-04-12]",
                            "1985-04-12/1985-04-12", "1985-04-12T23:20:30+04:30"}) {
    const CliResult r = CallCli({"convert", "iso", value, "--today", "2026-12-13"});
    EXPECT_EQ(r.status, 0) << value << ": " << r.err;
    EXPECT_EQ(r.out, plain) << value;
  }
  EXPECT_EQ(CallCli({"convert", "iso", "1985-04-3X", "--short"}).out,
            CallCli({"convert", "iso", "1985-04-30", "--short"}).out);
  EXPECT_EQ(CallCli({"convert", "iso", "2004-06-11%", "1985-04-12", "--short"}).out,
            CallCli({"convert", "jd", "2453168", "2446168", "--short"}).out);
}

TEST(EdtfCli, ConvertIsoRefusesASpanNamingItsBounds) {
  struct Case {
    const char* value;
    std::string message;
  };
  const Case cases[] = {
      {"1789", "'1789' names the days 1789-01-01 to 1789-12-31, not one day"},
      {"1789-07", "'1789-07' names the days 1789-07-01 to 1789-07-31, not one day"},
      {"1789/1790", "'1789/1790' names the days 1789-01-01 to 1790-12-31, not one day"},
      {"1985/..", "'1985/..' names the days 1985-01-01 to open, not one day"},
      {"/1985", "'/1985' names the days unknown to 1985-12-31, not one day"},
      {"2004-XX-12", "'2004-XX-12' names the days 2004-01-12 to 2004-12-12, not one day"},
      {"[1667,1668]", "'[1667,1668]' names the days 1667-01-01 to 1668-12-31, not one day"},
      {"2001-21", "'2001-21' names the days 2001-03-01 to 2001-05-31, not one day"},
      // Refusals that are the EDTF reader's where only EDTF writes so.
      {"Y170000002", "'Y170000002' lies outside the days vardex reckons"},
      {"2004-13~", "'2004-13~' is not EDTF: at character 6"},
      // And the ISO reader's elsewhere, as before.
      {"2023-02-29", "2023-02-29 is not a date of the Gregorian calendar"},
      {"-9999-10-15", "Julian Day -1930712 is outside the accepted range -1930711 to 5373557"},
      {"2000-01-01x", "date '2000-01-01x' is not of the form YYYY-MM-DD"},
      {"1985-04-12T23:20:50.52Z", "time of '1985-04-12T23:20:50.52Z' has a fraction of a second"},
  };
  for (const Case& c : cases) {
    const CliResult r = CallCli({"convert", "iso", c.value});
    EXPECT_EQ(r.status, 2) << c.value;
    EXPECT_EQ(r.out, "") << c.value;
    EXPECT_EQ(r.err.rfind("vardex: " + c.message, 0), 0u) << c.value << ": " << r.err;
  }
}

}  // namespace
}  // namespace vardex::cli
