// Input that is meant to break the command line: each gets one clear line
// and status 2, reports already streamed stay, and no partial file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/cli_call.h"
#include "support/temp_dir.h"

namespace vardex::cli {
namespace {

using Result = testing::CliResult;

Result Call(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::CallCli(args, input);
}

// One message line, then the hint; nothing on standard output.
void ExpectRefused(const Result& r, const std::string& what) {
  EXPECT_EQ(r.status, 2) << what;
  EXPECT_TRUE(r.out.empty()) << what;
  EXPECT_EQ(r.err.rfind("vardex: ", 0), 0u) << what << ": " << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << what << ": " << r.err;
  EXPECT_EQ(r.err.find_first_of("\x1b\x07\r\x7f"), std::string::npos) << what << ": " << r.err;
}

TEST(Hostile, FieldsThatAreNoNumbersOrDates) {
  const std::vector<std::vector<std::string>> cases = {
      {"convert", "jd", "99999999999999999999999999999999"},
      {"convert", "jd", "-99999999999999999999999999999999"},
      {"convert", "jd", "+-5"},
      {"convert", "jd", "5 "},
      {"convert", "jd", " 5"},
      {"convert", "jd", ""},
      {"convert", "jd", "0x10"},
      {"convert", "jd", "1e6"},
      {"convert", "gregorian", "", "1", "2000"},
      {"convert", "gregorian", "1", "", "2000"},
      {"convert", "gregorian", "1", "Январь", "2000"},
      {"convert", "gregorian", "1", "\xff\xfe", "2000"},
      {"convert", "gregorian", "1", "1", "2000\xc3"},
      {"convert", "gregorian", "1", "1", "-0"},
      {"convert", "gregorian", "4294967297", "1", "2000"},
      {"convert", "julian", "1", "1", "2000", "--input-style", "99999999999999999999"},
      {"convert", "roman", "\xe2\x80", "Kal", "Ian", "2000"},
      {"convert", "roman", "I", "Kal", "Ian", std::string(100000, 'M')},
      {"convert", "jewish", "1", "\xd7\xaa\xd7\xa9\xd7\xa8\xd7\x99", "5760"},
      {"convert", "mayan", "1..1.1.1"},
      {"convert", "mayan", "....."},
      {"convert", "mayan", "--round", "1", "", "1", "Pop"},
      {"convert", "chinese", "1", "1", "--cycle", "-1", "1", "1"},
      {"convert", "regnal", "1", "1", "1", "\xff"},
      {"convert", "festival", std::string(5000, 'x'), "2000"},
      {"convert", "\xff", "1"},
      {"\xff"},
      {"today", "--today", "2000-1-01"},
      {"today", "--today", "-200-01-01"},
      {"calendar", "gregorian", "99999999999999999999"},
      {"convert", "republican", "1", "1", "9999"},
      {"convert", "islamic", "1", "1", "9999"},
      {"convert", "coptic", "1", "1", "9999"},
      {"convert", "saka", "1", "1", "9999"},
      {"convert", "bahai", "19", "20", "8156"},
      {"convert", "mayan", "1.19.19.19.17.19"},
      {"convert", "iso", "-9999-01-01"},
      {"convert", "iso", "+999999999-01-01"},
      {"convert", "iso", "1985-04-12T23:20:50.52Z"},
      {"convert", "jd", "0", "-o", "/nonexistent/\x1b[2J\n\x1b[31m"},
      {"help", "nope"},
      {"help", "\x1b[2J"},
      {"--version", "\x1b[2J"},
      {"festivals", "2024", "--mark", "1"},
      {"convert", "jd", "1", "--version"},
  };
  for (const auto& args : cases) {
    std::string what;
    for (const auto& a : args) what += "[" + a + "]";
    ExpectRefused(Call(args), what);
  }
}

TEST(Hostile, StandardInputThatIsBinaryOrHuge) {
  // Binary: the first line is refused, naming it.
  Result r = Call({"convert", "jd", "-"}, std::string("\x00\x01\x02\xff\n2451545\n", 9));
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("standard input, line 1"), std::string::npos) << r.err;
  // A 10 MB line after a good one: the first report stays.
  const std::string big(10 * 1024 * 1024, '7');
  r = Call({"convert", "jd", "-"}, "2451545\n" + big + "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, Call({"convert", "jd", "2451545"}).out);
  EXPECT_NE(r.err.find("standard input, line 2"), std::string::npos);
  EXPECT_LT(r.err.size(), 1000u) << "the message does not echo the whole line";
}

class HostilePaths : public ::testing::Test {
 protected:
  testing::TTempDir scratch{"vardex-hostile"};
  std::string dir = scratch.path;
};

TEST_F(HostilePaths, OutputNeverLeavesAPartialFile) {
  ExpectRefused(Call({"convert", "jd", "0", "-o", dir}), "a folder");
  ExpectRefused(Call({"convert", "jd", "0", "-o", dir + "/no/such/folder/out.txt"}), "a missing folder");
  ExpectRefused(Call({"convert", "jd", "0", "-o", ""}), "an empty name");
  ExpectRefused(Call({"convert", "jd", "0", "-o", "/dev/full"}), "a full device");
  // A device is written in place, never replaced.
  struct stat st {};
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // Nothing is left in the folder.
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{});
}

TEST_F(HostilePaths, ReadOnlyFolderRefusesWithoutLosingTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const std::string file = dir + "/report.txt";
  ASSERT_EQ(Call({"convert", "jd", "0", "-o", file}).status, 0);
  chmod(dir.c_str(), 0500);
  ExpectRefused(Call({"convert", "jd", "1", "-o", file}), "a read-only folder");
  chmod(dir.c_str(), 0700);
  EXPECT_EQ(Call({"convert", "jd", "0"}).out, [&] {
    std::ifstream f(file);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }());
}

}  // namespace
}  // namespace vardex::cli
