// The more calendars on the command line: reading their dates, adding them
// to the report only when asked, their columns, their tabulations, and the
// Orthodox feasts.
#include "cli/cli.h"

#include "support/cli_call.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace vardex::cli {
namespace {

using Result = testing::CliResult;

Result Call(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::CallCli(args, input);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The Julian Day a `convert ... --short` line begins with.
std::string JulianDayOf(std::vector<std::string> args) {
  args.insert(args.begin(), "convert");
  args.push_back("--short");
  const Result r = Call(args);
  EXPECT_EQ(r.status, 0) << args[1] << ": " << r.err;
  return r.out.substr(0, r.out.find('\t'));
}

// Julian Days from the Gregorian dates of published days (Python's
// date.toordinal() + 1721425), never from the engines under test.
TEST(MoreCalendars, ConvertReadsKnownDays) {
  struct Case {
    std::vector<std::string> args;
    const char* julianDay;
  };
  const Case cases[] = {
      {{"persian", "1", "Farvardin", "1403"}, "2460390"},  // Nowruz, 20 March 2024
      {{"persian", "1", "1", "1"}, "1948321"},             // the epoch, 22 March 622 (Gregorian)
      {{"ethiopic", "1", "Meskerem", "2017"}, "2460565"},  // Enkutatash, 11 September 2024
      {{"ethiopic", "1", "1", "7517", "--amete-alem"}, "2460565"},
      {{"umalqura", "1", "9", "1445"}, "2460381"},  // 1 Ramadan 1445, 11 March 2024
      {{"byzantine", "1", "September", "7533"}, "2460568"},
      {{"armenian", "1", "Navasard", "1474"}, "2460513"},
      {{"japanese", "1", "5", "1", "Reiwa"}, "2458605"},
      {{"japanese", "30", "April", "31", "HEISEI"}, "2458604"},
      {{"japanese", "8", "1", "1", "Heisei"}, "2447535"},
      {{"japanese", "25", "12", "1", "Shōwa"}, "2424875"},
      {{"japanese", "25", "12", "1", "Showa"}, "2424875"},
      {{"japanese", "30", "7", "1", "taisho"}, "2419614"},
      {{"japanese", "1", "1", "6", "Meiji"}, "2405160"},
  };
  for (const Case& c : cases) EXPECT_EQ(JulianDayOf(c.args), c.julianDay) << c.args[0] << " " << c.args[1];
}

TEST(MoreCalendars, ConvertRefusesWhatIsNoDate) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"persian", "31", "Mehr", "1403"}, "31 Mehr 1403 is not a date of the Persian calendar"},
      {{"persian", "1", "1", "3001"}, "year 3001 is outside the accepted range 1 to 3000"},
      // 2016 E.E. precedes no Julian leap year: Pagume has five days.
      {{"ethiopic", "6", "13", "2016"}, "6 Pagume 2016 is not a date of the Ethiopic calendar"},
      {{"umalqura", "1", "1", "1299"},
       "year 1299 lies outside the Umm al-Qura table (1300-1600 A.H.); --tabular reads it in the tabular "
       "Islamic "
       "calendar"},
      {{"japanese", "1", "5", "31", "Heisei"}, "1 May 31 Heisei: Heisei 31 ended on 30 April 2019"},
      {{"japanese", "1", "1", "5", "Meiji"},
       "1 January 5 Meiji: Japanese dates begin on 1 January of Meiji 6 (1873), when Japan took the "
       "Gregorian "
       "calendar"},
      {{"japanese", "1", "1", "1", "Edo"},
       "unknown era 'Edo'; the eras are Meiji, Taisho, Showa, Heisei and Reiwa"},
      {{"japanese", "1", "1", "1"}, "expected DAY MONTH ERA-YEAR ERA"},
      {{"persian", "1", "1", "1403", "--amete-alem"},
       "option '--amete-alem' does not apply to 'convert persian'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "convert");
    const Result r = Call(args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, std::string("vardex: ") + c.message + "\nTry 'vardex --help' for more information.\n");
  }
}

TEST(MoreCalendars, TheTabularCalendarServesBeyondTheTableOnlyWhenAsked) {
  EXPECT_EQ(JulianDayOf({"umalqura", "1", "1", "1299", "--tabular"}),
            JulianDayOf({"islamic", "1", "1", "1299"}));
  // Inside the table the option changes nothing.
  EXPECT_EQ(JulianDayOf({"umalqura", "1", "9", "1445", "--tabular"}), "2460381");

  const std::vector<std::string> before = {"convert", "gregorian",   "1",       "1",
                                           "1850",    "--calendars", "umalqura"};
  const std::string refused = Call(before).out;
  EXPECT_NE(refused.find("Umm al-Qura Calendar:\n        Umm al-Qura dates outside its table"),
            std::string::npos)
      << refused;
  std::vector<std::string> asked = before;
  asked.push_back("--tabular");
  const std::string text = Call(asked).out;
  EXPECT_NE(text.find("16/02/1266 A.H."), std::string::npos) << text;
  EXPECT_NE(text.find("(the\n        tabular Islamic calendar, outside the Umm al-Qura table)"),
            std::string::npos)
      << text;
  // The short form follows the option too.
  std::vector<std::string> line = {"convert", "gregorian", "1",           "1",
                                   "1850",    "--short",   "--calendars", "umalqura"};
  EXPECT_EQ(Call(line).out.substr(Call(line).out.rfind('\t')), "\t\n");
  line.push_back("--tabular");
  EXPECT_EQ(Call(line).out.substr(Call(line).out.rfind('\t')), "\t16/02/1266 A.H.\n");
}

TEST(MoreCalendars, TheReportAddsThemOnlyWhenAsked) {
  const std::vector<std::string> day = {"today", "--today", "2024-03-20", "--json"};
  const Result plain = Call(day);
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Naming a calendar the report always has adds nothing.
  std::vector<std::string> same = day;
  same.insert(same.end(), {"--calendars", "gregorian,isoweek"});
  EXPECT_EQ(Call(same).out, plain.out);

  std::vector<std::string> more = day;
  more.push_back("--more");
  const auto all = nlohmann::json::parse(Call(more).out)["calendars"];
  const auto base = nlohmann::json::parse(plain.out)["calendars"];
  ASSERT_EQ(all.size(), base.size() + 6);
  const char* names[] = {"Persian", "Ethiopic", "Umm al-Qura", "Byzantine", "Armenian", "Japanese"};
  const char* shorts[] = {"01/01/1403 A.P.",   "11/07/2016 E.E.", "10/09/1445 A.H.",
                          "07/03/7532 A.M.C.", "03/09/1473 A.E.", "20/03/0006 Reiwa"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(all[base.size() + i]["name"], names[i]);
    EXPECT_EQ(all[base.size() + i]["short"], shorts[i]) << names[i];
  }
  for (std::size_t i = 0; i < base.size(); ++i) EXPECT_EQ(all[i], base[i]);

  // Those named, in the report's order whatever the order given.
  std::vector<std::string> two = day;
  two.insert(two.end(), {"--calendars", "Japanese,persian"});
  const auto chosen = nlohmann::json::parse(Call(two).out)["calendars"];
  ASSERT_EQ(chosen.size(), base.size() + 2);
  EXPECT_EQ(chosen[base.size()]["name"], "Persian");
  EXPECT_EQ(chosen[base.size() + 1]["name"], "Japanese");

  // The text report ends with their blocks.
  const auto text = Lines(Call({"today", "--today", "2024-03-20", "--calendars", "persian"}).out);
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text[text.size() - 3].substr(0, 18), "Persian Calendar: ");
  EXPECT_EQ(text[text.size() - 2], "        The 1st day of Farvardin in the 1403rd year of the Solar Hegira");
}

TEST(MoreCalendars, OptionMistakesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"today", "--more", "--calendars", "persian"}, "--more and --calendars cannot be used together"},
      {{"today", "--calendars", "persian,klingon"},
       "unknown calendar 'klingon' in --calendars; the more calendars are persian, ethiopic, umalqura, "
       "byzantine, "
       "armenian, japanese"},
      {{"today", "--calendars", ""},
       "unknown calendar '' in --calendars; the more calendars are persian, ethiopic, umalqura, byzantine, "
       "armenian, japanese"},
      {{"today", "--more", "--as", "iso"}, "option '--more' cannot be used with --as"},
  };
  for (const Case& c : cases) {
    const Result r = Call(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, std::string("vardex: ") + c.message + "\nTry 'vardex --help' for more information.\n");
  }
}

TEST(MoreCalendars, ShortLinesAndColumnsNameThemButAllLeavesThemOut) {
  const std::string plain = Call({"convert", "jd", "2460390", "--short"}).out;
  const std::string more = Call({"convert", "jd", "2460390", "--short", "--more"}).out;
  EXPECT_EQ(more.substr(0, plain.size() - 1), plain.substr(0, plain.size() - 1));
  EXPECT_EQ(
      more.substr(plain.size() - 1),
      "\t01/01/1403 A.P.\t11/07/2016 E.E.\t10/09/1445 A.H.\t07/03/7532 A.M.C.\t03/09/1473 A.E.\t20/03/0006 "
      "Reiwa\n");

  const std::string csv = "name,born\nNowruz,20 March 2024\n";
  Result r = Call(
      {"columns", "--from", "gregorian", "--column", "born", "--to", "persian,japanese,jewish", "-"}, csv);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "name,born,jd,iso,persian,japanese,jewish\nNowruz,20 March 2024,2460390,2024-03-20,01/01/1403 A.P.,"
      "20/03/0006 Reiwa,10/07/05784 A.M.\n");
  r = Call({"columns", "--from", "gregorian", "--column", "born", "-"}, csv);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out)[0].find("persian"), std::string::npos) << r.out;

  // And read back from their own dates.
  r = Call({"columns", "--from", "persian", "--column", "1", "--to", "gregorian", "-"},
           "day\n1 Farvardin 1403\n29 Esfand 1402\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "day,jd,iso,gregorian\n1 Farvardin 1403,2460390,2024-03-20,20/03/2024 A.D.\n"
            "29 Esfand 1402,2460389,2024-03-19,19/03/2024 A.D.\n");

  // A Japanese cell ends with its era, as its short form writes it.
  r = Call({"columns", "--from", "japanese", "--column", "1", "--to", "japanese", "-"},
           "day\n1 May 1 Reiwa\n01/05/0001 Reiwa\n30 4 31 heisei\n1 May 31 Heisei\n1 5 1\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "day,jd,iso,japanese\n1 May 1 Reiwa,2458605,2019-05-01,01/05/0001 Reiwa\n"
            "01/05/0001 Reiwa,2458605,2019-05-01,01/05/0001 Reiwa\n30 4 31 "
            "heisei,2458604,2019-04-30,30/04/0031 Heisei\n"
            "1 May 31 Heisei,,,\n1 5 1,,,\n");
  EXPECT_EQ(
      r.err,
      "vardex: row 5: '1 May 31 Heisei' is not a date: Heisei 31 ended on 30 April 2019\n"
      "vardex: row 6: '1 5 1' has no Japanese era (Meiji, Taisho, Showa, Heisei or Reiwa) at its end\n");
}

TEST(MoreCalendars, TheyTabulate) {
  const Result cal = Call({"calendar", "persian", "1403"});
  ASSERT_EQ(cal.status, 0) << cal.err;
  EXPECT_EQ(Lines(cal.out)[0], "Persian Calendar for Year 1403");
  EXPECT_NE(cal.out.find("A.P. 1403 - a leap year with 366 days"), std::string::npos);
  for (const char* code : {"10", "11", "12", "13", "14"}) {
    const Result r = Call({"almanac", code, "1500"});
    EXPECT_EQ(r.status, 0) << code << ": " << r.err;
  }
  EXPECT_EQ(Call({"almanac", "ethiopic", "2017"}).out.substr(0, 31), "Ethiopic Almanac for year 2017\n");
  const Result japanese = Call({"calendar", "japanese", "6"});
  EXPECT_EQ(japanese.status, 2);
  const Result outside = Call({"calendar", "umalqura", "1299"});
  EXPECT_EQ(outside.status, 2);
}

TEST(MoreCalendars, OrthodoxFeasts) {
  // Pascha 2024 fell on 5 May (Gregorian), 22 April in the Julian calendar.
  EXPECT_EQ(JulianDayOf({"festival", "Easter", "Day", "2024", "--orthodox"}), "2460436");
  EXPECT_EQ(JulianDayOf({"festival", "Pascha", "2024", "--orthodox"}), "2460436");
  // The English church's Easter that year.
  EXPECT_EQ(JulianDayOf({"festival", "Easter", "Day", "2024"}), "2460401");
  // The Nativity of 2024 is 25 December 2024 Julian, 7 January 2025.
  EXPECT_EQ(JulianDayOf({"festival", "Christmas Day", "2024", "--orthodox"}), "2460683");

  const Result unknown = Call({"convert", "festival", "St", "Swithin", "2024", "--orthodox"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.substr(0, 60), "vardex: unknown Orthodox feast 'St Swithin'; the feasts are ");

  const Result list = Call({"festivals", "2024", "--orthodox"});
  ASSERT_EQ(list.status, 0) << list.err;
  const auto lines = Lines(list.out);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[4], "Pascha (Easter Day)                     22 April 2024 Julian, 5 May 2024 Gregorian");
  EXPECT_EQ(lines[16],
            "Nativity of Christ (Christmas)          25 December 2024 Julian, 7 January 2025 Gregorian");
  const auto json = nlohmann::json::parse(Call({"festivals", "2024", "--orthodox", "--json"}).out);
  ASSERT_EQ(json.size(), 17u);
  EXPECT_EQ(json[4],
            nlohmann::json::parse(R"j({"name":"Pascha (Easter Day)","julianDay":2460436,"iso":"2024-05-05",)j"
                                  R"j("julian":"22/04/2024 A.D.","gregorian":"05/05/2024 A.D."})j"));
  // Without the option the English list is unchanged.
  EXPECT_EQ(Lines(Call({"festivals", "2024"}).out)[0], "Agatha, St.");
}

}  // namespace
}  // namespace vardex::cli
