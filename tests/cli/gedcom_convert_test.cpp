// `convert gedcom VALUE`: a value naming one day gives that day's report, a
// span or a value with a problem is refused naming why, and what the reader
// assumed goes to standard error as a note beside the report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_call.h"

namespace vardex::cli {
namespace {

using Result = testing::CliResult;

Result Call(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "convert");
  args.insert(args.end(), {"--today", "2026-12-13"});
  return testing::CallCli(args, input);
}

std::string Refusal(const std::string& message) {
  return "vardex: " + message + "\nTry 'vardex --help' for more information.\n";
}

struct TSameDay {
  std::vector<std::string> gedcom;  // after "convert gedcom"
  std::vector<std::string> plain;   // the same day in a form read before
};

const TSameDay kSameDay[] = {
    {{"14 SEP 1752"}, {"gregorian", "14", "9", "1752"}},
    {{"@#DJULIAN@ 10 FEB 1750/51"}, {"julian", "10", "2", "1751"}},
    {{"HEBREW", "1", "TSH", "5760"}, {"jewish", "1", "Tishri", "5760"}},  // words joined, read as 7.0
    {{"@#DFRENCH R@ 18 BRUM 8"}, {"republican", "18", "Brumaire", "8"}},
    {{"BET 1 JAN 1900 AND 1 JAN 1900"}, {"gregorian", "1", "1", "1900"}},
    {{"JULIAN 1 JAN 44 BCE"}, {"julian", "1", "1", "44", "--bc"}},
};

TEST(GedcomConvert, ValueNamingOneDayGivesItsReport) {
  for (const TSameDay& c : kSameDay) {
    std::vector<std::string> args = {"gedcom"};
    args.insert(args.end(), c.gedcom.begin(), c.gedcom.end());
    const Result r = Call(args);
    const Result p = Call(c.plain);
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(r.status, 0) << c.gedcom[0] << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.gedcom[0];
    EXPECT_EQ(r.out, p.out) << c.gedcom[0];
  }
}

struct TRefused {
  std::vector<std::string> args;  // after "convert gedcom"
  const char* message;
};

const TRefused kRefused[] = {
    {{"1900"}, "'1900' names a span: 1 January 1900 to 31 December 1900 (Gregorian)"},
    {{"BEF 1900"}, "'BEF 1900' names a span: any day to 31 December 1899 (Gregorian)"},
    {{"AFT", "1900"}, "'AFT 1900' names a span: any day from 1 January 1901 (Gregorian)"},
    {{"@#DHEBREW@ 5760"}, "'@#DHEBREW@ 5760' names a span: 1 Tishri 5760 to 29 Elul 5760 (Hebrew)"},
    {{"(not married)"}, "'(not married)' names no day"},
    {{"@#DUNKNOWN@ 1 JAN 1900"}, "'@#DUNKNOWN@ 1 JAN 1900' names no day"},
    {{"31 APR 1900"}, "'31 APR 1900': 31 APR 1900 does not exist"},
    {{"1 JAN 2027"}, "'1 JAN 2027': the value names no day up to today: it lies in the future"},
    {{"44 B.C.", "--gedcom", "7.0"}, "'44 B.C.': the era B.C. belongs to GEDCOM 5.5.1, not 7.0"},
    {{"JULIAN 4 OCT 1582", "--gedcom", "5.5.1"},
     "'JULIAN 4 OCT 1582': the calendar name JULIAN belongs to GEDCOM 7.0, not 5.5.1"},
    {{"1 JAN 1900", "--gedcom", "7"}, "option '--gedcom' takes 5.5.1 or 7.0"},
    {{}, "expected a GEDCOM date value"},
};

TEST(GedcomConvert, SpansAndProblemsAreRefused) {
  for (const TRefused& c : kRefused) {
    std::vector<std::string> args = {"gedcom"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = Call(args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_EQ(r.err, Refusal(c.message));
  }
}

TEST(GedcomConvert, NotesGoToStandardErrorBesideTheReport) {
  const Result r = Call({"gedcom", "10 FEB 1750/51"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Call({"julian", "10", "2", "1751"}).out);
  EXPECT_EQ(
      r.err,
      "vardex: note: a dual year with no calendar escape is read as Julian, with the year from 25 March\n");
  const Result about = Call({"gedcom", "abt 1 JAN 1900"});
  ASSERT_EQ(about.status, 0) << about.err;
  EXPECT_EQ(about.err,
            "vardex: note: codes in lower or mixed case read as upper case\n"
            "vardex: note: ABT widens nothing: the report is of the day written\n");
}

TEST(GedcomConvert, StandardInputLines) {
  const Result r = Call({"gedcom", "-", "--short"}, "14 SEP 1752\n@#DJULIAN@ 3 SEP 1752\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string line = Call({"jd", "2361222", "--short"}).out;
  EXPECT_EQ(r.out, line + line);
  const Result bad = Call({"gedcom", "-"}, "14 SEP 1752\n1752\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, Refusal("standard input, line 2: '1752' names a span: 1 January 1752 to 31 December "
                             "1752 (Gregorian)"));
}

}  // namespace
}  // namespace vardex::cli
