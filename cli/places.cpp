#include "cli/places.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "cal/gregorian.h"
#include "formats/json.h"
#include "formats/placedate.h"

namespace vardex::cli {

namespace {

using formats::ChangeText;
using formats::WrittenText;
using place::TPlace;
using place::TWrittenDate;

int32_t ParseMonthWord(const std::string& text) {
  std::vector<const char*> names;
  for (int32_t m = 1; m <= 12; ++m) names.push_back(greg::MonthName(m));
  if (const int m = MatchName(text, names, true)) return m;
  if (text.empty() || text.find_first_not_of("+-0123456789") != std::string::npos)
    throw TUsageError("unknown month '" + Shown(text) + "'");
  return static_cast<int32_t>(ParseInteger(text, 1, 12, "month"));
}

}  // namespace

const TPlace& PlaceOption(const std::string& code) {
  if (const TPlace* p = formats::FindPlaceCode(code)) return *p;
  std::string codes;
  for (const TPlace& p : place::Places()) codes += (codes.empty() ? "" : ", ") + std::string(p.code);
  throw TUsageError("unknown place '" + Shown(code) + "'; the places are " + codes);
}

DayNumber ParsePlaceDate(const TArgs& args) {
  const auto& p = args.positional;
  if (p.size() != 4) throw TUsageError("expected PLACE DAY MONTH YEAR");
  const TPlace& where = PlaceOption(p[0]);
  const int32_t day = static_cast<int32_t>(ParseInteger(p[1], 1, 31, "day"));
  const int32_t month = ParseMonthWord(p[2]);
  const formats::TPlaceReading reading = formats::ReadPlaceDate(where, day, month, p[3]);
  const std::string* occurrence = args.Value("--occurrence");
  const int64_t which = occurrence ? ParseInteger(*occurrence, 1, 2, "occurrence") : 0;
  if (reading.days.count == 1) {
    if (which == 2)
      throw TUsageError(Format("%s occurred only once in %s", reading.text.c_str(), where.code));
    return reading.days.days[0];
  }
  if (which == 0) {
    throw TUsageError(Format("%s occurred twice in %s: %s; choose one with --occurrence 1|2",
                             reading.text.c_str(), where.code, reading.bothDays.c_str()));
  }
  return reading.days.days[static_cast<std::size_t>(which - 1)];
}

namespace {

// The periods of a profile: what held, and from and until which days as
// written there; the first period has no start and the last no end.
struct TPeriodText {
  std::string what;
  std::optional<TWrittenDate> from, until;
  DayNumber first, last;
};

template <typename Period, typename Describe>
std::vector<TPeriodText> PeriodsOf(const TPlace& p, std::span<const Period> periods, Describe describe) {
  std::vector<TPeriodText> out;
  for (std::size_t i = 0; i < periods.size(); ++i) {
    TPeriodText t{describe(periods[i]), std::nullopt, std::nullopt, periods[i].first, 0};
    if (i > 0) t.from = place::WrittenDate(p, periods[i].first);
    if (i + 1 < periods.size()) {
      t.last = periods[i + 1].first - 1;
      t.until = place::WrittenDate(p, t.last);
    }
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<TPeriodText> CalendarPeriods(const TPlace& p) {
  return PeriodsOf(p, p.Calendars(), [](const place::TCalendarPeriod& c) {
    return std::string(place::CalendarName(c.calendar)) + " calendar";
  });
}

std::vector<TPeriodText> YearPeriods(const TPlace& p) {
  return PeriodsOf(p, p.Years(), [](const place::TYearPeriod& y) {
    return Format("years %s from %s", place::EraName(y.era), place::NewYearName(y.newYear));
  });
}

std::string Span(const TPeriodText& t) {
  std::string s;
  if (t.from) s += "from " + WrittenText(*t.from);
  if (t.until) s += (s.empty() ? "until " : " until ") + WrittenText(*t.until);
  return s.empty() ? "throughout" : s;
}

nlohmann::ordered_json PeriodJson(const TPeriodText& t) {
  auto day = [](const std::optional<TWrittenDate>& w, DayNumber n) {
    return w ? nlohmann::ordered_json{{"text", WrittenText(*w)},
                                      {"julianDay", static_cast<int64_t>(n) - JDOffset}}
             : nlohmann::ordered_json(nullptr);
  };
  nlohmann::ordered_json j;
  j["what"] = t.what;
  j["from"] = day(t.from, t.first);
  j["until"] = day(t.until, t.last);
  return j;
}

}  // namespace

std::string PlacesText() {
  std::string text;
  for (const TPlace& p : place::Places()) {
    text += Format("%s: %s\n", p.code, p.name);
    for (const TPeriodText& t : CalendarPeriods(p))
      text += Format("  %s: %s\n", t.what.c_str(), Span(t).c_str());
    for (std::size_t i = 1; i < p.Calendars().size(); ++i)
      text += Format("  change: %s\n", ChangeText(*place::ChangeAt(p, i)).c_str());
    for (const TPeriodText& t : YearPeriods(p)) text += Format("  %s: %s\n", t.what.c_str(), Span(t).c_str());
    text += Format("  source: %s\n", p.source);
  }
  return text;
}

std::string PlacesJson() {
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const TPlace& p : place::Places()) {
    nlohmann::ordered_json j;
    j["code"] = p.code;
    j["name"] = p.name;
    j["calendars"] = nlohmann::ordered_json::array();
    for (const TPeriodText& t : CalendarPeriods(p)) j["calendars"].push_back(PeriodJson(t));
    j["changes"] = nlohmann::ordered_json::array();
    for (std::size_t i = 1; i < p.Calendars().size(); ++i) {
      const place::TChange c = *place::ChangeAt(p, i);
      const DayNumber first = p.Calendars()[i].first;
      j["changes"].push_back({{"lastOld", WrittenText(c.lastOld)},
                              {"firstNew", WrittenText(c.firstNew)},
                              {"julianDay", static_cast<int64_t>(first) - JDOffset}});
    }
    j["years"] = nlohmann::ordered_json::array();
    for (const TPeriodText& t : YearPeriods(p)) j["years"].push_back(PeriodJson(t));
    j["source"] = p.source;
    all.push_back(std::move(j));
  }
  return formats::DumpJson(all);
}

}  // namespace vardex::cli
