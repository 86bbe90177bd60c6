// `today` and `convert` with --as: one line a day in the form asked for,
// from arguments and from standard input, and the refusals of what --as
// cannot go with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_call.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace vardex::cli {
namespace {

using testing::CallCli;
using testing::CliResult;

TEST(AsCli, EachDayInOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    const char* out;
  };
  const Case cases[] = {
      {{"today", "--today", "1751-02-21", "--as", "gedcom"}, "", "21 FEB 1751\n"},
      {{"today", "--today", "1751-02-21", "--as=gedcom", "--in=julian"}, "", "@#DJULIAN@ 10 FEB 1751\n"},
      {{"convert", "julian", "4", "October", "1582", "--as", "tei"},
       "",
       "<date calendar=\"#julian\" when=\"1582-10-14\">4 October 1582</date>\n"},
      {{"convert", "jewish", "14", "Veadar", "5784", "--as", "gedcom7", "--in", "hebrew"},
       "",
       "HEBREW 14 ADS 5784\n"},
      {{"convert", "--as", "iso", "jd", "0"}, "", "-4713-11-24\n"},
      {{"convert", "gregorian", "15", "March", "44", "--bc", "--as", "edtf"}, "", "-0043-03-15\n"},
      {{"convert", "jd", "2299160", "2299161", "--as", "wikidata"},
       "",
       "{\"time\":\"+1582-10-04T00:00:00Z\",\"timezone\":0,\"before\":0,\"after\":0,\"precision\":11,"
       "\"calendarmodel\":\"http://www.wikidata.org/entity/Q1985786\"}\n"
       "{\"time\":\"+1582-10-15T00:00:00Z\",\"timezone\":0,\"before\":0,\"after\":0,\"precision\":11,"
       "\"calendarmodel\":\"http://www.wikidata.org/entity/Q1985727\"}\n"},
      // Code page 850 writes é as 0x82.
      {{"convert", "republican", "1", "1", "2", "--as", "tei", "--in", "republican", "--oem"},
       "",
       "<date calendar=\"#republican\" when=\"1793-09-22\">1 Vend\x82miaire an 2</date>\n"},
      {{"convert", "jd", "-", "--as", "iso"},
       "2451545\n2451546 2451547\n",
       "2000-01-01\n2000-01-02\n2000-01-03\n"},
      {{"convert", "gregorian", "-", "--as", "gedcom"},
       "1 1 2000\n25 12 2000\n",
       "1 JAN 2000\n25 DEC 2000\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = CallCli(c.args, c.input);
    EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
    EXPECT_EQ(r.err, "") << c.args[1];
  }
}

TEST(AsCli, RefusalsNameWhatCannotGoTogether) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"convert", "jd", "0", "--as", "iso", "--json"}, "option '--json' cannot be used with --as"},
      {{"convert", "jd", "0", "--as", "iso", "--short"}, "option '--short' cannot be used with --as"},
      {{"today", "--as", "iso", "--place", "britain"}, "option '--place' cannot be used with --as"},
      {{"today", "--as", "iso", "--mark", "0"}, "option '--mark' cannot be used with --as"},
      {{"today", "--as", "iso", "--style", "2"}, "option '--style' cannot be used with --as"},
      {{"convert", "jd", "0", "--in", "julian"}, "option '--in' needs --as gedcom, gedcom7 or tei"},
      {{"today", "--as", "wikidata", "--in", "julian"},
       "option '--in' does not apply to --as wikidata, only to gedcom, gedcom7 and tei"},
      {{"convert", "jd", "0", "--as", "xml"},
       "unknown format 'xml' for --as; the formats are iso, edtf, gedcom, gedcom7, tei, wikidata"},
      {{"convert", "jd", "0", "--as", "tei", "--in", "coptic"},
       "unknown calendar 'coptic' for --in; the calendars are gregorian, julian, hebrew, jewish, republican"},
      {{"calendar", "gregorian", "2000", "--as", "iso"}, "option '--as' does not apply to 'calendar'"},
      {{"convert", "jd", "0", "--as", "gedcom", "--in", "republican"},
       "-4713-11-24 (Julian Day 0) lies before the French Republican calendar, which begins on "
       "1 Vendémiaire an 1 (22 September 1792)"},
      {{"convert", "jd", "5373557", "--as", "edtf"},
       "+10000-03-13 (Julian Day 5373557) lies in a year of five digits, which EDTF writes only alone "
       "(Y10000), never with a month and day"},
  };
  for (const Case& c : cases) {
    const CliResult r = CallCli(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_EQ(r.err, "vardex: " + std::string(c.message) + "\nTry 'vardex --help' for more information.\n");
  }
}

TEST(AsCli, ADayThatCannotBeWrittenStopsTheRunAfterTheLinesBeforeIt) {
  // On standard output the lines made stay; a file is not made.
  const CliResult r = CallCli({"convert", "jd", "5373484", "5373485", "5373486", "--as", "edtf"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "9999-12-31\n");
  EXPECT_NE(r.err.find("+10000-01-01 (Julian Day 5373485) lies in a year of five digits"), std::string::npos);

  const testing::TTempDir dir("vardex-as");
  const std::string file = dir.path + "/days.txt";
  EXPECT_EQ(CallCli({"convert", "jd", "5373484", "5373485", "--as", "edtf", "-o", file}).status, 2);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(CallCli({"convert", "jd", "2451545", "2451546", "--as", "iso", "-o", file}).out, "");
  EXPECT_EQ(testing::ReadFile(file), "2000-01-01\n2000-01-02\n");

  // From standard input, --keep-going names each bad line and goes on.
  const CliResult kept =
      CallCli({"convert", "jd", "-", "--as", "edtf", "--keep-going"}, "5373484\n5373485\n2451545\n");
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(kept.out, "9999-12-31\n2000-01-01\n");
  EXPECT_EQ(kept.err.rfind("vardex: standard input, line 2: +10000-01-01 (Julian Day 5373485) lies in", 0),
            0u)
      << kept.err;
}

}  // namespace
}  // namespace vardex::cli
