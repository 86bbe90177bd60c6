// `convert julian` and `convert gregorian` read dual dates and O.S./N.S.:
// each form gives the same report as the plain date it names, whether it
// comes as one argument, as words, or as a line of standard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_call.h"

namespace vardex::cli {
namespace {

using Result = testing::CliResult;

Result Call(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::CallCli(args, input);
}

std::string Refusal(const std::string& message) {
  return "vardex: " + message + "\nTry 'vardex --help' for more information.\n";
}

struct TSameDay {
  std::vector<std::string> args;   // after "convert"
  std::vector<std::string> plain;  // the same day in a form read before
};

const TSameDay kSameDay[] = {
    {{"julian", "10/21 February 1750/51"}, {"julian", "10", "2", "1751"}},
    {{"julian", "10/21", "February", "1750/51"}, {"julian", "10", "2", "1751"}},
    {{"gregorian", "10/21", "Feb.", "1750/1"}, {"julian", "10", "2", "1751"}},
    {{"julian", "10", "Feb", "1750/1"}, {"julian", "10", "2", "1751"}},
    {{"julian", "24", "March", "1699/700"}, {"julian", "24", "3", "1699", "--input-style", "2"}},
    {{"gregorian", "21", "Feb", "1750/51"}, {"gregorian", "21", "2", "1751"}},
    {{"gregorian", "21 February 1751 N.S."}, {"gregorian", "21", "2", "1751"}},
    {{"julian", "21", "February", "1751", "NS"}, {"gregorian", "21", "2", "1751"}},  // the marker wins
    {{"gregorian", "10", "February", "1751", "(O.S.)"}, {"julian", "10", "2", "1751"}},
    {{"julian", "10 february 1751 o.s."}, {"julian", "10", "2", "1751"}},
    {{"julian", "1", "January", "4713", "O.S.", "--bc"}, {"jd", "0"}},
};

TEST(DualInput, FormsGiveThePlainDatesReport) {
  for (const TSameDay& c : kSameDay) {
    std::vector<std::string> args = {"convert"}, plain = {"convert"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    plain.insert(plain.end(), c.plain.begin(), c.plain.end());
    const Result r = Call(args);
    const Result p = Call(plain);
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
    EXPECT_EQ(r.out, p.out) << c.args[1];
  }
}

TEST(DualInput, StandardInputLinesAndJson) {
  const Result r =
      Call({"convert", "julian", "-", "--short"}, "10/21 February 1750/51\n21 Feb 1751 N.S.\n10 2 1751\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string line = Call({"convert", "jd", "2360651", "--short"}).out;
  EXPECT_EQ(r.out, line + line + line);
  const Result j = Call({"convert", "gregorian", "10/21 Feb 1750/51", "--json"});
  EXPECT_EQ(j.status, 0) << j.err;
  EXPECT_NE(j.out.find("\"julianDay\":2360651"), std::string::npos) << j.out;
}

struct TRefusedCall {
  std::vector<std::string> args;  // after "convert"
  const char* message;
};

const TRefusedCall kRefused[] = {
    {{"julian", "10/22 February 1750/51"},
     "10 February 1751 (Julian) is 21 February 1751 (Gregorian), not 22"},
    {{"gregorian", "10", "Feb", "1750/52"},
     "dual year 1750/52 does not name two years that follow each other (1750 and 1752)"},
    {{"julian", "10", "April", "1750/51"},
     "dual year 1750/1751 is written only from 1 January to 24 March, not on 10 April"},
    {{"julian", "10", "Febtember", "1750/51"}, "unknown month 'Febtember'"},
    {{"gregorian", "10 February 1751 O.S. N.S."}, "O.S. and N.S. together: a date is one or the other"},
    {{"julian", "10", "Feb", "1751", "OS", "--input-style", "2"},
     "option '--input-style' does not go with a dual date or O.S./N.S."},
    {{"julian", "10/21", "Feb", "1751", "--bc"}, "a dual day or year is never before Christ: leave out --bc"},
    {{"gregorian", "12/7/1493"},
     "expected DAY MONTH YEAR, such as 10/21 February 1750/51 or 21 February 1751 N.S."},
};

TEST(DualInput, RefusalsAreOneLineAndStatusTwo) {
  for (const TRefusedCall& c : kRefused) {
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = Call(args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, Refusal(c.message));
    EXPECT_EQ(r.out, "");
  }
}

TEST(DualInput, BadLineOfStandardInputIsNamed) {
  const Result r = Call({"convert", "julian", "-", "--short"}, "10 Feb 1750/1\n10/20 Feb 1750/1\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, Call({"convert", "jd", "2360651", "--short"}).out);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("not 20"), std::string::npos) << r.err;
}

TEST(DualInput, ConvertHelpShowsTheForms) {
  const Result r = Call({"convert", "--help"});
  EXPECT_NE(r.out.find("10/21 February 1750/51"), std::string::npos);
  EXPECT_NE(r.out.find("O.S."), std::string::npos);
}

}  // namespace
}  // namespace vardex::cli
