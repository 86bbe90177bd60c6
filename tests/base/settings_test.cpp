#include "base/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/atomicfile.h"
#include "support/unprivileged.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vardex-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "vardex.ini").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  void Put(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string Get() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
  std::string path;
};

TEST_F(SettingsTest, MissingFileGivesEveryDefault) {
  TSettingsFile f(path);
  EXPECT_TRUE(f.Usable());
  EXPECT_EQ(f.ReadInt("Display", "Left", 17), 17);
  EXPECT_EQ(f.ReadString("Display", "PrintMargin", 30, ""), "");
  EXPECT_EQ(f.ReadRemembered("Input", "Gregorian", 4383003), 4383003);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(SettingsTest, NamesCompareWithoutCase) {
  Put("[display]\nLEFT=12\n  oemtext = 1 \n");
  TSettingsFile f(path);
  EXPECT_EQ(f.ReadInt("Display", "Left", 0), 12);
  EXPECT_EQ(f.ReadInt("DISPLAY", "OemText", 0), 1);
  EXPECT_EQ(f.ReadInt("Input", "Left", -1), -1);  // keys belong to their section
}

TEST_F(SettingsTest, IntegersReadTheirLeadingNumber) {
  struct Case {
    const char* value;
    int32_t expected;
  };
  const Case cases[] = {
      {"42", 42},
      {"-17", -17},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"+5", 5},
      {"  7", 7},
      {"1.9", 1},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
      {"2147483648", INT32_MAX},
  };
  for (const Case& c : cases) {
    Put(std::string("[S]\nk=") + c.value + "\n");
    EXPECT_EQ(TSettingsFile(path).ReadInt("S", "k", 99), c.expected) << "value \"" << c.value << "\"";
  }
}

TEST_F(SettingsTest, RememberedValuesReadNineCharacters) {
  Put("[Input]\nGregorian=1234567890\nJulian=\nRoman=-4385557\n");
  TSettingsFile f(path);
  EXPECT_EQ(f.ReadRemembered("Input", "Gregorian", 1), 123456789);
  EXPECT_EQ(f.ReadRemembered("Input", "Julian", 4383001), 4383001);  // empty: the default
  EXPECT_EQ(f.ReadRemembered("Input", "Roman", 1), -4385557);
}

TEST_F(SettingsTest, StringsFitTheirBuffer) {
  Put("[Display]\nDisplayFontName=" + std::string(50, 'x') + "\nPrinterFontName=Bitstream Véra\n");
  TSettingsFile f(path);
  EXPECT_EQ(f.ReadString("Display", "DisplayFontName", 40, ""), std::string(39, 'x'));
  EXPECT_EQ(f.ReadString("Display", "PrinterFontName", 13, ""), "Bitstream V\xC3\xA9");
  EXPECT_EQ(f.ReadString("Display", "Missing", 40, "dflt"), "dflt");
}

TEST_F(SettingsTest, WritesKeepEveryOtherLine) {
  const std::string before =
      "; written by hand\n"
      "[Display]\n"
      "Left=1\n"
      "# a comment in the section\n"
      "Unknown=keep me\n"
      "\n"
      "[Mine]\n"
      "x=y\n";
  Put(before);
  TSettingsFile f(path);
  f.WriteInt("display", "LEFT", -5);
  f.WriteInt("Display", "Right", 300);
  f.WriteString("Calendar", "calendar", "3");
  ASSERT_TRUE(f.Save());
  EXPECT_EQ(Get(),
            "; written by hand\n"
            "[Display]\n"
            "LEFT=-5\n"
            "# a comment in the section\n"
            "Unknown=keep me\n"
            "Right=300\n"
            "\n"
            "[Mine]\n"
            "x=y\n"
            "\n"
            "[Calendar]\n"
            "calendar=3\n");
  EXPECT_EQ(TSettingsFile(path).ReadInt("Display", "Left", 0), -5);
}

TEST_F(SettingsTest, ValuesNeverAddLines) {
  TSettingsFile f(path);
  f.WriteString("Display", "DisplayFontName", "Evil\n[Input]\nGregorian=1");
  ASSERT_TRUE(f.Save());
  TSettingsFile back(path);
  EXPECT_EQ(back.ReadString("Input", "Gregorian", 10, "none"), "none");
}

TEST_F(SettingsTest, SaveCreatesTheFolder) {
  const std::string nested = (dir / "a" / "b" / "vardex.ini").string();
  TSettingsFile f(nested);
  f.WriteInt("Display", "OemText", 0);
  ASSERT_TRUE(f.Save());
  EXPECT_EQ(TSettingsFile(nested).ReadInt("Display", "OemText", 7), 0);
}

TEST_F(SettingsTest, UnwritableFolderLosesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  Put("[Display]\nLeft=1\n");
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  TSettingsFile f(path);
  f.WriteInt("Display", "Left", 2);
  EXPECT_FALSE(f.Save());
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(Get(), "[Display]\nLeft=1\n");
  EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "vardex.ini");  // no temporary left
}

TEST_F(SettingsTest, FailedReplaceLeavesTheFileAsItWas) {
  // The target is a folder: the rename fails after the temporary is written.
  const std::string target = (dir / "folder").string();
  fs::create_directories(target + "/inside");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(target, "text", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(target + "/inside"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsTest, FileThatIsNotTextIsLeftAlone) {
  const std::string binary("[Display]\nLeft=5\n\0\x01\x02", 20);
  Put(binary);
  TSettingsFile f(path);
  EXPECT_FALSE(f.Usable());
  EXPECT_EQ(f.ReadError(), "Not text: it holds a NUL byte");
  EXPECT_EQ(f.ReadInt("Display", "Left", 9), 9);
  f.WriteInt("Display", "Left", 1);
  EXPECT_FALSE(f.Save());
  EXPECT_EQ(Get(), binary);
}

TEST_F(SettingsTest, OverlongFileIsLeftAlone) {
  const std::string overlong = "[Display]\nLeft=5\n" + std::string(TSettingsFile::kMaxBytes, ';');
  Put(overlong);
  TSettingsFile f(path);
  EXPECT_FALSE(f.Usable());
  EXPECT_EQ(f.ReadError(), "Larger than 1048576 bytes");
  EXPECT_EQ(f.ReadInt("Display", "Left", 9), 9);
  f.WriteInt("Display", "Left", 1);
  EXPECT_FALSE(f.Save());
  EXPECT_EQ(Get(), overlong);
}

TEST_F(SettingsTest, FileThatCannotBeReadIsNeverWritten) {
  const std::string mine = "; mine\n[Display]\nLeft=5\n\n[Own]\nkeep=this\n";
  Put(mine);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(path, fs::perms::none);
  // Exit codes name the check that failed, in the child that root needs.
  const int code = testing::RunUnprivileged([this] {
    TSettingsFile f(path);
    if (f.Usable()) return 1;
    if (f.ReadError() != "Permission denied") return 2;
    if (f.ReadInt("Display", "Left", 9) != 9) return 3;
    f.WriteInt("Display", "Left", 1);
    std::string error = "unchanged";
    if (f.Save(&error) || !error.empty()) return 4;
    return 0;
  });
  EXPECT_EQ(code, 0);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Get(), mine);
}

TEST_F(SettingsTest, PipeOrDeviceIsNeitherWaitedOnNorWritten) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Opened without a writer, a pipe would block a plain read for ever.
  TSettingsFile f(path);
  EXPECT_FALSE(f.Usable());
  EXPECT_EQ(f.ReadError(), "Not a regular file");
  f.WriteInt("Display", "Left", 1);
  EXPECT_FALSE(f.Save());
  EXPECT_TRUE(fs::is_fifo(path));
  const TSettingsFile device("/dev/null");
  EXPECT_FALSE(device.Usable());
}

TEST_F(SettingsTest, FolderInItsPlaceReadsAsMissing) {
  // Nothing there is lost by trying; saving says why it cannot.
  fs::create_directories(path);
  TSettingsFile f(path);
  EXPECT_TRUE(f.Usable());
  EXPECT_TRUE(f.ReadError().empty());
  f.WriteInt("Display", "Left", 1);
  std::string error;
  EXPECT_FALSE(f.Save(&error));
  EXPECT_EQ(error, "Is a directory");
}

TEST_F(SettingsTest, ByteOrderMarkIsReadAndKept) {
  Put("\xEF\xBB\xBF[Display]\r\nLeft=5\r\n[Input]\r\nGregorian=7\r\n");
  TSettingsFile f(path);
  ASSERT_TRUE(f.Usable());
  EXPECT_EQ(f.ReadInt("Display", "Left", 0), 5);
  f.WriteInt("Display", "Left", 6);
  ASSERT_TRUE(f.Save());
  // The same first section, not a second one added at the end.
  EXPECT_EQ(Get(), "\xEF\xBB\xBF[Display]\nLeft=6\n[Input]\nGregorian=7\n");
  // A mark anywhere else is part of the text.
  EXPECT_EQ(TSettingsFile::FromText("", "\n\xEF\xBB\xBF[Display]\nLeft=5\n").ReadInt("Display", "Left", 0),
            0);
}

TEST_F(SettingsTest, WindowsLineEndingsRead) {
  Put("[Display]\r\nLeft=8\r\n");
  EXPECT_EQ(TSettingsFile(path).ReadInt("Display", "Left", 0), 8);
}

TEST(SettingsPath, EnvironmentChoosesTheFile) {
  ::setenv("VARDEX_SETTINGS", "/tmp/x/own.ini", 1);
  EXPECT_EQ(TSettingsFile::DefaultPath(), "/tmp/x/own.ini");
  ::unsetenv("VARDEX_SETTINGS");
  ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(TSettingsFile::DefaultPath(), "/tmp/cfg/vardex/vardex.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(TSettingsFile::DefaultPath(), "/home/someone/.config/vardex/vardex.ini");
}

TEST(SettingsNumbers, DecimalsIgnoreTheLocale) {
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(OneDecimal(0.5), "0.5");
  EXPECT_EQ(OneDecimal(static_cast<float>(0.75)), "0.8");
  EXPECT_EQ(OneDecimal(2.0), "2.0");
  EXPECT_DOUBLE_EQ(LeadingDecimal("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(LeadingDecimal(" 0.25in"), 0.25);
  EXPECT_DOUBLE_EQ(LeadingDecimal("1,5"), 1.0);
  EXPECT_DOUBLE_EQ(LeadingDecimal("-.5"), -0.5);
  EXPECT_DOUBLE_EQ(LeadingDecimal("x"), 0.0);
  EXPECT_DOUBLE_EQ(LeadingDecimal("1e400"), 1.0);  // no exponent: only plain decimals
  std::setlocale(LC_NUMERIC, "C");
  if (!german && std::getenv("CI")) FAIL() << "de_DE.UTF-8 is not installed";
  if (!german) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
}

}  // namespace
}  // namespace vardex
