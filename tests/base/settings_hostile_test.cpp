// Settings files that were never written by the program.
#include <gtest/gtest.h>

#include <string>

#include "base/settings.h"
#include "host/memory/window.h"
#include "report/display.h"

namespace vardex {
namespace {

TEST(SettingsHostile, RepeatedSectionsAndLinesWithoutEquals) {
  std::string text;
  for (int i = 0; i < 10000; ++i)
    text += "[Display]\nPrintMargin=" + std::to_string(i % 3) + "\nno equals here\n";
  text += "=\n[Display\nOemText\n";
  const TSettingsFile file = TSettingsFile::FromText("/nonexistent/vardex.ini", text);
  ASSERT_TRUE(file.Usable());
  // The first section of a name answers; a key without "=" is no key.
  EXPECT_EQ(file.ReadString("Display", "PrintMargin", 30, "none"), "0");
  EXPECT_EQ(file.ReadInt("Display", "OemText", 7), 7);
  EXPECT_EQ(file.ReadString("Display", "no equals here", 30, "none"), "none");
  host::TMemoryWindow window;
  TDisplay display(window);
  display.LoadSettings(file, true);
  EXPECT_FALSE(display.OemText());
}

TEST(SettingsHostile, BinaryAndHugeFilesReadAsAbsent) {
  const std::string binary("[Display]\nOemText=1\n\0\x01\x02", 22);
  const TSettingsFile bin = TSettingsFile::FromText("/nonexistent/vardex.ini", binary);
  EXPECT_FALSE(bin.Usable());
  EXPECT_EQ(bin.ReadInt("Display", "OemText", 0), 0);
  EXPECT_FALSE(bin.Save());
  const std::string huge = "[Display]\nOemText=1\n" + std::string(TSettingsFile::kMaxBytes, ';');
  const TSettingsFile big = TSettingsFile::FromText("/nonexistent/vardex.ini", huge);
  EXPECT_FALSE(big.Usable());
  EXPECT_EQ(big.ReadInt("Display", "OemText", 0), 0);
  EXPECT_FALSE(big.Save());
}

TEST(SettingsHostile, ValuesPastEveryLimit) {
  const TSettingsFile file =
      TSettingsFile::FromText("/nonexistent/vardex.ini",
                              "[Display]\nPrintMargin=1e999\nDisplayFontSize=-99999999999999999\n"
                              "DisplayFontName=" +
                                  std::string(5000, 'x') + "\n[Input]\nJDay=--5\n");
  EXPECT_EQ(file.ReadInt("Display", "DisplayFontSize", 0), INT32_MIN);
  EXPECT_EQ(file.ReadString("Display", "DisplayFontName", 40, "").size(), 39u);
  EXPECT_EQ(file.ReadRemembered("Input", "JDay", 42), 0);
  host::TMemoryWindow window;
  TDisplay display(window);
  display.LoadSettings(file, true);
  EXPECT_GE(display.PrintMargin(), 0.0);
  EXPECT_LE(display.PrintMargin(), 2.0);
}

}  // namespace
}  // namespace vardex
