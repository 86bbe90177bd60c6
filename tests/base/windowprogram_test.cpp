#include "base/windowprogram.h"

#include <gtest/gtest.h>

namespace vardex {
namespace {

TEST(WindowProgram, OnlyAbsoluteFoldersAreLookedIn) {
  struct Case {
    const char* self;
    const char* installed;
    const char* want;
  };
  const Case cases[] = {
      // The running program's own folder comes first, whatever the install.
      {"/opt/vardex/bin/vardex", "/usr/local/bin", "/opt/vardex/bin/vardex-gui"},
      {"/home/a/build/../build/vardex", "/usr/local/bin", "/home/a/build/vardex-gui"},
      // A program replaced while it ran still names its folder.
      {"/usr/bin/vardex (deleted)", "/usr/local/bin", "/usr/bin/vardex-gui"},
      // Its path unknown: the configured install folder.
      {"", "/usr/local/bin", "/usr/local/bin/vardex-gui"},
      {"", "/usr/local/bin/", "/usr/local/bin/vardex-gui"},
      // Never the current folder or one relative to it.
      {"vardex", "/usr/bin", "/usr/bin/vardex-gui"},
      {"./vardex", "", ""},
      {"", "bin", ""},
      {"", ".", ""},
      {"", "", ""},
      {"/", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowProgramPath(c.self, c.installed), c.want)
        << "self '" << c.self << "', installed '" << c.installed << "'";
}

}  // namespace
}  // namespace vardex
