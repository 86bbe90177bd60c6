// The New Year's Day style whose year turns on 24 September is labelled so
// in the dialogs and in the help; its stored number stays 3.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "host/memory/dialog.h"
#include "ui/dateinput.h"
#include "ui/optinput.h"

namespace vardex {
namespace {

using host::kIdOk;
using host::TMemoryDialog;
using host::TMemoryDialogHost;

TSettingsFile Settings(const std::string& section, const std::string& key, const std::string& value) {
  TSettingsFile file;
  file.WriteString(section, key, value);
  return file;
}

int RunDialog(TInpBase& dialog, const std::function<void(TMemoryDialog&)>& script) {
  TMemoryDialogHost host;
  host.script = script;
  return dialog.Execute(host);
}

TEST(NewYearLabels, TheThirdStyleIsSeptember24th) {
  TInpNYD nyd{Settings("Display", "NYD", "3")};
  TInpJul jul{Settings("Input", "JulianNYD", "3")};
  for (TInpBase* dialog : {static_cast<TInpBase*>(&nyd), static_cast<TInpBase*>(&jul)}) {
    for (const host::TControlTemplate& c : dialog->Template().controls)
      EXPECT_EQ(c.caption.find("29th"), std::string_view::npos) << c.caption;
    RunDialog(*dialog, [](TMemoryDialog& d) {
      EXPECT_EQ(d.Control(109).caption, "September 24th");
      EXPECT_TRUE(d.Checked(109));
      d.Click(kIdOk);
    });
    TSettingsFile out;
    dialog->WriteSettings(out);
    EXPECT_EQ(out.ReadInt(dialog == &nyd ? "Display" : "Input", dialog == &nyd ? "NYD" : "JulianNYD", 0), 3);
  }
  for (const char* page : {"new-year.html", "julian.html"}) {
    std::ifstream in(std::string(VARDEX_TEST_DATA) + "/../../docs/help/" + page);
    ASSERT_TRUE(in) << page;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("September 29th"), std::string::npos) << page;
    EXPECT_NE(text.str().find("September 24th"), std::string::npos) << page;
  }
}

}  // namespace
}  // namespace vardex
