#include "cli/cli.h"

#include <ctime>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "base/format.h"
#include "base/text.h"
#include "base/version.h"
#include "cal/gregorian.h"
#include "cli/args.h"
#include "cli/inputs.h"
#include "cli/json.h"
#include "cli/output.h"
#include "host/memory.h"
#include "report/display.h"
#include "report/factory.h"

namespace vardex::cli {

namespace {

constexpr const char* kUsage =
    "Usage: vardex [COMMAND [ARGS...] [OPTIONS]]\n"
    "\n"
    "Vardex converts a day between the calendars it knows and reports it in\n"
    "every one of them. Without a command it opens the desktop window.\n"
    "\n"
    "Commands:\n"
    "  today                            the conversion report for today\n"
    "  convert CALENDAR FIELDS...       the conversion report for a date\n"
    "  calendar CALENDAR YEAR           a year calendar\n"
    "  almanac CALENDAR YEAR            an almanac: a row for every day of a year\n"
    "  festivals YEAR                   the festivals of the English church in a year\n"
    "  help, --help                     show this help\n"
    "  --version                        show the version\n"
    "\n"
    "Calendars for convert:\n"
    "%s"
    "  Months are numbers or English names; a negative number is a value.\n"
    "  FIELDS '-' reads one date per line from standard input.\n"
    "\n"
    "Calendars for calendar and almanac (or their numbers), with their years:\n"
    "%s"
    "\n"
    "Options:\n"
    "  --json            one JSON object per report, one per line (UTF-8)\n"
    "  --oem             write code page 850 instead of UTF-8 (not with --json)\n"
    "  --style N         New Year's Day style of the Julian and Roman dates:\n"
    "                    1 January 1st, 2 March 25th, 3 September 24th, 4 December 25th\n"
    "  --today YYYY-MM-DD  take this Gregorian date as today\n"
    "  --mark JD         count the days from this marked Julian Day\n"
    "  -o, --output FILE write to FILE instead of standard output\n"
    "\n"
    "Exit status: 0 success, 2 bad input or an output error.\n";

// The names `calendar` and `almanac` take, by calendar code.
const char* TabulationName(int32_t code) {
  switch (code) {
    case kCodeGregorian:
      return "gregorian";
    case kCodeJulian:
      return "julian";
    case kCodeRoman:
      return "roman";
    case kCodeRepublican:
      return "republican";
    case kCodeJewish:
      return "jewish";
    case kCodeIslamic:
      return "islamic";
    case kCodeCoptic:
      return "coptic";
    case kCodeSaka:
      return "saka";
    case kCodeChinese:
      return "chinese";
    case kCodeBahai:
      return "bahai";
    case kCodeEnglish:
      return "english";
    default:
      return "";
  }
}

// The English calendar tabulates the years of the Julian choice.
constexpr int32_t kEnglishFirstYear = 325;
constexpr int32_t kEnglishLastYear = 9999;

std::string Usage() {
  std::string calendars;
  for (const TInputSpec& spec : InputSpecs()) calendars += Format("  %-11s %s\n", spec.name, spec.usage);
  std::string tabulated;
  for (const TTabulationCalendar& c : kTabulationCalendars)
    tabulated += Format("  %-11s %d-%d\n", TabulationName(c.code), c.firstYear, c.lastYear);
  tabulated += Format("  %-11s %d-%d (the English calendar, changing from Julian to Gregorian in 1752)\n",
                      TabulationName(kCodeEnglish), kEnglishFirstYear, kEnglishLastYear);
  return Format(kUsage, calendars.c_str(), tabulated.c_str());
}

int Fail(std::ostream& err, const std::string& message) {
  err << "vardex: " << message << "\n"
      << "Try 'vardex --help' for more information.\n";
  return 2;
}

const std::vector<TFlagSpec> kCommonFlags = {
    {"--json", false}, {"--oem", false},   {"--style", true}, {"--today", true},    {"--mark", true},
    {"-o", true},      {"--output", true}, {"--help", false}, {"--version", false}, {"-h", false},
};

struct TOptions {
  bool json = false;
  bool oem = false;
  int32_t style = 1;
  DayNumber today = 0;
  std::optional<int32_t> mark;
  std::optional<std::string> output;
};

DayNumber LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  TCalGreg g;
  g.SetDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, 1, 0, 0);
  return g.dayNumber;
}

TOptions ReadOptions(const TArgs& args) {
  TOptions o;
  o.json = args.Has("--json");
  o.oem = args.Has("--oem");
  if (o.json && o.oem) throw TUsageError("--oem cannot be used with --json, which is always UTF-8");
  if (const std::string* v = args.Value("--style"))
    o.style = static_cast<int32_t>(ParseInteger(*v, 1, 4, "New Year's Day style"));
  o.today = args.Has("--today") ? ParseIsoDate(*args.Value("--today")) : LocalToday();
  if (const std::string* v = args.Value("--mark"))
    o.mark = static_cast<int32_t>(ParseInteger(*v, kFirstJulianDay, kLastJulianDay, "marked Julian Day"));
  const std::string* out = args.Value("-o");
  const std::string* outLong = args.Value("--output");
  if (out && outLong) throw TUsageError("option '-o' given twice");
  if (out || outLong) o.output = out ? *out : *outLong;
  return o;
}

nlohmann::ordered_json OrNull(const std::optional<std::string>& s) {
  return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json(nullptr);
}

std::string JsonReport(const TDisplay& display) {
  const TConversion& c = display.LastConversion();
  nlohmann::ordered_json j;
  j["julianDay"] = c.julianDay;
  j["today"] = c.today;
  j["weekday"] = c.weekday;
  j["events"] = OrNull(c.events);
  j["ecclesiastical"] = OrNull(c.ecclesiastical);
  j["calendars"] = nlohmann::ordered_json::array();
  for (const TCalendarEntry& e : c.calendars) {
    nlohmann::ordered_json cal;
    cal["name"] = e.name;
    cal["short"] = OrNull(e.shortText);
    cal["long"] = OrNull(e.longText);
    if (e.style)
      cal["style"] = {
          {"caption", e.style->caption}, {"short", e.style->shortText}, {"long", e.style->longText}};
    j["calendars"].push_back(std::move(cal));
  }
  j["lines"] = LinesJson(display.Lines());
  return DumpJson(j);
}

// Makes the reports and hands each to `emit` as soon as it is written.
class TReporter {
 public:
  explicit TReporter(const TOptions& o) : options(o), display(window) {
    display.SetNewYearStyle(o.style, 0);
    display.SetOemText(o.oem);
    if (o.mark) display.MarkJulianDay(*o.mark);
  }

  std::string Report(DayNumber day, bool isToday) {
    display.ShowConversion(day, options.today, isToday);
    if (options.json) return JsonReport(display);
    std::ostringstream text;
    display.SaveText(text);
    return text.str();
  }

 private:
  const TOptions& options;
  host::TMemoryWindow window;
  TDisplay display;
};

// Where the reports go: standard output as they come, or a file all at once
// when every report has been made.
class TSink {
 public:
  TSink(const TOptions& o, std::ostream& out) : options(o), out(out) {}

  void Write(const std::string& report) {
    if (options.output) {
      buffer += report;
    } else {
      out << report;
      out.flush();
    }
  }

  void Finish() {
    if (options.output) {
      const std::string problem = WriteOutputFile(*options.output, buffer);
      if (!problem.empty()) throw TUsageError(problem);
    } else if (!out) {
      throw TUsageError("cannot write to standard output");
    }
  }

 private:
  const TOptions& options;
  std::ostream& out;
  std::string buffer;
};

int Today(const std::vector<std::string>& words, std::ostream& out) {
  const TArgs args = SplitArgs(words, kCommonFlags);
  if (!args.positional.empty()) throw TUsageError("'today' takes no arguments");
  const TOptions options = ReadOptions(args);
  TReporter reporter(options);
  TSink sink(options, out);
  sink.Write(reporter.Report(options.today, true));
  sink.Finish();
  return 0;
}

int Convert(const std::vector<std::string>& words, std::istream& in, std::ostream& out) {
  // The calendar is the first word that is not an option.
  std::size_t at = 0;
  while (at < words.size() && !words[at].empty() && words[at][0] == '-') {
    if (words[at] == "--help" || words[at] == "-h") return -1;
    std::size_t skip = 1;
    for (const TFlagSpec& f : kCommonFlags)
      if (words[at] == f.name) skip += static_cast<std::size_t>(f.values);
    at += skip;
  }
  if (at > words.size()) at = words.size();
  if (at == words.size()) throw TUsageError("'convert' needs a calendar");
  const TInputSpec* spec = FindInput(words[at]);
  if (!spec) throw TUsageError("unknown calendar '" + Shown(words[at]) + "'");
  std::vector<std::string> rest(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(at));
  rest.insert(rest.end(), words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());

  std::vector<TFlagSpec> flags = kCommonFlags;
  flags.insert(flags.end(), spec->flags.begin(), spec->flags.end());
  TArgs args = SplitArgs(rest, flags);
  if (args.Has("--help") || args.Has("-h")) return -1;
  const TOptions options = ReadOptions(args);
  const TInputContext context{options.today};
  TReporter reporter(options);
  TSink sink(options, out);

  if (args.positional.size() == 1 && args.positional[0] == "-") {
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
      ++lineNumber;
      const std::vector<std::string> lineWords = SplitWords(line);
      if (lineWords.empty()) continue;
      try {
        TArgs lineArgs = SplitArgs(lineWords, spec->flags);
        for (const auto& [name, value] : args.flags) lineArgs.flags.emplace(name, value);
        for (DayNumber day : spec->parse(lineArgs, context)) sink.Write(reporter.Report(day, false));
      } catch (const TUsageError& e) {
        throw TUsageError(Format("standard input, line %d: %s", lineNumber, e.what()));
      }
    }
  } else {
    for (DayNumber day : spec->parse(args, context)) sink.Write(reporter.Report(day, false));
  }
  sink.Finish();
  return 0;
}

int Festivals(const std::vector<std::string>& words, std::ostream& out) {
  const TArgs args = SplitArgs(words, kCommonFlags);
  if (args.Has("--help") || args.Has("-h")) return -1;
  if (args.positional.size() != 1) throw TUsageError("'festivals' expects YEAR");
  const TOptions options = ReadOptions(args);
  const int32_t year =
      static_cast<int32_t>(ParseInteger(args.positional[0], kFirstFestivalYear, kLastFestivalYear, "year"));
  const std::vector<std::string> names = FestivalNamesOf(year);
  std::string text;
  if (options.json) {
    text = DumpJson(nlohmann::ordered_json(names));
  } else {
    for (const std::string& n : names) text += (options.oem ? Utf8ToCp850(n) : n) + "\n";
  }
  TSink sink(options, out);
  sink.Write(text);
  sink.Finish();
  return 0;
}

int Tabulate(const std::vector<std::string>& words, std::ostream& out, bool almanac) {
  const char* command = almanac ? "almanac" : "calendar";
  const TArgs args = SplitArgs(words, kCommonFlags);
  if (args.Has("--help") || args.Has("-h")) return -1;
  if (args.positional.size() != 2) throw TUsageError(Format("'%s' expects CALENDAR YEAR", command));
  const TOptions options = ReadOptions(args);
  if (options.mark) throw TUsageError(Format("option '--mark' does not apply to '%s'", command));

  const std::string& name = args.positional[0];
  int32_t code = -1;
  for (int32_t c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, static_cast<int32_t>(kCodeEnglish)})
    if (FoldName(name) == TabulationName(c) || name == std::to_string(c)) code = c;
  if (code < 0) throw TUsageError("unknown calendar '" + Shown(name) + "'");
  int32_t firstYear = kEnglishFirstYear, lastYear = kEnglishLastYear;
  for (const TTabulationCalendar& c : kTabulationCalendars)
    if (c.code == code) firstYear = c.firstYear, lastYear = c.lastYear;
  const int32_t year = static_cast<int32_t>(ParseInteger(args.positional[1], firstYear, lastYear, "year"));

  host::TMemoryWindow window;
  TDisplay display(window);
  display.SetOemText(options.oem);
  if (almanac) {
    display.ShowAlmanac(code, year, options.today);
  } else {
    display.ShowYearCalendar(code, year);
  }
  if (!window.messages.empty()) throw TUsageError(window.messages.front().text);

  std::string text;
  if (options.json) {
    nlohmann::ordered_json j;
    j["title"] = display.Lines().empty() ? std::string() : display.Lines()[0].text.value_or("");
    j["lines"] = LinesJson(display.Lines());
    text = DumpJson(j);
  } else {
    std::ostringstream saved;
    display.SaveText(saved);
    text = saved.str();
  }
  TSink sink(options, out);
  sink.Write(text);
  sink.Finish();
  return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    if (args.empty()) throw TUsageError("no command given");
    const std::string& cmd = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
      out << Usage();
      return 0;
    }
    if (cmd == "--version") {
      out << "vardex " << kVersion << "\n";
      return 0;
    }
    if (cmd == "today") return Today(rest, out);
    if (cmd == "convert" || cmd == "calendar" || cmd == "almanac" || cmd == "festivals") {
      const int status = cmd == "convert"     ? Convert(rest, in, out)
                         : cmd == "festivals" ? Festivals(rest, out)
                                              : Tabulate(rest, out, cmd == "almanac");
      if (status < 0) {
        out << Usage();
        return 0;
      }
      return status;
    }
    if (!cmd.empty() && cmd[0] == '-') throw TUsageError("unknown option '" + Shown(cmd) + "'");
    throw TUsageError("unknown command '" + Shown(cmd) + "'");
  } catch (const TUsageError& e) {
    return Fail(err, e.what());
  }
}

}  // namespace vardex::cli
