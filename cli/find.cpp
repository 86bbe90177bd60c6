#include "cli/find.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "base/format.h"
#include "base/input.h"
#include "base/text.h"
#include "cal/gregorian.h"
#include "cal/julian.h"
#include "cli/inputs.h"
#include "cli/output.h"
#include "formats/iso.h"
#include "formats/json.h"
#include "report/finder.h"

namespace vardex::cli {

namespace {

const std::vector<TFlagSpec> kFindFlags = {
    {"--since", 1}, {"--until", 1}, {"--in", 1},     {"--json", 0}, {"--oem", 0},
    {"--today", 1}, {"-o", 1},      {"--output", 1}, {"--help", 0}, {"-h", 0},
};

constexpr const char* kUsage =
    "Usage: vardex find CLUE... [--since YEAR] [--until YEAR] [--in CALENDAR]\n"
    "                   [--json] [--oem] [--today YYYY-MM-DD] [-o FILE]\n"
    "\n"
    "Finds the days that fit what a document says of a day. Each CLUE is\n"
    "KEY=VALUE and every clue must hold; a key may repeat. In a VALUE an\n"
    "underscore stands for a blank, so 'feast=St Luke' may be written\n"
    "feast=St_Luke.\n"
    "\n"
    "Clues:\n"
    "  weekday=NAME      in English, Latin, Italian, French or German (friday,\n"
    "                    veneris, venerdi, vendredi, freitag)\n"
    "  date=\"DAY MONTH [YEAR]\"  a date of the --in calendar; months by number\n"
    "                    or name, as convert reads them\n"
    "  day=N, month=N|NAME, year=N  one field of a date of the --in calendar\n"
    "                    (a Gregorian or Julian year 0 is 1 B.C., -1 is 2 B.C.)\n"
    "  RECKONING=\"DAY MONTH [YEAR]\"  a date in another calendar, one of\n"
    "%s"
    "  feast=NAME        a festival of the English church as `vardex festivals`\n"
    "                    names it, matched loosely ('St Luke' is 'Luke,\n"
    "                    Evangelist, St.'), or a Jewish, Islamic, Baha'i or\n"
    "                    Orthodox festival ('Passover', 'Pascha'); a calendar's\n"
    "                    name first keeps to it ('Jewish New Year'). Ramadan and\n"
    "                    the Baha'i Fast hold on every day of their month. A\n"
    "                    name that fits several feasts is refused, listing them\n"
    "  regnal=\"REIGN:YEAR\"  a year of an English reign (\"Henry VI:5\")\n"
    "  moon=full|new     the day (UT) of a full or new moon, as the report gives\n"
    "                    it, 500 B.C. to A.D. 4000\n"
    "  season=spring|summer|autumn|winter  the astronomical seasons of the\n"
    "                    northern hemisphere: from the day (UT) of the March\n"
    "                    equinox, June solstice, September equinox or December\n"
    "                    solstice to the day before the next, 500 B.C. to A.D. 4000\n"
    "Relations to a feast, as dating clauses have them:\n"
    "  after=FEAST       the first day after the feast on which the other clues\n"
    "                    hold, within a year of it ('the Tuesday after St Luke'\n"
    "                    is weekday=tuesday after='St Luke')\n"
    "  before=FEAST      the last such day before the feast\n"
    "  vigil=FEAST, morrow=FEAST, octave=FEAST  the day before the feast, the\n"
    "                    day after it, and the eighth day counting the feast (+7)\n"
    "\n"
    "Each day found is one line: its Julian Day, weekday, Gregorian and Julian\n"
    "dates, then each clue's key and what it matched on that day, as\n"
    "  JD 2198725  Friday     21 October 1307 Gregorian     13 October 1307 Julian\n"
    "     | weekday: Friday | date: 13 October 1307 | year: 1307\n"
    "written on one line. With --json, one JSON object a day (julianDay, iso,\n"
    "gregorian, julian, weekday, and clues: the clue as typed and its value).\n"
    "\n"
    "Options:\n"
    "  --since YEAR      search from this year of the --in calendar\n"
    "  --until YEAR      search to the end of this year of the --in calendar\n"
    "                    (by default every day the clues can hold on, within\n"
    "                    Julian Days -1930711 to 5373557)\n"
    "  --in CALENDAR     the calendar of date, day, month, year, --since and\n"
    "                    --until: gregorian (the default), julian or another of\n"
    "                    those with days and months\n"
    "  --json            one JSON object per day, one per line (UTF-8)\n"
    "  --oem             write code page 850 instead of UTF-8 (not with --json)\n"
    "  --today YYYY-MM-DD  take this Gregorian date as today (regnal years end today)\n"
    "  -o, --output FILE write to FILE instead of standard output\n"
    "\n"
    "Examples:\n"
    "  vardex find weekday=friday date=13_10 year=1307 --in julian\n"
    "  vardex find feast=Easter_Day date=25_April --since 1800 --until 2100\n"
    "  vardex find feast=St_Luke regnal=Henry_VI:5\n"
    "  vardex find weekday=tuesday after=St_Luke regnal=Henry_VI:5\n"
    "  vardex find moon=full after=Jewish_New_Year --since 2025 --until 2026 --json\n"
    "  vardex find jewish=1_Nisan season=spring --since 2020 --until 2030\n"
    "\n"
    "Exit status: 0 some day fits, 1 none does, 2 a clue that cannot be read,\n"
    "bad input or an output error.\n";

std::string DateText(const TCalBase& cal) {
  return Format("%d %s %d%s", cal.day, greg::MonthName(cal.month), cal.year, cal.bc ? " B.C." : "");
}

std::string Padded(std::string text, std::size_t width) {
  const std::size_t n = Utf8Length(text);
  if (n < width) text.append(width - n, ' ');
  return text;
}

}  // namespace

const std::vector<TFlagSpec>& FindFlags() { return kFindFlags; }

std::string FindUsage() {
  // The calendars with days and months, wrapped under the clue.
  std::string names, line;
  for (const TReckoningRow& row : kReckonings) {
    if (row.form != TInputForm::kGregorian && row.form != TInputForm::kJulian &&
        row.form != TInputForm::kOwnMonths)
      continue;
    const std::string word = std::string(row.name) + ",";
    if (!line.empty() && line.size() + 1 + word.size() > 80) {
      names += line + "\n";
      line.clear();
    }
    line += (line.empty() ? std::string(20, ' ') : " ") + word;
  }
  line.back() = '\n';
  return Format(kUsage, (names + line).c_str());
}

int Find(const std::vector<std::string>& words, std::ostream& out) {
  for (const std::string& w : words)
    if (w == "--help" || w == "-h") return -1;
  const TArgs args = SplitArgs(words, kFindFlags, "find", AllFlags());
  if (args.positional.empty())
    throw TUsageError(std::string("'find' expects one or more clues: ") + finder::kClueForms);
  const bool json = args.Has("--json");
  const bool oem = args.Has("--oem");
  if (json && oem) throw TUsageError("--oem cannot be used with --json, which is always UTF-8");
  const std::string* outShort = args.Value("-o");
  const std::string* outLong = args.Value("--output");
  if (outShort && outLong) throw TUsageError("option '-o' given twice");

  finder::TFindRequest request;
  request.clues = args.positional;
  if (const std::string* v = args.Value("--in")) request.in = *v;
  if (const std::string* v = args.Value("--since"))
    request.since = ParseInteger(*v, INT32_MIN, INT32_MAX, "--since year");
  if (const std::string* v = args.Value("--until"))
    request.until = ParseInteger(*v, INT32_MIN, INT32_MAX, "--until year");
  request.today = args.Has("--today") ? ParseIsoDate(*args.Value("--today")) : LocalToday();
  const std::vector<finder::TFoundDay> days = finder::Find(request);

  TOutput output(out, outShort ? outShort : outLong);
  for (const finder::TFoundDay& d : days) {
    const TCalGreg greg(d.day);
    const TCalJul jul(d.day, 1);
    const char* weekday = WeekdayNameOf(WeekdayOf(d.day), 0);
    const int64_t jd = static_cast<int64_t>(d.day) - JDOffset;
    std::string& text = output.Pending();
    if (json) {
      nlohmann::ordered_json clues = nlohmann::ordered_json::array();
      for (const finder::TFoundClue& c : d.clues) clues.push_back({{"clue", c.clue}, {"value", c.value}});
      text += formats::DumpJson({{"julianDay", jd},
                                 {"iso", formats::IsoText(d.day)},
                                 {"gregorian", greg.ShortText()},
                                 {"julian", jul.ShortText()},
                                 {"weekday", weekday},
                                 {"clues", clues}});
    } else {
      std::string line = Format("JD %7lld  %-9s  ", static_cast<long long>(jd), weekday) +
                         Padded(DateText(greg) + " Gregorian", 35) + Padded(DateText(jul) + " Julian", 31);
      for (const finder::TFoundClue& c : d.clues)
        line += " | " + c.clue.substr(0, c.clue.find('=')) + ": " + c.value;
      line += "\n";
      text += oem ? Utf8ToCp850(line) : line;
    }
    output.Written();
  }
  output.Finish();
  return days.empty() ? 1 : 0;
}

}  // namespace vardex::cli
