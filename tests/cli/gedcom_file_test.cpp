// `vardex gedcom FILE`: the rows of text, JSON and CSV, the exit status of
// a file with and without problems, a file that cannot be read, -o and
// standard input.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/cli_call.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace vardex::cli {
namespace {

using testing::CallCli;
using testing::CliResult;

const std::string kData = std::string(VARDEX_TEST_DATA) + "/gedcom/";

CliResult Gedcom(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "gedcom");
  args.insert(args.end(), {"--today", "2026-12-13"});
  return CallCli(args, input);
}

TEST(GedcomCli, TextRows) {
  const CliResult r = Gedcom({kData + "ansel.ged"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(
      r.out,
      kData +
          "ansel.ged: ANSEL, GEDCOM 5.5.1\n"
          "line\trecord\tpath\tvalue\tcalendar\tqualifier\tearliest\tlatest\tnote\n"
          "8\t@I1@\tINDI.BIRT.DATE\t14 JUL 1789\tgregorian\t\t1789-07-14 (JD 2374674)\t1789-07-14 (JD "
          "2374674)\t\n"
          "10\t@I1@\tINDI.DEAT.DATE\tINT 1850 (ne\u0301 a\u0300 Zu\u0308rich Ł)\tgregorian\tINT\t1850-01-01 "
          "(JD 2396759)\t1850-12-31 (JD 2397123)\t\n"
          "13\t@F1@\tFAM.MARR.DATE\tABT 1810\tgregorian\tABT\t1810-01-01 (JD 2382149)\t1810-12-31 (JD "
          "2382513)\t\n");
}

TEST(GedcomCli, JsonDocument) {
  const CliResult r = Gedcom({kData + "utf8.ged", "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.back(), '\n');
  const nlohmann::json j = nlohmann::json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"dates", "encoding", "file", "version"}));
  EXPECT_EQ(j["file"], kData + "utf8.ged");
  EXPECT_EQ(j["encoding"], "UTF-8");
  EXPECT_EQ(j["version"], "5.5.1");
  ASSERT_EQ(j["dates"].size(), 3u);
  // In the order written.
  EXPECT_EQ(r.out.substr(r.out.find("[{"), 13), "[{\"line\":8,\"r");
  const std::string order =
      "\"line\",\"record\",\"path\",\"value\",\"calendar\",\"qualifier\",\"earliest\",\"latest\","
      "\"earliestIso\",\"latestIso\",\"note\",\"problem\"";
  const nlohmann::ordered_json first = nlohmann::ordered_json::parse(r.out)["dates"][1];
  std::string written;
  for (const auto& [key, value] : first.items()) written += (written.empty() ? "\"" : ",\"") + key + "\"";
  EXPECT_EQ(written, order);
  EXPECT_EQ(first["line"], 10);
  EXPECT_EQ(first["record"], "@I1@");
  EXPECT_EQ(first["path"], "INDI.DEAT.DATE");
  EXPECT_EQ(first["value"], "INT 1850 (né à Zürich)");
  EXPECT_EQ(first["calendar"], "gregorian");
  EXPECT_EQ(first["qualifier"], "INT");
  EXPECT_EQ(first["earliest"], 2396759);
  EXPECT_EQ(first["latest"], 2397123);
  EXPECT_EQ(first["earliestIso"], "1850-01-01");
  EXPECT_EQ(first["latestIso"], "1850-12-31");
  EXPECT_TRUE(first["note"].is_null());
  EXPECT_TRUE(first["problem"].is_null());
  EXPECT_TRUE(j["dates"][0]["qualifier"].is_null());
}

TEST(GedcomCli, CsvRows) {
  const CliResult r = Gedcom({kData + "ibmpc.ged", "--csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "line,record,path,value,calendar,qualifier,earliest,latest,earliestIso,latestIso,note,problem\n"
      "8,@I1@,INDI.BIRT.DATE,14 JUL 1789,gregorian,,2374674,2374674,1789-07-14,1789-07-14,,\n"
      "10,@I1@,INDI.DEAT.DATE,INT 1850 (né à Zürich),gregorian,INT,2396759,2397123,1850-01-01,1850-12-31,,\n"
      "13,@F1@,FAM.MARR.DATE,ABT 1810,gregorian,ABT,2382149,2382513,1810-01-01,1810-12-31,,\n");
}

// A value with a problem names no day and gives exit status 1, whatever the
// form; so does a line that is not a GEDCOM line.
TEST(GedcomCli, ProblemsGiveExitStatusOne) {
  const std::string file =
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 BIRT\n2 DATE 1 JAN 1900\n1 DEAT\n2 DATE 31 FEB 1950\n";
  for (const char* form : {"--json", "--csv", ""}) {
    std::vector<std::string> args = {"-"};
    if (*form) args.push_back(form);
    const CliResult r = Gedcom(args, file);
    EXPECT_EQ(r.status, 1) << form;
    EXPECT_EQ(r.err, "") << form;
  }
  const nlohmann::json j = nlohmann::json::parse(Gedcom({"-", "--json"}, file).out);
  EXPECT_EQ(j["file"], "-");
  EXPECT_TRUE(j["dates"][0]["problem"].is_null());
  EXPECT_TRUE(j["dates"][1]["problem"].is_string());
  EXPECT_TRUE(j["dates"][1]["earliest"].is_null());
  EXPECT_TRUE(j["dates"][1]["latestIso"].is_null());
  const std::string text = Gedcom({"-"}, file).out;
  EXPECT_EQ(text.rfind("standard input: UTF-8, GEDCOM 5.5.1\n", 0), 0u) << text;
  EXPECT_NE(text.find("\n7\t@I1@\tINDI.DEAT.DATE\t31 FEB 1950\tgregorian\t\t\t\tproblem: "),
            std::string::npos)
      << text;

  const CliResult broken = Gedcom({"-"}, file + "4 NOTE skipped a level\nno level\n");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(
      broken.err,
      "vardex: standard input: 2 lines are not LEVEL [@XREF@] TAG [VALUE] or skip a level (the first: line "
      "8)\n");
}

TEST(GedcomCli, AFileThatCannotBeReadIsExitStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{kData + "ascii-declared-holds-latin1.ged"},
       "it declares CHAR ASCII, but line 10 (byte offset 124) holds 0xE9, which is not ASCII"},
      {{kData + "missing.ged"}, "cannot read '"},
      {{kData}, "Is a directory"},
      {{kData + "utf8.ged", "--json", "--csv"}, "--json and --csv cannot be used together"},
      {{}, "'gedcom' expects FILE or '-'"},
      {{kData + "utf8.ged", "--oem"}, "--oem"},
  };
  for (const Case& c : cases) {
    const CliResult r = Gedcom(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(GedcomCli, WritesTheFileOutputNames) {
  const testing::TTempDir scratch("vardex-gedcom");
  const std::string out = scratch / "dates.json";
  const std::string before = testing::ReadFile(kData + "ansi.ged");
  const CliResult r = Gedcom({kData + "ansi.ged", "--json", "-o", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(testing::ReadFile(out), Gedcom({kData + "ansi.ged", "--json"}).out);
  EXPECT_EQ(nlohmann::json::parse(testing::ReadFile(out))["encoding"], "Windows-1252");
  // The file read stays as it was; a file refused leaves no output.
  EXPECT_EQ(testing::ReadFile(kData + "ansi.ged"), before);
  EXPECT_EQ(Gedcom({kData + "ascii-declared-holds-latin1.ged", "-o", scratch / "refused.txt"}).status, 2);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"dates.json"});
  // Nor is the file read ever the one written.
  const std::string copy = scratch / "copy.ged";
  std::ofstream(copy, std::ios::binary) << before;
  const CliResult same = Gedcom({copy, "-o", copy});
  EXPECT_EQ(same.status, 2);
  EXPECT_NE(same.err.find("-o names the file read"), std::string::npos) << same.err;
  EXPECT_EQ(testing::ReadFile(copy), before);
}

TEST(GedcomCli, HelpAndRegistration) {
  const CliResult help = CallCli({"gedcom", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: vardex gedcom FILE|- ", 0), 0u);
  EXPECT_EQ(CallCli({"help", "gedcom"}).out, help.out);
  EXPECT_NE(CallCli({"--help"}).out.find("\n  gedcom FILE|-"), std::string::npos);
  // Its options are refused by the commands that do not take them.
  const CliResult other = CallCli({"today", "--csv"});
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.err.find("--csv"), std::string::npos) << other.err;
}

}  // namespace
}  // namespace vardex::cli
