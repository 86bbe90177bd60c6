// File ▸ Check GEDCOM file...: a GEDCOM file's dates in a table, problems
// marked, a row's day reported on OK, the table saved as CSV, and a file
// that cannot be read told in a box.
#include "ui/gedcomcheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cal/places.h"
#include "host/memory/dialog.h"
#include "support/main_window.h"
#include "ui/commands.h"

namespace vardex {
namespace {

using host::kIdOk;
using host::TMemoryDialog;

constexpr const char* kFamily =
    "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 BIRT\n2 DATE 21 FEB 1751\n1 DEAT\n2 DATE 31 APR 1800\n"
    "0 @I2@ INDI\n1 BIRT\n2 DATE BEF 1700\n0 TRLR\n";

class GedcomCheckTest : public testing::TMainWindowFixture {
 protected:
  void SetUp() override {
    parts.files = true;
    clock.date = {13, 12, 2026};
  }
  std::string Put(const std::string& name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(GedcomCheckTest, TheTableShowsEveryDateAndOkReportsTheRowsDay) {
  TCMainWindow& w = Start();
  files.openAnswer = Put("family.ged", kFamily);
  std::vector<std::string> seen;
  Run(cmd::CheckGedcom, [&](TMemoryDialog& d) {
    EXPECT_EQ(d.Text(TInpGedcomCheck::kSummary),
              "family.ged: UTF-8, GEDCOM 5.5.1; 3 dates, 1 with a problem");
    const host::TTable& t = d.Control(TInpGedcomCheck::kTable).table;
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.heads.front(), "Line");
    EXPECT_EQ(t.rows[0][0], "7");
    EXPECT_EQ(t.rows[0][1], "@I1@");
    EXPECT_EQ(t.rows[0][2], "INDI.BIRT.DATE");
    EXPECT_EQ(t.rows[0][6], "1751-02-21");
    EXPECT_EQ(t.marked, (std::vector<bool>{false, true, false}));
    // The row with a problem names no day: the dialog says so and stays.
    d.Select(TInpGedcomCheck::kTable, 1);
    d.Click(kIdOk);
    ASSERT_TRUE(d.Open());
    EXPECT_EQ(d.Text(ctl::kNote).rfind("Line 9 names no day: ", 0), 0u) << d.Text(ctl::kNote);
    // BEF 1700 has no first day: its last one is reported.
    d.Activate(TInpGedcomCheck::kTable, 2);
  });
  EXPECT_EQ(files.openCalls.size(), 1u);
  EXPECT_EQ(files.openCalls[0].filterPattern, "*.ged");
  EXPECT_NE(Report().find("31/12/1699 A.D."), std::string::npos) << Report();
  EXPECT_EQ(w.LastDialogCommand(), 0) << "a file is not a dialog Enter repeats";
}

TEST_F(GedcomCheckTest, SaveAsCsvWritesTheTableAndSaysWhere) {
  Start();
  files.openAnswer = Put("family.ged", kFamily);
  files.answer = (dir / "out.csv").string();
  std::string csv;
  Run(cmd::CheckGedcom, [&](TMemoryDialog& d) {
    d.Click(TInpGedcomCheck::kSaveCsv);
    EXPECT_EQ(d.Text(ctl::kNote), "Saved as " + *files.answer + ".");
    d.Click(host::kIdCancel);
  });
  ASSERT_EQ(files.calls.size(), 1u);
  EXPECT_EQ(files.calls[0].fileName, "family-dates.csv") << "the table is named after its file";
  const std::string saved = ReadFile(*files.answer);
  EXPECT_EQ(saved.rfind(formats::GedcomCsvHeader(), 0), 0u);
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 4);
  EXPECT_EQ(Report(), "") << "Close shows nothing";
}

TEST_F(GedcomCheckTest, AFileThatCannotBeReadIsToldInABox) {
  Start();
  struct Case {
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME Jos\xe9\n0 TRLR\n", "as GEDCOM: "},
  };
  for (const Case& c : cases) {
    window.messages.clear();
    files.openAnswer = Put("bad.ged", c.bytes);
    Run(cmd::CheckGedcom, [](TMemoryDialog&) { ADD_FAILURE() << "no table for a file that cannot be read"; });
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_NE(window.messages[0].text.find(c.says), std::string::npos) << window.messages[0].text;
  }
  window.messages.clear();
  files.openAnswer = (dir / "missing.ged").string();
  Run(cmd::CheckGedcom, [](TMemoryDialog&) { ADD_FAILURE(); });
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text.rfind("Cannot read " + *files.openAnswer + ": No such file", 0), 0u);
}

}  // namespace
}  // namespace vardex
