// A settings file the window cannot read: it says so once, at the start,
// and the file is left exactly as it was, whatever the user does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/memory/dialog.h"
#include "support/main_window.h"
#include "support/unprivileged.h"
#include "ui/commands.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;

class SettingsNoticeTest : public testing::TMainWindowFixture {};

TEST_F(SettingsNoticeTest, UnreadableFileIsToldOfOnceAndNeverWritten) {
  struct Case {
    const char* what;
    std::string content;
    fs::perms mode;
    const char* reason;
  };
  const std::string mine =
      "; kept by hand\n[Display]\nLeft=10\nRight=500\nTop=20\nBottom=400\n\n[Own]\nx=y\n";
  const Case cases[] = {
      {"no one may read it", mine, fs::perms::none, "Permission denied"},
      {"too large", mine + std::string(TSettingsFile::kMaxBytes, ';'),
       fs::perms::owner_read | fs::perms::others_read, "Larger than 1048576 bytes"},
      {"holds a NUL byte", mine + std::string(1, '\0') + "\n", fs::perms::owner_read | fs::perms::others_read,
       "Not text: it holds a NUL byte"},
  };
  // The child that root needs reaches the file as anyone would.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(settingsPath, std::ios::binary | std::ios::trunc) << c.content;
    fs::permissions(settingsPath, c.mode);
    const std::string notice =
        "Settings from " + settingsPath + " could not be read and will not be saved: " + c.reason;
    // Exit codes name the check that failed.
    const int code = testing::RunUnprivileged([&] {
      window.messages.clear();
      window.frame = {100, 50, 740, 530};
      Start();
      if (window.messages.size() != 1 || window.messages[0].text != notice) return 1;
      if (window.messages[0].title != "Vardex" || window.messages[0].icon != host::TMessageIcon::Exclamation)
        return 2;
      // The stored placement was not read; the system's stays.
      if (window.frame.left != 100) return 3;
      // A conversion changes a remembered value; the options change too.
      Run(cmd::JulianDay, [](host::TMemoryDialog& d) {
        d.Type(112, "2451545");
        d.Click(host::kIdOk);
      });
      if (presenter->Display().LineCount() == 0) return 4;
      window.frame = {1, 2, 300, 400};
      if (!presenter->CanClose(false)) return 5;
      if (window.messages.size() != 1) return 6;
      presenter.reset();
      return 0;
    });
    EXPECT_EQ(code, 0);
    fs::permissions(settingsPath, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(GetSettings() == c.content);  // not printed: a megabyte
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"vardex.ini"});
  }
}

TEST_F(SettingsNoticeTest, ReadableFilesSayNothing) {
  struct Case {
    const char* what;
    const char* before;  // null: no file
    const char* after;
  };
  const Case cases[] = {
      {"no file yet", nullptr,
       "[Display]\nLeft=1\nRight=300\nTop=2\nBottom=400\nPrintMargin=0.5\nOemText=0\n"},
      {"a byte-order mark", "\xEF\xBB\xBF[Display]\r\nLeft=10\r\nRight=500\r\nTop=20\r\nBottom=400\r\n",
       "\xEF\xBB\xBF[Display]\nLeft=1\nRight=300\nTop=2\nBottom=400\nPrintMargin=0.5\nOemText=0\n"},
  };
  parts.dialogs = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(settingsPath);
    if (c.before) PutSettings(c.before);
    Start();
    EXPECT_TRUE(window.messages.empty());
    if (c.before) {
      EXPECT_EQ(window.frame.left, 10);
    }
    window.frame = {1, 2, 300, 400};
    EXPECT_TRUE(presenter->CanClose(false));
    EXPECT_EQ(GetSettings(), c.after);
    presenter.reset();
  }
}

TEST_F(SettingsNoticeTest, FileThatBecameUnreadableIsNotOverwrittenAtTheClose) {
  PutSettings("[Display]\nLeft=10\n");
  Start();
  ASSERT_TRUE(window.messages.empty());
  const std::string changed = std::string("[Display]\nLeft=10\n\0", 19);
  std::ofstream(settingsPath, std::ios::binary | std::ios::trunc) << changed;
  EXPECT_TRUE(presenter->CanClose(false));
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text,
            "Settings could not be saved to " + settingsPath + ": Not text: it holds a NUL byte");
  EXPECT_EQ(GetSettings(), changed);
}

}  // namespace
}  // namespace vardex
