#include "cal/japanese.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "base/text.h"
#include "cal/gregorian.h"

namespace vardex {

namespace jap {

namespace {

// Columns: names, Gregorian year of era year 1, first era year held, and
// the first day held (month, day, day number). Meiji is held from 1 January
// of its year 6, when the Gregorian calendar began; see the header for the
// sources of the first days.
constexpr std::array<Era, kEraCount> kEras = {{
    {"Meiji", "Meiji", "明治", 1868, 6, 1, 1, kFirstDay},
    {"Taishō", "Taisho", "大正", 1912, 1, 7, 30, 5081191},
    {"Shōwa", "Showa", "昭和", 1926, 1, 12, 25, 5086452},
    {"Heisei", "Heisei", "平成", 1989, 1, 1, 8, 5109112},
    {"Reiwa", "Reiwa", "令和", 2019, 1, 5, 1, 5120182},
}};

// Lower-case ASCII forms that FindEra compares with, and the initials.
constexpr std::array<std::string_view, kEraCount> kFolded = {"meiji", "taisho", "showa", "heisei", "reiwa"};
constexpr std::string_view kInitials = "mtshr";

// Why a date is not in an era: its year before the first held, a day of
// the first year before the era began, a day of the last year after it
// ended, a year after the last.
struct EraProblems {
  const char* beforeFirstYear;
  const char* beforeFirstDay;
  const char* afterLastDay;
  const char* afterLastYear;
};
constexpr std::array<EraProblems, kEraCount> kProblems = {{
    {"Japanese dates begin on 1 January of Meiji 6 (1873), when Japan took the Gregorian calendar",
     "Japanese dates begin on 1 January of Meiji 6 (1873), when Japan took the Gregorian calendar",
     "Meiji 45 ended on 29 July 1912; Taishō began the next day", "Meiji ended in its 45th year (1912)"},
    {"Taishō years count from 1", "Taishō began on 30 July 1912", "Taishō 15 ended on 24 December 1926",
     "Taishō ended in its 15th year (1926)"},
    {"Shōwa years count from 1", "Shōwa began on 25 December 1926", "Shōwa 64 ended on 7 January 1989",
     "Shōwa ended in its 64th year (1989)"},
    {"Heisei years count from 1", "Heisei began on 8 January 1989", "Heisei 31 ended on 30 April 2019",
     "Heisei ended in its 31st year (2019)"},
    {"Reiwa years count from 1", "Reiwa began on 1 May 2019", nullptr,
     "Japanese dates end on 31 December 9999, in Reiwa 7981"},
}};

constexpr std::array<const char*, 12> kMonthTooShort = {
    "January has 31 days",   "February has 28 days in a common year",
    "March has 31 days",     "April has 30 days",
    "May has 31 days",       "June has 30 days",
    "July has 31 days",      "August has 31 days",
    "September has 30 days", "October has 31 days",
    "November has 30 days",  "December has 31 days",
};

bool IsGregorianLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int32_t GregorianMonthLength(int32_t month, int64_t y) {
  return greg::MonthLength(month) + (month == 2 && IsGregorianLeap(y) ? 1 : 0);
}

// Last day held in an era.
DayNumber EraLastDay(int32_t era) { return era + 1 < kEraCount ? kEras[era + 1].firstDay - 1 : kLastDay; }

// The era fields of a Gregorian date in a known era.
TJapaneseDate FromGregorian(int32_t day, int32_t month, int32_t gregorianYear, int32_t era) {
  return {day, month, gregorianYear - kEras[era].firstGregorianYear + 1, era};
}

// Gregorian fields of a day of the range.
TCalGreg GregorianOf(DayNumber n) {
  TCalGreg g;
  g.dayNumber = n;
  DayToDate(g, greg::kParams, false);
  return g;
}

// Skips one blank (space, tab, ideographic space) at the front or back;
// false when there is none.
bool DropBlankFront(std::string_view& s) {
  if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
    s.remove_prefix(1);
    return true;
  }
  if (s.starts_with("\u3000")) {
    s.remove_prefix(3);
    return true;
  }
  return false;
}
bool DropBlankBack(std::string_view& s) {
  if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
    s.remove_suffix(1);
    return true;
  }
  if (s.ends_with("\u3000")) {
    s.remove_suffix(3);
    return true;
  }
  return false;
}

}  // namespace

const Era& EraAt(int32_t era) {
  return kEras[static_cast<std::size_t>(era >= 0 && era < kEraCount ? era : kReiwa)];
}

const char* EraName(int32_t era) { return era >= 0 && era < kEraCount ? kEras[era].name : nullptr; }
const char* EraAsciiName(int32_t era) { return era >= 0 && era < kEraCount ? kEras[era].ascii : nullptr; }
const char* EraKanji(int32_t era) { return era >= 0 && era < kEraCount ? kEras[era].kanji : nullptr; }

std::optional<int32_t> FindEra(std::string_view name) {
  while (DropBlankFront(name)) {
  }
  while (DropBlankBack(name)) {
  }
  for (int32_t e = 0; e < kEraCount; ++e) {
    if (name == kEras[e].kanji) return e;
  }
  if (name.size() == 1) {
    const std::size_t i = kInitials.find(AsciiLower(name[0]));
    if (i != std::string_view::npos) return static_cast<int32_t>(i);
    return std::nullopt;
  }
  // Folded into a buffer as long as the longest name: ō, Ō, ô, Ô and a
  // combining macron or circumflex after o read as plain o.
  std::array<char, 6> folded{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<unsigned char>(name[i]);
    const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    char c;
    if (b < 0x80) {
      c = AsciiLower(static_cast<char>(b));
    } else if ((b == 0xC5 && (next == 0x8C || next == 0x8D)) ||
               (b == 0xC3 && (next == 0x94 || next == 0xB4))) {
      c = 'o';
      ++i;
    } else if (b == 0xCC && (next == 0x84 || next == 0x82) && k > 0 && folded[k - 1] == 'o') {
      ++i;
      continue;
    } else {
      return std::nullopt;
    }
    if (k == folded.size()) return std::nullopt;
    folded[k++] = c;
  }
  const std::string_view f(folded.data(), k);
  for (int32_t e = 0; e < kEraCount; ++e) {
    if (f == kFolded[static_cast<std::size_t>(e)]) return e;
  }
  return std::nullopt;
}

int32_t FirstEraYear(int32_t era) { return era >= 0 && era < kEraCount ? kEras[era].firstEraYear : 0; }

int32_t LastEraYear(int32_t era) {
  if (era < 0 || era >= kEraCount) return 0;
  const int32_t lastGregorianYear =
      era + 1 < kEraCount ? kEras[era + 1].firstGregorianYear : kLastGregorianYear;
  return lastGregorianYear - kEras[era].firstGregorianYear + 1;
}

int64_t GregorianYear(int32_t eraYear, int32_t era) {
  return int64_t{eraYear} + EraAt(era).firstGregorianYear - 1;
}

int32_t EraOfDay(DayNumber n) {
  int32_t e = kReiwa;
  while (e > kMeiji && n < kEras[e].firstDay) --e;
  return e;
}

const char* DateProblem(int32_t day, int32_t month, int32_t eraYear, int32_t era) {
  if (era < 0 || era >= kEraCount) return "The era must be 0 to 4: Meiji, Taishō, Shōwa, Heisei or Reiwa";
  const Era& e = kEras[era];
  const EraProblems& p = kProblems[era];
  if (eraYear < e.firstEraYear) return p.beforeFirstYear;
  if (eraYear > LastEraYear(era)) return p.afterLastYear;
  if (month < 1 || month > 12) return "The month must be 1 to 12";
  if (day < 1) return "The day of the month counts from 1";
  const int64_t y = GregorianYear(eraYear, era);
  if (day > GregorianMonthLength(month, y)) {
    return month == 2 && IsGregorianLeap(y) ? "February has 29 days in a leap year"
                                            : kMonthTooShort[static_cast<std::size_t>(month - 1)];
  }
  const int32_t md = month * 100 + day;
  if (eraYear == e.firstEraYear && md < e.firstMonth * 100 + e.firstDayOfMonth) return p.beforeFirstDay;
  if (era + 1 < kEraCount && eraYear == LastEraYear(era)) {
    const Era& next = kEras[era + 1];
    if (md >= next.firstMonth * 100 + next.firstDayOfMonth) return p.afterLastDay;
  }
  return nullptr;
}

std::optional<TJapaneseDate> DateOfDay(DayNumber n) {
  if (n < kFirstDay || n > kLastDay) return std::nullopt;
  const TCalGreg g = GregorianOf(n);
  return FromGregorian(g.day, g.month, g.year, EraOfDay(n));
}

std::optional<DayNumber> DayOfDate(const TJapaneseDate& d) {
  if (DateProblem(d.day, d.month, d.eraYear, d.era)) return std::nullopt;
  TCalGreg g;
  g.SetDate(d.day, d.month, static_cast<int32_t>(GregorianYear(d.eraYear, d.era)), 0, 0, 0);
  return g.dayNumber;
}

}  // namespace jap

void TCalJap::SetDate(int32_t d, int32_t m, int32_t eraYear, int32_t e, int32_t, int32_t) {
  day = d;
  month = m;
  year = eraYear;
  era = std::clamp(e, jap::kMeiji, jap::kReiwa);
  bc = 0;
  Recompute();
  if (e != era) problem_ = jap::DateProblem(d, m, eraYear, e);
}

bool TCalJap::SetDayNumber(DayNumber n) {
  dayNumber = n;
  problem_ = nullptr;
  if (n < jap::kFirstDay || n > jap::kLastDay) return false;
  DayToDate(*this, greg::kParams, false);
  era = jap::EraOfDay(n);
  year = year - jap::kEras[era].firstGregorianYear + 1;
  eraText = jap::kEras[era].ascii;
  return true;
}

int32_t TCalJap::DaysInMonth(int32_t m, int32_t eraYear, int32_t, int32_t) {
  return jap::GregorianMonthLength(m, jap::GregorianYear(eraYear, era));
}

DayNumber TCalJap::YearStart(int32_t eraYear, int32_t) const {
  const jap::Era& e = jap::EraAt(era);
  if (eraYear == e.firstEraYear) return e.firstDay;
  TCalGreg g;
  g.SetDate(1, 1, static_cast<int32_t>(std::clamp<int64_t>(jap::GregorianYear(eraYear, era), 1, 9999)), 0, 0,
            0);
  return g.dayNumber;
}

bool TCalJap::IsDefined() const {
  return !problem_ && dayNumber >= jap::kFirstDay && dayNumber <= jap::kLastDay;
}

bool TCalJap::IsLeapYear(int32_t eraYear, int32_t) const {
  return jap::IsGregorianLeap(jap::GregorianYear(eraYear, era));
}

const char* TCalJap::MonthName(int32_t m, int32_t) const { return greg::MonthName(m); }

std::string TCalJap::DayMonthText() const {
  return Format("%d%s %s", day, OrdinalSuffix(day), MonthName(month, year));
}

std::string TCalJap::LongText() const {
  if (problem_) return problem_;
  if (dayNumber < jap::kFirstDay) return "Japanese dates before 1st January 1873 (Meiji 6) are not defined";
  if (dayNumber > jap::kLastDay)
    return "Japanese dates after 31st December 9999 (Reiwa 7981) are not defined";
  return Format("The %d%s day of %s in the %d%s year of %s (%lld)", day, OrdinalSuffix(day),
                MonthName(month, year), year, OrdinalSuffix(year), jap::EraName(era),
                static_cast<long long>(jap::GregorianYear(year, era)));
}

std::string TCalJap::YearDescription() const {
  if (!IsDefined()) return {};
  const int64_t y = jap::GregorianYear(year, era);
  const bool leap = jap::IsGregorianLeap(y);
  TCalGreg g;
  g.SetDate(1, 1, static_cast<int32_t>(y), 0, 0, 0);
  const DayNumber january1 = g.dayNumber;
  const DayNumber december31 = january1 + (leap ? 365 : 364);
  // The part of the Gregorian year in this era.
  const DayNumber from = std::max(january1, jap::kEras[era].firstDay);
  const DayNumber to = std::min(december31, jap::EraLastDay(era));
  const int32_t days = to - from + 1;
  const char* kind = leap ? "leap" : "common";
  if (from == january1 && to == december31) {
    return Format("%s %04d - %lld, a %s year with %d days", jap::EraName(era), year,
                  static_cast<long long>(y), kind, days);
  }
  const bool begins = from > january1;
  const TCalGreg edge = jap::GregorianOf(begins ? from : to);
  return Format("%s %04d - %d days of %lld, a %s year, %s %d%s %s", jap::EraName(era), year, days,
                static_cast<long long>(y), kind, begins ? "from" : "to", edge.day, OrdinalSuffix(edge.day),
                greg::MonthName(edge.month));
}

void TCalJap::Recompute() {
  era = std::clamp(era, jap::kMeiji, jap::kReiwa);
  eraText = jap::kEras[era].ascii;
  problem_ = jap::DateProblem(day, month, year, era);
  // Dates no era holds still get the day the Gregorian arithmetic gives,
  // their year kept within the Gregorian engine's.
  TCalGreg g;
  g.SetDate(day, month, static_cast<int32_t>(std::clamp<int64_t>(jap::GregorianYear(year, era), 1, 9999)), 0,
            0, 0);
  dayNumber = g.dayNumber;
}

}  // namespace vardex
