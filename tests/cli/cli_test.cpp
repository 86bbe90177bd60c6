// The command line run as a program: what it prints and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Result {
  int status;
  std::string out;
};

// Runs the built program with the given arguments (a shell-quoted string),
// standard error folded into the output.
Result RunVardex(const std::string& args) {
  const std::string cmd = std::string("'") + VARDEX_BINARY + "' " + args + " 2>&1 </dev/null";
  Result r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(Cli, Version) {
  const Result r = RunVardex("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("vardex ", 0), 0u) << r.out;
}

TEST(Cli, HelpInEachSpelling) {
  for (const char* a : {"--help", "help", "-h"}) {
    const Result r = RunVardex(a);
    EXPECT_EQ(r.status, 0) << a;
    EXPECT_NE(r.out.find("Usage: vardex"), std::string::npos) << a;
  }
}

TEST(Cli, BadInputExitsWithTwoAndOneClearLine) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"frobnicate", "vardex: unknown command 'frobnicate'\n"},
      {"--frobnicate", "vardex: unknown option '--frobnicate'\n"},
  };
  for (const Case& c : cases) {
    const Result r = RunVardex(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, std::string(c.message) + "Try 'vardex --help' for more information.\n") << c.args;
  }
}

}  // namespace
