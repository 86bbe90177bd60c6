#include "cli/places.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "cal/gregorian.h"
#include "formats/json.h"

namespace vardex::cli {

namespace {

using place::TEra;
using place::TPlace;
using place::TWrittenDate;

std::string MonthText(int32_t month) { return greg::MonthName(month); }

int32_t ParseMonthWord(const std::string& text) {
  std::vector<const char*> names;
  for (int32_t m = 1; m <= 12; ++m) names.push_back(greg::MonthName(m));
  if (const int m = MatchName(text, names, true)) return m;
  if (text.empty() || text.find_first_not_of("+-0123456789") != std::string::npos)
    throw TUsageError("unknown month '" + Shown(text) + "'");
  return static_cast<int32_t>(ParseInteger(text, 1, 12, "month"));
}

// The year typed, or the two of a dual year such as 1750/51, whose second
// number gives the last digits of the year after or before the first.
struct TYearText {
  int32_t year;
  int32_t dual;  // 0 when single
};

TYearText ParseYearText(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return {static_cast<int32_t>(ParseInteger(text, 1, 9999, "year")), 0};
  const std::string firstText = text.substr(0, slash), secondText = text.substr(slash + 1);
  if (!AllDigits(secondText) || secondText.size() > 4)
    throw TUsageError("'" + Shown(text) + "' is not a year nor a dual year such as 1750/51");
  const int32_t first = static_cast<int32_t>(ParseInteger(firstText, 1, 9999, "year"));
  int32_t unit = 1;
  for (std::size_t i = 0; i < secondText.size(); ++i) unit *= 10;
  int32_t second = first - first % unit + static_cast<int32_t>(ParseInteger(secondText, 0, 9999, "year"));
  if (second < first) second += unit;
  if (second != first + 1)
    throw TUsageError("'" + Shown(text) + "' is not a dual year: its two years must follow each other");
  return {first, second};
}

std::string DateText(int32_t day, int32_t month, const std::string& year, TEra era) {
  return Format("%d %s %s%s", day, MonthText(month).c_str(), year.c_str(),
                era == TEra::kCreation ? " A.M." : "");
}

// The day and month, and the year too when the two dates' years differ.
std::string ChangeText(const place::TChange& c) {
  const bool sameYear = c.lastOld.year == c.firstNew.year;
  const std::string last =
      sameYear ? Format("%d %s", c.lastOld.day, MonthText(c.lastOld.month).c_str()) : WrittenText(c.lastOld);
  const std::string first = sameYear ? Format("%d %s", c.firstNew.day, MonthText(c.firstNew.month).c_str())
                                     : WrittenText(c.firstNew);
  return last + " was followed by " + first;
}

// A day as the January count of its own calendar has it.
std::string JanuaryText(const TWrittenDate& w) {
  return Format("%d %s %d (%s)", w.day, MonthText(w.month).c_str(), w.januaryYear,
                place::CalendarName(w.calendar));
}

// Why a date that reads as a date names no day there.
[[noreturn]] void NoSuchDay(const TPlace& p, int32_t day, int32_t month, int32_t year, TEra era,
                            const std::string& text) {
  if (const auto gap = place::GapHolding(p, day, month, year, era))
    throw TUsageError(Format("%s did not exist in %s: %s", text.c_str(), p.code, ChangeText(*gap).c_str()));
  // A date that no calendar has: 31 April, or 29 February of a common year.
  const int32_t januaryYear = era == TEra::kCreation ? year - 5508 : year;
  bool someCalendar = false;
  for (const place::TCalendar c : {place::TCalendar::kJulian, place::TCalendar::kGregorian}) {
    const TCalDate back = place::DateOf(c, place::DayOf(c, day, month, januaryYear));
    someCalendar = someCalendar || (back.day == day && back.month == month);
  }
  if (!someCalendar) throw TUsageError(Format("%s is not a date", text.c_str()));
  const place::TYearPeriod& rule = place::YearsOn(p, place::JulianDay(day, month, januaryYear));
  throw TUsageError(Format("%s did not occur in %s, where the year then began on %s", text.c_str(), p.code,
                           place::NewYearName(rule.newYear)));
}

}  // namespace

const TPlace& PlaceOption(const std::string& code) {
  const std::string folded = FoldName(code);
  if (const TPlace* p = place::FindPlace(folded.c_str())) return *p;
  std::string codes;
  for (const TPlace& p : place::Places()) codes += (codes.empty() ? "" : ", ") + std::string(p.code);
  throw TUsageError("unknown place '" + Shown(code) + "'; the places are " + codes);
}

std::string WrittenText(const TWrittenDate& date) {
  return DateText(date.day, date.month, std::to_string(date.year), date.era);
}

DayNumber ParsePlaceDate(const TArgs& args) {
  const auto& p = args.positional;
  if (p.size() != 4) throw TUsageError("expected PLACE DAY MONTH YEAR");
  const TPlace& where = PlaceOption(p[0]);
  const int32_t day = static_cast<int32_t>(ParseInteger(p[1], 1, 31, "day"));
  const int32_t month = ParseMonthWord(p[2]);
  const TYearText year = ParseYearText(p[3]);

  TEra era = TEra::kChristian;
  const bool countsFromCreation = where.Years().front().era == TEra::kCreation;
  if (countsFromCreation && year.year >= kFirstCreationYear) {
    if (year.dual) throw TUsageError("a year from the Creation has no dual form");
    if (year.year > kLastCreationYear)
      throw TUsageError(Format("years from the Creation in %s run to %d; give later years A.D.", where.code,
                               kLastCreationYear));
    era = TEra::kCreation;
  } else if (countsFromCreation && year.year < kFirstRussianYearAD) {
    const TWrittenDate w = place::WrittenDate(where, place::JulianDay(day, month, year.year));
    // A year from the Creation below the first one read would be taken as
    // A.D.: such a day cannot be written there.
    if (w.year < kFirstCreationYear)
      throw TUsageError(Format("%s counted its years from the Creation until %d, and read from the year %lld",
                               where.code, kFirstRussianYearAD - 1,
                               static_cast<long long>(kFirstCreationYear)));
    throw TUsageError(Format("%s counted its years from the Creation until %d: write the year %d as %d A.M.",
                             where.code, kFirstRussianYearAD - 1, year.year, w.year));
  }

  const std::string text = DateText(day, month, p[3], era);
  const place::TDays days = year.dual ? place::DaysOfDual(where, day, month, year.year, year.dual)
                                      : place::DaysOf(where, day, month, year.year, era);
  if (days.count == 0) {
    if (year.dual) {
      for (const int32_t y : {year.year, year.dual}) {
        const place::TDays plain = place::DaysOf(where, day, month, y, era);
        if (plain.count > 0) {
          const TWrittenDate w = place::WrittenDate(where, plain.days[0]);
          throw TUsageError(Format("%s does not agree: %s in %s fell in %d counted from 1 January",
                                   text.c_str(), DateText(day, month, std::to_string(y), era).c_str(),
                                   where.code, w.januaryYear));
        }
      }
    }
    NoSuchDay(where, day, month, year.year, era, text);
  }
  const std::string* occurrence = args.Value("--occurrence");
  const int64_t which = occurrence ? ParseInteger(*occurrence, 1, 2, "occurrence") : 0;
  if (days.count == 1) {
    if (which == 2) throw TUsageError(Format("%s occurred only once in %s", text.c_str(), where.code));
    return days.days[0];
  }
  if (which == 0) {
    throw TUsageError(Format("%s occurred twice in %s: on %s and on %s; choose one with --occurrence 1|2",
                             text.c_str(), where.code,
                             JanuaryText(place::WrittenDate(where, days.days[0])).c_str(),
                             JanuaryText(place::WrittenDate(where, days.days[1])).c_str()));
  }
  return days.days[static_cast<std::size_t>(which - 1)];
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
