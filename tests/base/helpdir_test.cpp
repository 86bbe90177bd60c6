#include "base/helpdir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

namespace vardex {
namespace {

namespace fs = std::filesystem;

// A scratch prefix: prefix/bin/vardex, and help folders made on demand.
class HelpFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "vardex-help-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = fs::canonical(tmpl);
    fs::create_directories(root / "prefix" / "bin");
    std::ofstream(exe()) << "";
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path exe() const { return root / "prefix" / "bin" / "vardex"; }
  fs::path installed() const { return root / "prefix" / "share" / "vardex" / "help"; }
  fs::path Pages(const fs::path& dir, bool withIndex = true) const {
    fs::create_directories(dir);
    if (withIndex) std::ofstream(dir / "index.html") << "<html></html>\n";
    return dir;
  }

  fs::path root;
};

TEST_F(HelpFolder, InstalledPagesBesideTheProgramComeBeforeTheSourceTree) {
  Pages(installed());
  const fs::path source = Pages(root / "src" / "docs" / "help");
  const auto found = FindHelpFolder(nullptr, exe(), source);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, installed());  // no "bin/.." left in it
}

TEST_F(HelpFolder, BuildTreeFallsBackOnTheSourceTree) {
  const fs::path source = Pages(root / "src" / "docs" / "help");
  EXPECT_EQ(FindHelpFolder(nullptr, exe(), source), source);
  // A folder without an index does not count.
  Pages(installed(), false);
  EXPECT_EQ(FindHelpFolder(nullptr, exe(), source), source);
  EXPECT_EQ(FindHelpFolder(nullptr, exe(), ""), std::nullopt);
  EXPECT_EQ(FindHelpFolder(nullptr, "", ""), std::nullopt);
}

TEST_F(HelpFolder, OverrideIsTheOnlyPlaceLookedAtWhenSet) {
  Pages(installed());
  const fs::path other = Pages(root / "other");
  EXPECT_EQ(FindHelpFolder(other.c_str(), exe(), ""), other);
  EXPECT_EQ(FindHelpFolder((root / "missing").c_str(), exe(), ""), std::nullopt);
  EXPECT_EQ(FindHelpFolder("", exe(), ""), std::nullopt);
}

TEST_F(HelpFolder, ThisProcessReadsTheEnvironment) {
  const fs::path other = Pages(root / "other");
  ASSERT_EQ(setenv("VARDEX_HELP_DIR", other.c_str(), 1), 0);
  EXPECT_EQ(FindHelpFolder(), other);
  ASSERT_EQ(setenv("VARDEX_HELP_DIR", (root / "missing").c_str(), 1), 0);
  EXPECT_EQ(FindHelpFolder(), std::nullopt);
  unsetenv("VARDEX_HELP_DIR");
}

}  // namespace
}  // namespace vardex
