// Dates in other programs' formats through the command line: ISO 8601 and
// EDTF, CSV columns, the short-form stream and iCalendar (the readers and
// writers themselves are tested in tests/formats).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cal/bahai.h"
#include "cal/chinese.h"
#include "cal/gregorian.h"
#include "cal/isoweek.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/mayan.h"
#include "cal/regnal.h"
#include "cal/republican.h"
#include "cal/roman.h"
#include "cal/tabular.h"
#include "cli/args.h"
#include "cli/cli.h"
#include "cli/inputs.h"
#include "cli/shortforms.h"
#include "events/festivals.h"
#include "formats/csv.h"
#include "formats/iso.h"
#include "support/cli_call.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace vardex::cli {
namespace {

using Result = testing::CliResult;

Result Call(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::CallCli(args, input);
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, at)) parts.push_back(part);
  return parts;
}

using testing::ReadFile;

using TempDir = testing::TTempDir;
using formats::IsoText;
using formats::ParseIsoDay;

constexpr const char* kToday = "2026-12-13";

// ---------------------------------------------------------------- ISO 8601

TEST(Iso, WhereverAGregorianDateIsRead) {
  const std::string want = Call({"convert", "gregorian", "14", "7", "1789", "--today", kToday}).out;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"convert", "iso", "1789-07-14"},
           {"convert", "gregorian", "1789-07-14"},
           {"convert", "gregorian", "1789-07-14T18:00:00Z"},
       }) {
    std::vector<std::string> withToday = args;
    withToday.insert(withToday.end(), {"--today", kToday});
    EXPECT_EQ(Call(withToday).out, want) << args[2];
  }
  // A negative year is a value, not an option; year 0 is 1 B.C.
  EXPECT_EQ(Call({"convert", "iso", "-0044-03-15"}).out,
            Call({"convert", "gregorian", "15", "3", "45", "--bc"}).out);
  EXPECT_EQ(Call({"convert", "iso", "0000-06-01"}).out,
            Call({"convert", "gregorian", "1", "6", "1", "--bc"}).out);
  EXPECT_EQ(Call({"today", "--today", "2000-01-01T09:00:00Z"}).out,
            Call({"today", "--today", "2000-01-01"}).out);
  const Result bc = Call({"convert", "gregorian", "-0044-03-15", "--bc"});
  EXPECT_EQ(bc.status, 2);
  EXPECT_NE(bc.err.find("'--bc' does not go with an ISO date"), std::string::npos) << bc.err;
  // Each field of convert iso is a day.
  EXPECT_EQ(Call({"convert", "iso", "2000-01-01", "2000-01-02", "--json"}).out,
            Call({"convert", "jd", "2451545", "2451546", "--json"}).out);
}

TEST(Iso, JsonGivesTheIsoDateBesideTheJulianDay) {
  const std::pair<const char*, const char*> cases[] = {{"2451545", "2000-01-01"},
                                                       {"0", "-4713-11-24"},
                                                       {"1721425", "0000-12-31"},
                                                       {"5373557", "+10000-03-13"}};
  for (const auto& [jd, iso] : cases) {
    const auto j = nlohmann::ordered_json::parse(Call({"convert", "jd", jd, "--json"}).out);
    auto key = j.begin();
    EXPECT_EQ(key.key(), "julianDay");
    ++key;
    EXPECT_EQ(key.key(), "iso");
    EXPECT_EQ(j["iso"], iso) << jd;
  }
}

// ---------------------------------------------------------------- columns

using Records = std::vector<std::vector<std::string>>;

Records ReadCsv(const std::string& text) {
  std::istringstream in(text);
  formats::TCsvReader reader(in);
  Records records;
  std::vector<std::string> fields;
  std::size_t count = 0;
  while (reader.Next(fields, count)) records.emplace_back(fields.begin(), fields.begin() + count);
  return records;
}

TEST(Columns, RowsKeepTheirFieldsAndGainTheDates) {
  const Result r = Call({"columns", "--from", "gregorian", "--column", "born", "--to", "gregorian,julian"},
                        "name,born,note\n"
                        "\"Doe, Jane\",14/7/1789,\"said \"\"hi\"\"\"\n"
                        "Bad,31 Feb 2000,z\n"
                        "Empty,,\n"
                        "Multi,1 1 2000,\"two\nlines\"\n"
                        "Short\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "name,born,note,jd,iso,gregorian,julian\n"
            "\"Doe, Jane\",14/7/1789,\"said \"\"hi\"\"\",2374674,1789-07-14,14/07/1789 A.D.,03/07/1789 A.D.\n"
            "Bad,31 Feb 2000,z,,,,\n"
            "Empty,,,,,,\n"
            "Multi,1 1 2000,\"two\nlines\",2451545,2000-01-01,01/01/2000 A.D.,19/12/1999 A.D.\n"
            "Short,,,,,,\n");
  EXPECT_EQ(r.err,
            "vardex: row 3: '31 Feb 2000' is not a date of the Gregorian calendar\n"
            "vardex: row 6: the row has no column 2\n");
}

TEST(Columns, ByteOrderMarkCrLfAndColumnNumber) {
  const Result r = Call({"columns", "--from", "jd", "--column", "1", "--to", "isoweek"},
                        "\xEF\xBB\xBF"
                        "jd\r\n2451545\r\n\r\n0\r\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\xEF\xBB\xBF"
            "jd,jd,iso,isoweek\r\n2451545,2451545,2000-01-01,Day 6 week 52 of 1999\r\n\r\n"
            "0,0,-4713-11-24,\r\n");
}

TEST(Columns, UsageAndInputErrorsAreStatusTwo) {
  TempDir dir;
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"columns", "--column", "1"}, "'columns' needs --from CALENDAR"},
      {{"columns", "--from", "jd"}, "'columns' needs --column NAME or N"},
      {{"columns", "--from", "mayan", "--column", "1"}, "'--from mayan' is not a reckoning columns reads"},
      {{"columns", "--from", "jd", "--column", "nope"}, "no column 'nope' in the header row"},
      {{"columns", "--from", "jd", "--column", "1", "--to", "gregorian,klingon"},
       "unknown calendar 'klingon' in --to"},
      {{"columns", "--from", "jd", "--column", "1", dir.path + "/missing.csv"}, "cannot read"},
      {{"columns", "--from", "jd", "--column", "1", dir.path}, "Is a directory"},
      {{"columns", "--from", "jd", "--column", "1", "-o", dir.path + "/no/such/dir.csv"}, "cannot write"},
      {{"columns", "--from", "jd", "--column", "0"}, "column 0 is outside"},
      {{"columns", "--from", "jd", "--column", "2"}, "column 2 is outside the accepted range 1 to 1"},
  };
  for (const auto& [args, message] : cases) {
    const Result r = Call(args, "jd\n2451545\n");
    EXPECT_EQ(r.status, 2) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
  const Result empty = Call({"columns", "--from", "jd", "--column", "1"}, "");
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("no header row"), std::string::npos) << empty.err;
  // An unclosed quote stops the run; the rows before it stay.
  const Result open =
      Call({"columns", "--from", "jd", "--column", "1", "--to", "gregorian"}, "jd\n2451545\n\"2451546\n");
  EXPECT_EQ(open.status, 2);
  EXPECT_EQ(open.out, "jd,jd,iso,gregorian\n2451545,2451545,2000-01-01,01/01/2000 A.D.\n");
  EXPECT_NE(open.err.find("line 3: a quoted field is not closed"), std::string::npos) << open.err;
}

TEST(Columns, OutputFileIsWholeOrUntouched) {
  TempDir dir;
  const std::string path = dir.path + "/out.csv";
  std::ofstream(path) << "old\n";
  const Result bad = Call({"columns", "--from", "jd", "--column", "1", "-o", path}, "jd\n1\n\"open\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(ReadFile(path), "old\n");
  const Result partly =
      Call({"columns", "--from", "jd", "--column", "1", "--to", "julian", "-o", path}, "jd\nx\n2451545\n");
  EXPECT_EQ(partly.status, 1);
  EXPECT_EQ(partly.out, "");
  EXPECT_EQ(ReadFile(path), "jd,jd,iso,julian\nx,,,\n2451545,2451545,2000-01-01,19/12/1999 A.D.\n");
  // And from a file named on the command line.
  const std::string in = dir.path + "/in.csv";
  std::ofstream(in) << "d\n1 1 2000\n";
  EXPECT_EQ(Call({"columns", "--from", "gregorian", "--column", "d", "--to", "gregorian", in}).out,
            "d,jd,iso,gregorian\n1 1 2000,2451545,2000-01-01,01/01/2000 A.D.\n");
}

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

// A long file shows its progress on a terminal (script(1) gives the
// program one), cleared at the end; never when standard error is a pipe.
TEST(Columns, ProgressOnATerminalOnly) {
  TempDir dir;
  {
    std::ofstream csv(dir.path + "/long.csv");
    csv << "jd\n";
    for (int i = 0; i < 140000; ++i) csv << 2451545 + i % 1000 << "\n";
  }
  const std::string run = std::string("'") + VARDEX_BINARY +
                          "' columns --from jd --column 1 --to gregorian '" + dir.path + "/long.csv' -o '" +
                          dir.path + "/out.csv'";
  const std::string shown = Shell("script -qec \"" + run + "\" /dev/null");
  EXPECT_NE(shown.find("\rvardex: columns: 131072 rows"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\r\033[K"), std::string::npos);
  EXPECT_EQ(Shell(run + " 2>&1"), "");
  EXPECT_EQ(Split(ReadFile(dir.path + "/out.csv"), '\n').size(), 140001u);
}

// The added columns say what the short-form stream says of the same day.
TEST(Columns, AgreeWithConvertShort) {
  std::string csv = "jd\n";
  std::string days;
  for (int64_t jd = kFirstJulianDay; jd <= kLastJulianDay; jd += 4999) {
    csv += std::to_string(jd) + "\n";
    days += std::to_string(jd) + "\n";
  }
  const Result columns = Call({"columns", "--from", "jd", "--column", "jd", "--today", kToday}, csv);
  const Result stream = Call({"convert", "jd", "-", "--short", "--today", kToday}, days);
  ASSERT_EQ(columns.status, 0) << columns.err;
  ASSERT_EQ(stream.status, 0) << stream.err;
  const auto rows = Split(columns.out, '\n');
  const auto lines = Split(stream.out, '\n');
  ASSERT_EQ(rows.size(), lines.size() + 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Records row = ReadCsv(rows[i + 1] + "\n");
    ASSERT_EQ(row.size(), 1u);
    auto fields = Split(lines[i], '\t');
    fields.resize(15);  // the trailing empty fields
    std::vector<std::string> want = {fields[0], fields[0],
                                     IsoText(static_cast<DayNumber>(std::stoll(fields[0]) + JDOffset))};
    want.insert(want.end(), fields.begin() + 1, fields.end());
    EXPECT_EQ(row[0], want) << lines[i];
  }
}

// ---------------------------------------------------------------- --short

TEST(Short, EachFieldIsTheReportsShortForm) {
  std::string days;
  for (int64_t jd = kFirstJulianDay; jd <= kLastJulianDay; jd += 7919) days += std::to_string(jd) + "\n";
  days += "2299160 2299161\n2361221\n2361222\n";  // the changeovers
  days += "-1930710\n5373556 5373557\n";          // the ends of the range
  const Result stream = Call({"convert", "jd", "-", "--short", "--today", kToday}, days);
  const Result json = Call({"convert", "jd", "-", "--json", "--today", kToday}, days);
  ASSERT_EQ(stream.status, 0);
  const auto lines = Split(stream.out, '\n');
  const auto reports = Split(json.out, '\n');
  ASSERT_EQ(lines.size(), reports.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto j = nlohmann::json::parse(reports[i]);
    auto fields = Split(lines[i], '\t');
    fields.resize(15);
    EXPECT_EQ(fields[0], std::to_string(j["julianDay"].get<int64_t>()));
    // The report leaves out the ISO week outside its range; the stream
    // leaves its field empty.
    std::map<std::string, std::string> reported;
    for (const auto& c : j["calendars"])
      reported[c["name"]] = c["short"].is_null() ? "" : c["short"].get<std::string>();
    const char* names[] = {"Gregorian", "Julian",
                           "ISO",       "English Regnal",
                           "Roman",     "French Republican",
                           "Jewish",    "Islamic",
                           "Egyptian",  "Coptic",
                           "Saka",      "Mayan",
                           "Chinese",   "Bah\u00e1\u2019\u00ed"};
    for (std::size_t k = 0; k < 14; ++k)
      EXPECT_EQ(fields[k + 1], reported[names[k]]) << names[k] << " " << lines[i];
  }
}

// The hand-written forms against the engines' own texts, day by day.
TEST(Short, HandWrittenFormsEqualTheEnginesTexts) {
  const TShortContext context{5123000, 2};
  std::map<std::string, std::string (*)(DayNumber)> engines = {
      {"gregorian", [](DayNumber n) { return TCalGreg(n).ShortText(); }},
      {"regnal", [](DayNumber n) { return TCalReg(n, 5123000).ShortText(); }},
      {"roman", [](DayNumber n) { return TCalRom(n, 2).ShortText(); }},
      {"julian", [](DayNumber n) { return TCalJul(n, 1).ShortText(); }},
      {"isoweek", [](DayNumber n) { return TCalISO(n).ShortText(); }},
      {"republican", [](DayNumber n) { return TCalFrr(n).ShortText(); }},
      {"jewish", [](DayNumber n) { return TCalJew(n).ShortText(); }},
      {"islamic", [](DayNumber n) { return TCalIsl(n).ShortText(); }},
      {"egyptian", [](DayNumber n) { return TCalEgy(n).ShortText(); }},
      {"coptic", [](DayNumber n) { return TCalCop(n).ShortText(); }},
      {"saka", [](DayNumber n) { return TCalSak(n).ShortText(); }},
      {"mayan", [](DayNumber n) { return TCalMay(n).ShortText(); }},
      {"chinese", [](DayNumber n) { return TCalChi(n).ShortText(); }},
      {"bahai", [](DayNumber n) { return TCalBah(n).ShortText(); }},
  };
  std::map<std::string, bool (*)(DayNumber)> defined = {
      {"isoweek", [](DayNumber n) { return TCalISO(n).IsDefined(); }},
      {"regnal", [](DayNumber n) { return TCalReg(n, 5123000).IsDefined(); }},
      {"roman", [](DayNumber n) { return TCalRom(n, 2).IsDefined(); }},
      {"republican", [](DayNumber n) { return TCalFrr(n).IsDefined(); }},
      {"jewish", [](DayNumber n) { return TCalJew(n).IsDefined(); }},
      {"islamic", [](DayNumber n) { return TCalIsl(n).IsDefined(); }},
      {"egyptian", [](DayNumber n) { return TCalEgy(n).IsDefined(); }},
      {"coptic", [](DayNumber n) { return TCalCop(n).IsDefined(); }},
      {"saka", [](DayNumber n) { return TCalSak(n).IsDefined(); }},
      {"mayan", [](DayNumber n) { return TCalMay(n).IsDefined(); }},
      {"chinese", [](DayNumber n) { return TCalChi(n).IsDefined(); }},
      {"bahai", [](DayNumber n) { return TCalBah(n).IsDefined(); }},
  };
  std::string got;
  for (const TShortForm& form : ShortForms()) {
    const auto engine = engines.find(form.name);
    if (engine == engines.end()) continue;
    const auto isDefined = defined.find(form.name);
    for (int64_t jd = kFirstJulianDay; jd <= kLastJulianDay; jd += 61) {
      const auto n = static_cast<DayNumber>(jd + JDOffset);
      got.clear();
      form.append(n, context, got);
      const bool inside = isDefined == defined.end() || isDefined->second(n);
      ASSERT_EQ(got, inside ? engine->second(n) : "") << form.name << " at JD " << jd;
    }
  }
}

TEST(Short, RefusedWithJsonAndMark) {
  EXPECT_EQ(Call({"convert", "jd", "2451545", "--short", "--json"}).status, 2);
  EXPECT_EQ(Call({"convert", "jd", "2451545", "--short", "--mark", "0"}).status, 2);
  // Any calendar may be streamed short; a bad line stops it, the lines
  // before it stay.
  const Result r = Call({"convert", "gregorian", "-", "--short", "--today", kToday}, "1 1 2000\n31 2 2000\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Split(r.out, '\n').size(), 1u);
  EXPECT_EQ(r.out.rfind("2451545\t01/01/2000 A.D.\t", 0), 0u) << r.out;
  EXPECT_NE(r.err.find("standard input, line 2: 31 February 2000"), std::string::npos) << r.err;
}

// ---------------------------------------------------------------- iCalendar

// Runs Debian's python3 with its icalendar module on `path`: one line an
// event, "DATE<TAB>CATEGORY<TAB>SUMMARY<TAB>UID".
std::string ParseWithIcalendar(const std::string& script, const std::string& path) {
  std::ofstream(script) << R"(import sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
assert cal['VERSION'] == '2.0' and cal.get('PRODID')
for e in cal.walk('VEVENT'):
    start = e.decoded('DTSTART'); end = e.decoded('DTEND')
    assert (end - start).days == 1, e
    assert e.decoded('DTSTAMP')
    print('%s\t%s\t%s\t%s' % (start.strftime('%Y%m%d'), e['CATEGORIES'].to_ical().decode(), e['SUMMARY'], e['UID']))
)";
  std::string out;
  FILE* p = popen(("/usr/bin/python3 '" + script + "' '" + path + "'").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int st = pclose(p);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "python3-icalendar could not read " << path;
  return out;
}

TEST(Ical, ParsedBackItHoldsWhatConvertReportsForEachDay) {
  TempDir dir;
  const std::string path = dir.path + "/2024.ics";
  const Result r = Call({"ical", "2024", "--today", kToday, "-o", path});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string ics = ReadFile(path);
  EXPECT_EQ(Call({"ical", "2024", "--today", kToday}).out, ics);  // the same on every run
  for (const std::string& line : Split(ics, '\n')) EXPECT_EQ(line.back(), '\r');

  // Day -> category -> the summaries in order, joined as the report joins them.
  std::map<std::string, std::map<std::string, std::string>> events;
  std::set<std::string> uids;
  int count = 0;
  for (const std::string& line : Split(ParseWithIcalendar(dir.path + "/read.py", path), '\n')) {
    const auto f = Split(line, '\t');
    ASSERT_EQ(f.size(), 4u) << line;
    std::string& joined = events[f[0]][f[1]];
    joined += (joined.empty() ? "" : "; ") + f[2];
    EXPECT_TRUE(uids.insert(f[3]).second) << "UID twice: " << f[3];
    ++count;
  }
  EXPECT_GT(count, 200);
  for (DayNumber n = ParseIsoDay("2024-01-01"); n <= ParseIsoDay("2024-12-31"); ++n) {
    const TCalGreg g(n);
    const std::string date = IsoText(n).substr(0, 4) + IsoText(n).substr(5, 2) + IsoText(n).substr(8, 2);
    const auto j = nlohmann::json::parse(
        Call({"convert", "jd", std::to_string(n - JDOffset), "--json", "--today", kToday}).out);
    EXPECT_EQ(events[date]["feasts"],
              j["ecclesiastical"].is_null() ? "" : j["ecclesiastical"].get<std::string>())
        << date;
    EXPECT_EQ(events[date]["astro"], j["events"].is_null() ? "" : j["events"].get<std::string>()) << date;
  }
  // The festivals, from generators moved a day at a time across their
  // years' ends, are those of a generator made afresh on each day.
  for (DayNumber n = ParseIsoDay("2024-01-01"); n <= ParseIsoDay("2024-12-31"); ++n) {
    const std::string iso = IsoText(n);
    const std::string date = iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
    TCalJew jew(n);
    TCalIsl isl(n);
    TCalBah bah(n);
    EXPECT_EQ(events[date]["jewish"], TCEvJew(jew).DayEvents()) << date;
    EXPECT_EQ(events[date]["islamic"], TCEvIsl(isl).DayEvents()) << date;
    EXPECT_EQ(events[date]["bahai"], TCEvBah(bah).DayEvents()) << date;
  }
  EXPECT_EQ(events["20241003"]["jewish"], "Rosh Hoshanah (Feast of Trumpets)");
  EXPECT_EQ(events["20240311"]["islamic"], "Start of the Fast of Ramad\u00e2n");
  EXPECT_EQ(events["20241020"]["bahai"], "Birth of the B\u00e1b");
}

TEST(Ical, ChosenKindsAndRefusedYears) {
  const std::string all = Call({"ical", "2030", "--today", kToday}).out;
  const std::string some = Call({"ical", "2030", "--jewish", "--astro", "--today", kToday}).out;
  EXPECT_NE(some.find("CATEGORIES:jewish"), std::string::npos);
  EXPECT_NE(some.find("CATEGORIES:astro"), std::string::npos);
  EXPECT_EQ(some.find("CATEGORIES:feasts"), std::string::npos);
  EXPECT_EQ(some.find("CATEGORIES:islamic"), std::string::npos);
  EXPECT_LT(some.size(), all.size());
  // Each event of the choice is the same event, with the same UID, as in the whole.
  for (const std::string& line : Split(some, '\n'))
    if (line.rfind("UID:", 0) == 0) {
      EXPECT_NE(all.find(line), std::string::npos) << line;
    }
  for (const char* year : {"1582", "10000", "x"}) {
    const Result r = Call({"ical", year});
    EXPECT_EQ(r.status, 2) << year;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Call({"ical", "2024", "--json"}).status, 2);
}

}  // namespace
}  // namespace vardex::cli
