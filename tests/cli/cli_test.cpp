// The command line: what it prints, what it refuses, and its exit status.
#include "cli/cli.h"

#include "base/text.h"
#include "support/cli_call.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace vardex::cli {
namespace {

using Result = testing::CliResult;

Result Call(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::CallCli(args, input);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using testing::ReadFile;

// Runs a shell command line, its output read back.
Result RunShell(const std::string& cmd) {
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Runs the built program, standard error folded into the output.
Result RunProgram(const std::string& args) {
  return RunShell(std::string("'") + VARDEX_BINARY + "' " + args + " 2>&1 </dev/null");
}

using TempDir = testing::TTempDir;

TEST(Cli, ProgramAnswersVersionAndHelp) {
  const Result v = RunProgram("--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out.rfind("vardex ", 0), 0u) << v.out;
  for (const char* a : {"--help", "help", "-h", "convert --help"}) {
    const Result r = RunProgram(a);
    EXPECT_EQ(r.status, 0) << a;
    EXPECT_NE(r.out.find("Usage: vardex"), std::string::npos) << a;
  }
}

TEST(Cli, OutputsMatchTheirGoldenFilesLineByLine) {
  std::istringstream cases(ReadFile(VARDEX_TEST_DATA "/golden/cases.txt"));
  int checked = 0;
  for (std::string line; std::getline(cases, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string file = line.substr(0, line.find(' '));
    const std::string args = line.substr(file.size() + 1);
    const Result r = RunProgram(args);
    ASSERT_EQ(r.status, 0) << args << ": " << r.out;
    const auto got = SplitLines(r.out);
    const auto want = SplitLines(ReadFile(VARDEX_TEST_DATA "/golden/" + file));
    ASSERT_FALSE(want.empty()) << file;
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i)
      EXPECT_EQ(i < got.size() ? got[i] : "<missing>", i < want.size() ? want[i] : "<extra>")
          << file << " line " << i + 1;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(Cli, SameDayInEveryInputGivesTheSameReport) {
  const std::string want = Call({"convert", "jd", "2451545"}).out;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"convert", "gregorian", "1", "1", "2000"},
           {"convert", "gregorian", "1", "january", "2000"},
           {"convert", "Gregorian", "01", "Jan.", "2000"},
           {"convert", "julian", "19", "12", "1999"},
           {"convert", "julian", "19", "December", "1999", "--style", "1"},
           {"convert", "julian", "19", "12", "1999", "--input-style", "2"},
           {"convert", "roman", "XIV", "Kal", "Ian", "MCMXCIX"},
           {"convert", "roman", "14", "Kal.", "Jan.", "1999"},
           {"convert", "roman", "XIV", "Kalendas", "January", "2752", "--auc"},
           {"convert", "republican", "11", "4", "208"},
           {"convert", "republican", "11", "nivose", "208"},
           {"convert", "jewish", "23", "4", "5760"},
           {"convert", "jewish", "23", "Tevet", "5760"},
           {"convert", "islamic", "24", "9", "1420"},
           {"convert", "islamic", "24", "Ramadan", "1420"},
           {"convert", "egyptian", "13", "9", "2748"},
           {"convert", "coptic", "22", "4", "1716"},
           {"convert", "saka", "11", "pausha", "1921"},
           {"convert", "Bahá’í", "2", "16", "156"},
           {"convert", "bahai", "2", "sharaf", "156"},
           {"convert", "mayan", "12.19.6.15.0"},
           {"convert", "mayan", "0.12.19.6.15.0"},
           {"convert", "mayan", "--round", "9", "Ahau", "8", "Kankin", "--today", "2000-01-01"},
           {"convert", "mayan", "--round", "9", "20", "8", "13", "--cycle", "98"},
       }) {
    const Result r = Call(args);
    EXPECT_EQ(r.status, 0) << args[1] << r.err;
    EXPECT_EQ(r.out, want) << args[1];
  }
}

TEST(Cli, ChineseYearGivenThreeWays) {
  const std::string want = Call({"convert", "chinese", "1", "1", "4637"}).out;
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(Call({"convert", "chinese", "1", "1", "--gregorian-year", "2000"}).out, want);
  EXPECT_EQ(Call({"convert", "chinese", "1", "1", "--cycle", "78", "7", "5"}).out, want);
  EXPECT_EQ(Call({"convert", "chinese", "1", "1", "--cycle", "78", "Geng", "chen"}).out, want);
  EXPECT_EQ(Call({"convert", "chinese", "--cycle", "78", "7", "5", "1", "1"}).out, want);
  const Result leap = Call({"convert", "chinese", "1", "4", "4657", "--leap"});
  ASSERT_EQ(leap.status, 0) << leap.err;
  EXPECT_NE(leap.out.find("01/leap 4/4657"), std::string::npos);
}

TEST(Cli, FestivalsOfAYearAndTheDayOfOne) {
  const Result list = Call({"festivals", "2024"});
  ASSERT_EQ(list.status, 0) << list.err;
  const auto names = SplitLines(list.out);
  EXPECT_GE(names.size(), 153u);
  EXPECT_NE(std::find(names.begin(), names.end(), "Easter Day"), names.end());
  const auto json = nlohmann::json::parse(Call({"festivals", "2024", "--json"}).out);
  EXPECT_EQ(json.size(), names.size());
  // Easter Day 2024 fell on 31 March.
  EXPECT_EQ(Call({"convert", "festival", "easter", "day", "2024"}).out,
            Call({"convert", "gregorian", "31", "3", "2024"}).out);
}

TEST(Cli, BcDates) {
  const Result r = Call({"convert", "julian", "1", "1", "4713", "--bc"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SplitLines(r.out)[0], "Julian day number:          0");
}

TEST(Cli, TodayUsesTheGivenDate) {
  const Result r = Call({"today", "--today", "2000-01-01"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = SplitLines(r.out);
  EXPECT_EQ(lines[0], "Julian day number of TODAY:  2 451 545");
}

TEST(Cli, MarkedDay) {
  const Result r = Call({"convert", "jd", "2451545", "--mark", "2451546"});
  EXPECT_EQ(SplitLines(r.out)[0], "Julian day number:  2 451 545, (-1 days from marked date.)");
}

TEST(Cli, SeveralDaysAreSeparatedByOneEmptyLine) {
  const std::string one = Call({"convert", "jd", "0"}).out;
  const std::string two = Call({"convert", "jd", "-100"}).out;
  const Result both = Call({"convert", "jd", "0", "-100"});
  EXPECT_EQ(both.out, one + two);
  ASSERT_GE(one.size(), 2u);
  EXPECT_EQ(one.substr(one.size() - 2), "\n\n");
  EXPECT_EQ(SplitLines(two)[0], "Julian day number:       -100");
}

TEST(Cli, JsonParsesBackAndHoldsTheSameTexts) {
  const Result r = Call({"convert", "jd", "2451545", "0", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = SplitLines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  const auto j = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(j["julianDay"], 2451545);
  EXPECT_EQ(j["today"], false);
  EXPECT_EQ(j["weekday"], nlohmann::json({"Saturday", "Dies Saturni", "Sabato", "Samedi", "Samstag"}));
  EXPECT_TRUE(j["events"].is_null());
  EXPECT_EQ(j["ecclesiastical"], "Circumcision");
  ASSERT_GE(j["calendars"].size(), 2u);
  EXPECT_EQ(j["calendars"][0]["name"], "Gregorian");
  EXPECT_EQ(j["calendars"][0]["short"], "01/01/2000 A.D.");
  EXPECT_EQ(j["calendars"][1]["long"], "The 19th day of December, 1999 Anno Domini");
  EXPECT_FALSE(j["calendars"][1].contains("style"));
  EXPECT_EQ(j["lines"][0]["kind"], 2);
  EXPECT_EQ(j["lines"][0]["text"], "Julian day number:  2 451 545");
  EXPECT_EQ(j["lines"][5]["text"], "Gregorian Calendar:\t01/01/2000 A.D.");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["julianDay"], 0);
}

TEST(Cli, StandardInputGivesAReportPerLine) {
  const Result r = Call({"convert", "jd", "-"}, "2451545\n\n  0  \n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Call({"convert", "jd", "2451545", "0"}).out);
  const Result g = Call({"convert", "gregorian", "-"}, "1 1 2000\n24 11 4714 --bc\n");
  EXPECT_EQ(g.out, r.out);
}

TEST(Cli, StandardInputStopsAtTheFirstBadLineKeepingEarlierReports) {
  const Result r = Call({"convert", "jd", "-"}, "2451545\nabc\n0\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, Call({"convert", "jd", "2451545"}).out);
  EXPECT_EQ(SplitLines(r.err)[0], "vardex: standard input, line 2: Julian Day 'abc' is not a number");
}

TEST(Cli, BadInputIsOneClearLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{}, "no command given"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"convert"}, "'convert' needs a calendar"},
      {{"convert", "klingon", "1"}, "unknown calendar 'klingon'"},
      {{"convert", "jd", "2451545", "--frob"}, "unknown option '--frob'"},
      {{"convert", "jd", "-x"}, "unknown option '-x'"},
      {{"convert", "jd"}, "expected one or more Julian Day numbers"},
      {{"convert", "jd", "12x"}, "Julian Day '12x' is not a number"},
      {{"convert", "jd", "5373558"}, "Julian Day 5373558 is outside the accepted range -1930711 to 5373557"},
      {{"convert", "jd", "-1930712"},
       "Julian Day -1930712 is outside the accepted range -1930711 to 5373557"},
      {{"convert", "jd", "99999999999999999999"},
       "Julian Day 99999999999999999999 is outside the accepted range -1930711 to 5373557"},
      {{"convert", "gregorian", "31", "2", "2001"},
       "31 February 2001 is not a date of the Gregorian calendar"},
      {{"convert", "julian", "29", "2", "1900"}, nullptr},
      {{"convert", "gregorian", "29", "2", "1900"},
       "29 February 1900 is not a date of the Gregorian calendar"},
      {{"convert", "gregorian", "1", "1", "10000"}, "year 10000 is outside the accepted range 1 to 9999"},
      {{"convert", "gregorian", "1", "1", "0"}, "year 0 is outside the accepted range 1 to 9999"},
      {{"convert", "gregorian", "0", "1", "2000"}, "day 0 is outside the accepted range 1 to 31"},
      {{"convert", "gregorian", "1", "13", "2000"}, "month 13 is outside the accepted range 1 to 12"},
      {{"convert", "gregorian", "1", "Smarch", "2000"}, "unknown month 'Smarch'"},
      {{"convert", "gregorian", "1", "2000"}, "expected DAY MONTH YEAR or YYYY-MM-DD"},
      {{"convert", "jd", "0", "--style", "5"}, "New Year's Day style 5 is outside the accepted range 1 to 4"},
      {{"convert", "jd", "0", "--style"}, "option '--style' needs a value"},
      {{"convert", "jd", "0", "--json", "--oem"}, "--oem cannot be used with --json, which is always UTF-8"},
      {{"today", "--today", "2001-02-29"}, "2001-02-29 is not a date of the Gregorian calendar"},
      {{"today", "--today", "yesterday"}, "date 'yesterday' is not of the form YYYY-MM-DD"},
      {{"today", "extra"}, "'today' takes no arguments"},
      {{"today", "--json", "--json"}, "option '--json' given twice"},
      {{"convert", "jd", "0", "--mark", "x"}, "marked Julian Day 'x' is not a number"},
      {{"convert", "julian", "29", "2", "1699", "--input-style", "2"}, nullptr},  // Julian 1700 is leap
      {{"convert", "julian", "29", "2", "1700", "--input-style", "2"},
       "29 February 1700 is not a date of the Julian calendar"},
      {{"convert", "julian", "24", "3", "1700", "--input-style", "5"},
       "New Year's Day style 5 is outside the accepted range 1 to 4"},
      {{"convert", "roman", "VI", "Non", "Ian", "2000"},
       "VI Non Ian 2000 is not a date of the Roman calendar"},
      {{"convert", "roman", "Bis", "VI", "Kal", "Mar", "2001"},
       "Bis VI Kal Mar 2001 is not a date of the Roman calendar"},
      {{"convert", "roman", "Bis", "VI", "Kal", "Mar", "2000"}, nullptr},
      {{"convert", "roman", "Kal", "Ian", "7"}, "year 7 is outside the accepted range 8 to 9999"},
      {{"convert", "roman", "XX", "Kal", "Ian", "2000"}, "unknown Roman count 'XX'"},
      {{"convert", "roman", "III", "Foo", "Ian", "2000"}, "unknown reference day 'Foo' (Kal, Non or Id)"},
      {{"convert", "roman", "III", "Id", "Smarch", "2000"}, "unknown month 'Smarch'"},
      {{"convert", "roman", "III", "Id", "Mar", "MMQ"}, "year 'MMQ' is not a number or a Roman numeral"},
      {{"convert", "republican", "6", "13", "1"},
       "6 Sanculotide 1 is not a date of the French Republican calendar"},
      {{"convert", "republican", "6", "13", "3"}, nullptr},
      {{"convert", "jewish", "1", "13", "5761"}, "month 13 is outside the accepted range 1 to 12"},
      {{"convert", "jewish", "1", "Veadar", "5761"}, "unknown month 'Veadar'"},
      {{"convert", "jewish", "1", "13", "5760"}, nullptr},
      {{"convert", "jewish", "1", "1", "0"}, "year 0 is outside the accepted range 1 to 9999"},
      {{"convert", "islamic", "30", "12", "1421"},
       "30 Dhu'l-hejji 1421 is not a date of the Islamic calendar"},
      {{"convert", "bahai", "1", "1", "8157"}, "year 8157 is outside the accepted range 1 to 8156"},
      {{"convert", "mayan", "--round", "1", "Imix", "1", "Pop"},
       "1 Imix never falls on 1 Pop; the nearest real date is 1 Imix 4 Uayeb"},
      {{"convert", "mayan", "--round", "1", "Imix", "5", "Uayeb"},
       "haab day 5 is outside the accepted range 0 to 4"},
      {{"convert", "mayan", "--round", "1", "Foo", "5", "Pop"}, "unknown veintena 'Foo'"},
      {{"convert", "mayan", "20.0.0.0.0"}, "baktun 20 is outside the accepted range 0 to 19"},
      {{"convert", "mayan", "0.0.0.18.0"}, "uinal 18 is outside the accepted range 0 to 17"},
      {{"convert", "mayan", "1.2.3"}, "a Long Count has five or six numbers separated by dots"},
      {{"convert", "mayan", "12.19.6.15.0", "--cycle", "3"}, "option '--cycle' goes with --round"},
      {{"convert", "chinese", "1", "5", "4657", "--leap"}, "Chinese year 4657 has no leap month 5"},
      {{"convert", "chinese", "31", "1", "4637"}, "day 31 is outside the accepted range 1 to 30"},
      {{"convert", "chinese", "1", "1", "4260"}, "year 4260 is outside the accepted range 4261 to 6600"},
      {{"convert", "chinese", "1", "1", "--cycle", "78", "1", "2"},
       "stem 1 and branch 2 never meet: one is odd, the other even"},
      {{"convert", "chinese", "1", "1", "--cycle", "111", "1", "1"},
       "cycle 111 is outside the accepted range 72 to 110"},
      {{"convert", "chinese", "1", "1", "--cycle", "78", "1"}, "option '--cycle' needs 3 values"},
      {{"convert", "chinese", "1", "1", "--cycle", "78", "wood", "1"}, "unknown stem 'wood'"},
      {{"convert", "regnal", "20", "5", "5", "John", "--today", "2026-12-13"},
       "20 May of year 5 of John falls in two calendar years, 1203 and 1204; choose one with --calendar-year "
       "Y"},
      {{"convert", "regnal", "20", "5", "5", "John", "--calendar-year", "1204"}, nullptr},
      {{"convert", "regnal", "1", "1", "5", "Charles III", "--today", "2026-12-13"},
       "1 January of year 5 of Charles III lies after today"},
      {{"convert", "regnal", "1", "1", "5", "Canute"}, "unknown reign 'Canute'"},
      {{"convert", "regnal", "1", "1", "5", "Philip", "and", "Mary"},
       "'5' is not a regnal year of Philip & Mary"},
      {{"convert", "regnal", "25", "7", "1", "&", "2", "philip", "&", "mary"}, nullptr},
      {{"convert", "regnal", "31", "2", "1", "William I"},
       "31 February of year 1 of William I is not a day of that reign"},
      {{"convert", "festival", "eester", "2024"},
       "unknown festival 'eester' in 2024; the closest are 'Easter Day', 'Lammas', 'Anne, St.'"},
      {{"convert", "festival", "Easter Day", "324"}, "year 324 is outside the accepted range 325 to 9999"},
      {{"festivals", "324"}, "year 324 is outside the accepted range 325 to 9999"},
      {{"festivals"}, "'festivals' expects YEAR"},
      {{"calendar", "gregorian", "1582"}, "year 1582 is outside the accepted range 1583 to 9999"},
      {{"calendar", "chinese", "7000"}, "year 7000 is outside the accepted range 4261 to 6600"},
      {{"calendar", "egyptian", "2000"}, "unknown calendar 'egyptian'"},
      {{"calendar", "19", "2000"}, "unknown calendar '19'"},
      {{"almanac", "gregorian"}, "'almanac' expects CALENDAR YEAR"},
      {{"almanac", "gregorian", "2000", "--mark", "0"}, "option '--mark' does not apply to 'almanac'"},
      {{"almanac", "julian", "2000", "--bc"}, "option '--bc' does not apply to 'almanac'"},
      {{"almanac", "julian", "2000", "--frob"}, "unknown option '--frob'"},
  };
  for (const Case& c : cases) {
    const Result r = Call(c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args.back();
    if (!c.message) {
      EXPECT_EQ(r.status, 0) << what << ": " << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_TRUE(r.out.empty()) << what;
    EXPECT_EQ(r.err, std::string("vardex: ") + c.message + "\nTry 'vardex --help' for more information.\n")
        << what;
  }
}

TEST(Cli, OutputFileIsWrittenWholeOrNotAtAll) {
  TempDir dir;
  const std::string file = dir.path + "/report.txt";
  Result r = Call({"convert", "jd", "2451545", "-o", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(ReadFile(file), Call({"convert", "jd", "2451545"}).out);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));

  // A bad line on standard input leaves the old file as it was.
  r = Call({"convert", "jd", "-", "--output", file}, "0\nnope\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadFile(file), Call({"convert", "jd", "2451545"}).out);
  const std::string fresh = dir.path + "/fresh.txt";
  r = Call({"convert", "jd", "-", "-o", fresh}, "0\nnope\n");
  EXPECT_EQ(access(fresh.c_str(), F_OK), -1);

  r = Call({"convert", "jd", "0", "-o", dir.path + "/missing/report.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot write '" + dir.path + "/missing/report.txt'"), std::string::npos) << r.err;
  r = Call({"convert", "jd", "0", "-o", dir.path});
  EXPECT_EQ(r.status, 2);

  // No temporary file is left behind.
  const Result ls = RunShell("ls -A '" + dir.path + "'");
  EXPECT_EQ(ls.out, "report.txt\n");
}

TEST(Cli, OutputToADeviceIsWrittenInPlace) {
  EXPECT_EQ(Call({"convert", "jd", "0", "-o", "/dev/null"}).status, 0);
  const Result full = Call({"convert", "jd", "0", "-o", "/dev/full"});
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.err.find("cannot write '/dev/full'"), std::string::npos);
}

TEST(Cli, ProgramReportsAFullStandardOutput) {
  const Result r = RunShell(std::string("'") + VARDEX_BINARY + "' convert jd 0 2>&1 >/dev/full");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("cannot write to standard output"), std::string::npos) << r.out;
}

TEST(Cli, TabulationsByNameOrCode) {
  const Result byName = Call({"calendar", "Gregorian", "2023"});
  ASSERT_EQ(byName.status, 0) << byName.err;
  EXPECT_EQ(SplitLines(byName.out)[0], "Gregorian Calendar for Year 2023");
  EXPECT_EQ(Call({"calendar", "0", "2023"}).out, byName.out);
  const Result almanac = Call({"almanac", "julian", "2000", "--json"});
  ASSERT_EQ(almanac.status, 0) << almanac.err;
  const auto j = nlohmann::json::parse(almanac.out);
  EXPECT_EQ(j["title"], "Julian Almanac for year 2000");
  EXPECT_EQ(j.size(), 2u);
  EXPECT_EQ(j["lines"][0]["text"], "Julian Almanac for year 2000");
}

TEST(Cli, OemWritesCodePage850) {
  const Result oem = Call({"convert", "jd", "2451545", "--oem"});
  EXPECT_EQ(oem.status, 0);
  const std::string utf8 = Call({"convert", "jd", "2451545"}).out;
  EXPECT_EQ(oem.out, Utf8ToCp850(utf8));
  EXPECT_NE(oem.out.find("Bah\xa0'\xa1 Calendar:"), std::string::npos);
}

}  // namespace
}  // namespace vardex::cli
