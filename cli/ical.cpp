#include "cli/ical.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/version.h"
#include "cal/gregorian.h"
#include "cal/registry.h"
#include "cli/args.h"
#include "cli/inputs.h"
#include "cli/output.h"
#include "events/evastro.h"
#include "report/factory.h"

namespace vardex::cli {

std::string FoldContentLine(std::string_view line) {
  std::string out;
  std::size_t width = 75;  // the first line; later ones begin with a blank
  while (line.size() > width) {
    std::size_t cut = width;
    // Back up over UTF-8 continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    width = 74;
  }
  out.append(line);
  out += "\r\n";
  return out;
}

std::string EscapeText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

namespace {

// The kinds of event, each chosen by its option: the registry's iCalendar
// rows, then the astronomical events.
constexpr auto kKinds = ShownIn<TShown::kIcal>();
constexpr const char* kAstro = "astro";

// "--" and a kind.
std::string KindFlag(const char* kind) { return std::string("--") + kind; }

// An option for each kind, then those of every command.
const std::vector<TFlagSpec>& IcalFlags() {
  static const std::vector<std::string> kindFlags = [] {
    std::vector<std::string> names;
    for (const TReckoning id : kKinds) names.push_back(KindFlag(Reckoning(id).icalKind));
    names.push_back(KindFlag(kAstro));
    return names;
  }();
  static const std::vector<TFlagSpec> flags = [] {
    std::vector<TFlagSpec> all;
    for (const std::string& name : kindFlags) all.push_back({name.c_str(), 0});
    all.insert(all.end(), {{"--today", 1}, {"-o", 1}, {"--output", 1}, {"--help", 0}, {"-h", 0}});
    return all;
  }();
  return flags;
}

// One kind of event: its generator on its own engine, moved a day at a time.
struct TSource {
  std::string flag;      // "--feasts"
  const char* category;  // CATEGORIES and the UID's middle part
  std::unique_ptr<TCalBase> cal;
  std::unique_ptr<TCEvBase> events;
};

// The events of a reckoning as the conversion report gives them (the feasts:
// the English church's rules, Julian before 1752).
TSource Source(const TReckoningRow& row, DayNumber first) {
  auto cal = row.make();
  cal->SetDayNumber(first);
  auto events = MakeEvents(row.code, *cal);
  return {KindFlag(row.icalKind), row.icalKind, std::move(cal), std::move(events)};
}

TSource Astro(DayNumber first) {
  auto cal = std::make_unique<TCalGreg>(first);
  auto events = std::make_unique<TCEvAstro>(*cal);
  return {KindFlag(kAstro), kAstro, std::move(cal), std::move(events)};
}

// The events of a day's text, which joins them with "; ".
std::vector<std::string_view> SplitEvents(std::string_view text) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t at = text.find("; ");
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 2);
  }
  return parts;
}

std::string DateValue(DayNumber n) {
  const TCalGreg g(n);
  return Format("%04d%02d%02d", g.year, g.month, g.day);
}

}  // namespace

int Ical(const std::vector<std::string>& words, std::ostream& out) {
  // Help wins over any other word, as with the report commands.
  for (const std::string& w : words)
    if (w == "--help" || w == "-h") return -1;
  const TArgs args = SplitArgs(words, IcalFlags());
  if (args.positional.size() != 1) throw TUsageError("'ical' expects YEAR");
  const int32_t year =
      static_cast<int32_t>(ParseInteger(args.positional[0], kFirstIcalYear, kLastIcalYear, "year"));
  const DayNumber today = args.Has("--today") ? ParseIsoDate(*args.Value("--today")) : LocalToday();
  const std::string* outShort = args.Value("-o");
  const std::string* outLong = args.Value("--output");
  if (outShort && outLong) throw TUsageError("option '-o' given twice");

  TCalGreg greg;
  const DayNumber first = greg.YearStart(year, 0);
  const DayNumber last = greg.YearStart(year + 1, 0) - 1;
  std::vector<TSource> sources;
  for (const TReckoning id : kKinds) sources.push_back(Source(Reckoning(id), first));
  sources.push_back(Astro(first));
  // Without a choice, every kind.
  bool chosen = false;
  for (const TSource& s : sources) chosen = chosen || args.Has(s.flag);
  if (chosen) std::erase_if(sources, [&](const TSource& s) { return !args.Has(s.flag); });

  const std::string stamp = Format("%sT000000Z", DateValue(today).c_str());
  std::string text;
  auto line = [&](std::string_view l) { text += FoldContentLine(l); };
  line("BEGIN:VCALENDAR");
  line("VERSION:2.0");
  line(Format("PRODID:-//Vardex//Vardex %s//EN", kVersion));
  line("CALSCALE:GREGORIAN");
  line(Format("X-WR-CALNAME:Vardex %d", year));
  for (DayNumber n = first; n <= last; ++n) {
    const std::string date = DateValue(n);
    const std::string next = DateValue(n + 1);
    for (TSource& s : sources) {
      if (n > first) s.cal->NextDay();
      const std::string events = s.cal->IsDefined() ? s.events->DayEvents() : std::string();
      int index = 0;
      for (std::string_view summary : SplitEvents(events)) {
        ++index;
        line("BEGIN:VEVENT");
        // The same day, kind and place in the day's list give the same UID
        // on every run, so a calendar program updates what it imported.
        line(Format("UID:%s-%s-%d@vardex.github.io", date.c_str(), s.category, index));
        line("DTSTAMP:" + stamp);
        line("DTSTART;VALUE=DATE:" + date);
        line("DTEND;VALUE=DATE:" + next);
        line("SUMMARY:" + EscapeText(summary));
        line(std::string("CATEGORIES:") + s.category);
        line("TRANSP:TRANSPARENT");
        line("END:VEVENT");
      }
    }
  }
  line("END:VCALENDAR");

  if (const std::string* path = outShort ? outShort : outLong) {
    if (std::string problem = WriteOutputFile(*path, text); !problem.empty()) throw TUsageError(problem);
  } else {
    out << text;
    out.flush();
    if (!out) throw TUsageError("cannot write to standard output");
  }
  return 0;
}

}  // namespace vardex::cli
