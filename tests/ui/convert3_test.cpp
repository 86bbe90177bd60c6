// The regnal, Chinese, Bahá'í and Mayan commands of the main window: each
// runs its dialog, the regnal one asks its year chooser through the same
// host, and each remembers its day in the settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cal/regnal.h"
#include "host/memory/dialog.h"
#include "host/memory/mainwindow.h"
#include "support/main_window.h"
#include "ui/commands.h"
#include "ui/mainwindow.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;
using host::kIdOk;
using host::TMemoryDialog;

class Convert3Test : public testing::TMainWindowFixture {
 protected:
  Convert3Test() { clock.date = {13, 12, 2026}; }
  std::string Settings() const { return GetSettings(); }
};

TEST_F(Convert3Test, EachCommandRunsItsDialogAndRemembersItsDay) {
  TCMainWindow& w = Start();
  const std::pair<int, int> commands[] = {
      {cmd::Regnal, 17}, {cmd::Chinese, 20}, {cmd::Bahai, 22}, {cmd::Mayan, 19}};
  dialogs.script = [](TMemoryDialog& d) { d.Click(kIdOk); };
  for (const auto& [id, templateId] : commands) {
    dialogs.runs.clear();
    EXPECT_TRUE(w.CommandEnabled(id));
    w.Command(id);
    EXPECT_EQ(dialogs.runs, std::vector<int>{templateId}) << id;
    EXPECT_EQ(w.LastDialogCommand(), id);
  }
  EXPECT_TRUE(window.messages.empty());
  presenter->CanClose(false);
  presenter.reset();
  const std::string text = Settings();
  for (const char* key : {"\nRegnal=4772350", "\nChinese=4975840", "\nBahai=5056224", "\nMayan=3245862"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST_F(Convert3Test, TheYearChooserRunsOnTheSameHost) {
  TCMainWindow& w = Start();
  std::string offered;
  dialogs.script = [&](TMemoryDialog& d) {
    if (d.dialogTemplate.id == 18) {
      offered = d.Text(2) + " " + d.Text(1);
      d.PressEnter();
      return;
    }
    const auto pick = [&d](int id, const char* text) {
      const auto& items = d.Items(id);
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) d.Select(id, static_cast<int>(i));
    };
    pick(120, "George II");
    pick(101, "26");
    pick(102, "June");
    d.Type(103, "15");
    d.Click(kIdOk);
  };
  w.Command(cmd::Regnal);
  EXPECT_EQ(dialogs.runs, (std::vector<int>{17, 18}));
  EXPECT_EQ(offered, "1752 1753");
  EXPECT_EQ(w.InputDialog(cmd::Regnal)->GetDayNumber(), reg::DayOfCode(17530615));
  EXPECT_NE(w.Display().PlainText().find("15/06/26 George II"), std::string::npos) << w.Display().PlainText();
}

}  // namespace
}  // namespace vardex
