#include "formats/ical.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/input.h"
#include "base/version.h"
#include "cal/gregorian.h"
#include "cal/registry.h"
#include "events/evastro.h"
#include "events/factory.h"

namespace vardex::formats {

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

// The kinds of event: the registry's iCalendar rows, then the astronomical
// events.
constexpr auto kKinds = ShownIn<TShown::kIcal>();
constexpr const char* kAstro = "astro";

// One kind of event: its generator on its own engine, moved a day at a time.
struct TSource {
  const char* category;  // the kind: CATEGORIES and the UID's middle part
  std::unique_ptr<TCalBase> cal;
  std::unique_ptr<TCEvBase> events;
};

// The events of a reckoning as the conversion report gives them (the feasts:
// the English church's rules, Julian before 1752).
TSource Source(const TReckoningRow& row, DayNumber first) {
  auto cal = row.make();
  cal->SetDayNumber(first);
  auto events = MakeEvents(row.code, *cal);
  return {row.icalKind, std::move(cal), std::move(events)};
}

TSource Astro(DayNumber first) {
  auto cal = std::make_unique<TCalGreg>(first);
  auto events = std::make_unique<TCEvAstro>(*cal);
  return {kAstro, std::move(cal), std::move(events)};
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

const std::vector<std::string>& IcalKinds() {
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> names;
    for (const TReckoning id : kKinds) names.emplace_back(Reckoning(id).icalKind);
    names.emplace_back(kAstro);
    return names;
  }();
  return kinds;
}

std::string IcalCalendar(int32_t year, const std::vector<std::string>& kinds, DayNumber stamp) {
  if (year < kFirstIcalYear || year > kLastIcalYear)
    throw TInputError(Format("year %d is outside the accepted range %lld to %lld", year,
                             static_cast<long long>(kFirstIcalYear), static_cast<long long>(kLastIcalYear)));
  for (const std::string& kind : kinds)
    if (std::find(IcalKinds().begin(), IcalKinds().end(), kind) == IcalKinds().end())
      throw TInputError("no events of the kind '" + Shown(kind) + "'");

  TCalGreg greg;
  const DayNumber first = greg.YearStart(year, 0);
  const DayNumber last = greg.YearStart(year + 1, 0) - 1;
  std::vector<TSource> sources;
  for (const TReckoning id : kKinds) sources.push_back(Source(Reckoning(id), first));
  sources.push_back(Astro(first));
  // Without a choice, every kind.
  if (!kinds.empty())
    std::erase_if(sources, [&](const TSource& s) {
      return std::find(kinds.begin(), kinds.end(), s.category) == kinds.end();
    });

  const std::string stampText = Format("%sT000000Z", DateValue(stamp).c_str());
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
        line("DTSTAMP:" + stampText);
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
  return text;
}

}  // namespace vardex::formats
