#include "cal/chinese.h"

#include <algorithm>
#include <cmath>

#include "astro/astrocalc.h"
#include "astro/cache.h"
#include "base/alert.h"
#include "base/arith.h"
#include "base/format.h"
#include "cal/gregorian.h"

namespace vardex {

namespace chi {

namespace {

// Stem, element, branch and animal by index 1..12 (no stem or element for
// 11 and 12).
struct CycleName {
  const char* stem;
  const char* element;
  const char* branch;
  const char* animal;
};
constexpr std::array<CycleName, 12> kCycleNames = {{
    {"Jia", "Growing wood", "Zi", "Rat"},
    {"Yi", "Cut timber", "Chou", "Ox"},
    {"Bing", "Natural fire", "Yin", "Tiger"},
    {"Ding", "Artifical fire", "Mao", "Hare"},
    {"Wu", "Earth", "Chen", "Dragon"},
    {"Ji", "Earthenware", "Si", "Snake"},
    {"Geng", "Metal", "Wu", "Horse"},
    {"Xin", "Wrought metal", "Wei", "Sheep"},
    {"Ren", "Running water", "Shen", "Monkey"},
    {"Gui", "Still water", "You", "Cock"},
    {nullptr, nullptr, "Xu", "Dog"},
    {nullptr, nullptr, "Hai", "Pig"},
}};

// Solar terms by index; term i begins when the Sun reaches ((i - 3) * 15)
// mod 360 degrees. Even indices are minor terms, odd ones major
// (principal) terms.
struct SolarTerm {
  const char* name;
  const char* english;
};
constexpr std::array<SolarTerm, 24> kSolarTerms = {{
    {"Lichun", "Beginning of Spring"},   // 315
    {"Yushui", "Rain Water"},            // 330
    {"Jingzhe", "Waking of Insects"},    // 345
    {"Chunfen", "Spring Equinox"},       // 0
    {"Qingming", "Pure Brightness"},     // 15
    {"Guyu", "Grain Rain"},              // 30
    {"Lixia", "Beginning of Summer"},    // 45
    {"Xiaoman", "Grain Full"},           // 60
    {"Mangzong", "Grain in Ear"},        // 75
    {"Xiazhi", "Summer Solstice"},       // 90
    {"Xiaoshu", "Slight Heat"},          // 105
    {"Dashu", "Great Heat"},             // 120
    {"Liqiu", "Beginning of Autumn"},    // 135
    {"Chushu", "Limit of Heat"},         // 150
    {"Bailu", "White Dew"},              // 165
    {"Qiufen", "Autumnal Equinox"},      // 180
    {"Hanlu", "Cold Dew"},               // 195
    {"Shuangjiang", "Decent of Frost"},  // 210
    {"Lidong", "Beginning of Winter"},   // 225
    {"Xiaoxue", "Slight Snow"},          // 240
    {"Daxue", "Great Snow"},             // 255
    {"Dongzhi", "Winter Solstice"},      // 270
    {"Xiaohan", "Slight Cold"},          // 285
    {"Dahan", "Great Cold"},             // 300
}};

// Month names by number 1..12, common then leap.
constexpr std::array<const char*, 12> kMonthNames = {
    "month 1", "month 2", "month 3", "month 4",  "month 5",  "month 6",
    "month 7", "month 8", "month 9", "month 10", "month 11", "month 12",
};
constexpr std::array<const char*, 12> kLeapMonthNames = {
    "leap month 1", "leap month 2", "leap month 3", "leap month 4",  "leap month 5",  "leap month 6",
    "leap month 7", "leap month 8", "leap month 9", "leap month 10", "leap month 11", "leap month 12",
};

// Day counts from Julian Days beyond any year the engine computes saturate
// instead of overflowing.
int32_t ToDay(double x) {
  if (!(x >= -1e9)) return -1000000000;
  if (x > 1e9) return 1000000000;
  return static_cast<int32_t>(x);
}

// Years accepted by SetDate and YearStart before their tables are built.
int32_t ClampYear(int64_t Y) { return static_cast<int32_t>(std::clamp<int64_t>(Y, 1, 9999)); }

// Whole lunations between two new moon days a < b.
int32_t Lunations(int32_t a, int32_t b, double lunation) {
  return ToDay(std::floor((b - a) / lunation + 0.5));
}

// Sector of 30 degrees in which the Sun stands at the start of day d; a
// month whose first and following month's first day share a sector holds
// no principal term.
int32_t PrincipalSector(DayNumber d) {
  const TAstroCalc astro;
  return ToDay(std::floor(astro.SunLongitude(DayStart(d)) / (30.0 * kDegToRad)));
}

TCache<TCalChi::CacheElem>& NewYearCache() {
  thread_local TCache<TCalChi::CacheElem> cache(5);
  return cache;
}

}  // namespace

double ZoneOffset(DayNumber d) { return d > 2425612 ? 1.0 / 3.0 : 0.3233795833333334; }

double DayStart(DayNumber d) {
  const TAstroCalc astro;
  return astro.DeltaT(d) + d - 0.5 - ZoneOffset(d);
}

DayNumber ChinaDayOf(double x) {
  const TAstroCalc astro;
  const int32_t t = ToDay(x);
  return ToDay(std::floor(x + ZoneOffset(t) - astro.DeltaT(t) + 0.5));
}

DayNumber NewMoonAfter(DayNumber s) {
  const TAstroCalc astro;
  return ChinaDayOf(astro.NextNewMoon(DayStart(s + 1)));
}

DayNumber NewMoonOnOrBefore(DayNumber s) {
  const TAstroCalc astro;
  return ChinaDayOf(astro.PrevNewMoon(DayStart(s + 1)));
}

bool HasNoPrincipalTerm(DayNumber d) { return PrincipalSector(d) == PrincipalSector(NewMoonAfter(d)); }

DayNumber SolsticeDay(int32_t g) {
  const TAstroCalc astro;
  return ChinaDayOf(astro.DecemberSolstice(g));
}

DayNumber NewYearDay(int32_t g) {
  const int32_t b = SolsticeDay(g - 1);
  const int32_t c = SolsticeDay(g);
  const DayNumber d = NewMoonAfter(b);
  const int32_t m1 = NewMoonAfter(d);
  const int32_t e = NewMoonOnOrBefore(c);
  // A thirteen-month solar year whose leap month comes before New Year
  // moves New Year one month on.
  if (Lunations(d, e, 29.530588853) == 12 && (HasNoPrincipalTerm(d) || HasNoPrincipalTerm(m1))) {
    return NewMoonAfter(m1);
  }
  return m1;
}

MonthTable BuildMonthTable(int32_t Y) {
  MonthTable table;
  const auto write = [&table](DayNumber start, int32_t number, bool leap) {
    if (table.size < static_cast<int32_t>(table.entries.size())) {
      table.entries[static_cast<std::size_t>(table.size++)] = {start, number, static_cast<uint8_t>(leap)};
    }
  };
  const int32_t g = Y - kYearOffset;
  // Solstices ending the previous, this and the next solar year.
  const int32_t b = SolsticeDay(g - 1);
  const int32_t c = SolsticeDay(g);
  const DayNumber d = SolsticeDay(g + 1);
  int32_t e = NewMoonAfter(b);
  const int32_t f = NewMoonOnOrBefore(c);
  const int32_t h1 = NewMoonAfter(c);
  const int32_t h2 = NewMoonOnOrBefore(d);
  const int32_t L = Lunations(e, f, 29.5306);
  const int32_t M = Lunations(h1, h2, 29.5306);
  int32_t number = 0;

  if (L != 12) {
    // No leap month before New Year; one may come after the next solstice
    // when the next solar year has thirteen months.
    bool found = M != 12;
    while (number < 13 && table.size < static_cast<int32_t>(table.entries.size())) {
      e = NewMoonAfter(e);
      if (!found && e > c && HasNoPrincipalTerm(e)) {
        write(e, number, true);
        found = true;
      } else {
        write(e, ++number, false);
      }
    }
    return table;
  }

  // A thirteen-month solar year: count the months after the solstice up
  // to New Year, passing over a leap month among them.
  int32_t counter = 11;
  bool leapSeen = false;
  while (counter < 13) {
    const bool noTerm = HasNoPrincipalTerm(e);
    if (!noTerm || leapSeen) ++counter;
    if (counter < 13) e = NewMoonAfter(e);
    if (noTerm) leapSeen = true;
  }
  bool leapWritten = leapSeen;
  while (number < 13 && table.size < static_cast<int32_t>(table.entries.size())) {
    if (!leapWritten && HasNoPrincipalTerm(e)) {
      write(e, number, true);
      leapWritten = true;
    } else {
      write(e, ++number, false);
    }
    if (number < 13) e = NewMoonAfter(e);
  }
  return table;
}

int32_t SolarTermOnDay(DayNumber d) {
  const TAstroCalc astro;
  const double lambda = astro.SunLongitude(DayStart(d + 1));
  return static_cast<int32_t>(FloorMod<int64_t>(ToDay(std::floor(lambda / (15.0 * kDegToRad))) + 3, 24));
}

int32_t CycleOf(int32_t Y) {
  const int64_t y = static_cast<int64_t>(Y) - 1;
  return static_cast<int32_t>(FloorDiv<int64_t>(y, 60) + 1);
}
int32_t StemOf(int32_t Y) { return static_cast<int32_t>(FloorMod<int64_t>(int64_t{Y} - 1, 10) + 1); }
int32_t BranchOf(int32_t Y) { return static_cast<int32_t>(FloorMod<int64_t>(int64_t{Y} - 1, 12) + 1); }

int32_t YearOfCycle(int32_t cycle, int32_t stem, int32_t branch) {
  if (stem < 1 || stem > 10 || branch < 1 || branch > 12 || (stem - branch) % 2 != 0) return 0;
  // The year of the cycle, 1..60, with that stem and branch.
  int32_t p = stem;
  while ((p - 1) % 12 + 1 != branch) p += 10;
  const int64_t Y = (static_cast<int64_t>(cycle) - 1) * 60 + p;
  if (Y < INT32_MIN || Y > INT32_MAX) return 0;
  return static_cast<int32_t>(Y);
}

const char* StemName(int32_t i) {
  return i >= 1 && i <= 10 ? kCycleNames[static_cast<std::size_t>(i - 1)].stem : nullptr;
}
const char* ElementName(int32_t i) {
  return i >= 1 && i <= 10 ? kCycleNames[static_cast<std::size_t>(i - 1)].element : nullptr;
}
const char* BranchName(int32_t i) {
  return i >= 1 && i <= 12 ? kCycleNames[static_cast<std::size_t>(i - 1)].branch : nullptr;
}
const char* AnimalName(int32_t i) {
  return i >= 1 && i <= 12 ? kCycleNames[static_cast<std::size_t>(i - 1)].animal : nullptr;
}
const char* SolarTermName(int32_t i) {
  return i >= 0 && i <= 23 ? kSolarTerms[static_cast<std::size_t>(i)].name : nullptr;
}
const char* SolarTermEnglish(int32_t i) {
  return i >= 0 && i <= 23 ? kSolarTerms[static_cast<std::size_t>(i)].english : nullptr;
}
const char* SolarTermKind(int32_t i) {
  if (i < 0 || i > 23) return nullptr;
  return i % 2 == 0 ? "jieqi" : "zhongqi";
}
const char* SolarTermKindEnglish(int32_t i) {
  if (i < 0 || i > 23) return nullptr;
  return i % 2 == 0 ? "solar minor term" : "solar major term";
}

const char* MonthNameOf(int32_t number, bool leap) {
  if (number < 1 || number > 12) return nullptr;
  return (leap ? kLeapMonthNames : kMonthNames)[static_cast<std::size_t>(number - 1)];
}

}  // namespace chi

namespace {
const char* LeapWord(uint8_t leap) { return leap ? "leap " : ""; }
}  // namespace

void TCalChi::BuildTable(int32_t Y) {
  if (Y == tableYear_ && table_.size > 0) return;
  table_ = chi::BuildMonthTable(Y);
  tableYear_ = Y;
  year = Y;
}

void TCalChi::SetDate(int32_t d, int32_t position, int32_t Y, int32_t, int32_t, int32_t) {
  BuildTable(chi::ClampYear(Y));
  const int32_t i = std::clamp(position, 1, table_.size) - 1;
  const MonthEntry& entry = table_.entries[static_cast<std::size_t>(i)];
  month = entry.number;
  leap = entry.leap;
  day = d;
  bc = 0;
  // The day is not checked against the month; the day number wraps in 32
  // bits like every other.
  dayNumber = static_cast<DayNumber>(static_cast<int64_t>(entry.start) + d - 1 + JDOffset);
}

bool TCalChi::SetDayNumber(DayNumber n) {
  dayNumber = n;
  if (!IsDefined()) return false;
  const DayNumber jd = n - JDOffset;
  int32_t Y = TCalGreg(n).year + chi::kYearOffset;
  while (Y > 1 && n < YearStart(Y, 0)) --Y;
  BuildTable(Y);
  int32_t i = 0;
  while (i + 1 < table_.size && table_.entries[static_cast<std::size_t>(i + 1)].start <= jd) ++i;
  const MonthEntry& entry = table_.entries[static_cast<std::size_t>(i)];
  if (entry.number == 13 || jd < entry.start) {
    Alert("Chinese month not found in Set()");
    return false;
  }
  month = entry.number;
  leap = entry.leap;
  day = jd - entry.start + 1;
  bc = 0;
  return true;
}

int32_t TCalChi::MonthInYear() const {
  for (int32_t i = std::max(month - 1, 0); i < table_.size; ++i) {
    const MonthEntry& entry = table_.entries[static_cast<std::size_t>(i)];
    if (entry.number == 13) break;
    if (entry.number == month && entry.leap == leap) return i + 1;
  }
  throw TXError("Chinese month not found in indexof()");
}

int32_t TCalChi::DaysInMonth(int32_t position, int32_t, int32_t, int32_t) {
  if (position < 0 || position + 1 >= table_.size) return 0;
  const auto i = static_cast<std::size_t>(position);
  return table_.entries[i + 1].start - table_.entries[i].start;
}

DayNumber TCalChi::YearStart(int32_t Y, int32_t) const {
  const int32_t g = chi::ClampYear(Y) - chi::kYearOffset;
  auto& cache = chi::NewYearCache();
  if (const CacheElem* hit = cache.Find(g)) return hit->newYear + JDOffset;
  const DayNumber newYear = chi::NewYearDay(g);
  cache.Insert({g, newYear});
  return newYear + JDOffset;
}

bool TCalChi::IsDefined() const {
  const int64_t jd = static_cast<int64_t>(dayNumber) - JDOffset;
  return jd >= chi::kFirstJD && jd <= chi::kLastJD;
}

const char* TCalChi::MonthName(int32_t position, int32_t) const {
  if (position < 1 || position > table_.size) return nullptr;
  const MonthEntry& entry = table_.entries[static_cast<std::size_t>(position - 1)];
  return chi::MonthNameOf(entry.number, entry.leap != 0);
}

std::string TCalChi::YearText() const { return Format("%d", year); }

std::string TCalChi::ShortText() const { return Format("%2.2d/%s%d/%d", day, LeapWord(leap), month, year); }

std::string TCalChi::DayMonthText() const {
  return Format("%d%s %smonth %d", day, OrdinalSuffix(day), LeapWord(leap), month);
}

std::string TCalChi::LongText() const {
  const int64_t jd = static_cast<int64_t>(dayNumber) - JDOffset;
  if (jd < chi::kFirstJD) return "A different Chinese calendar was in use before 1645 A.D.";
  if (jd > chi::kLastJD) return "Chinese calendar calculations uncertain at this date";
  std::string term;
  const int32_t i = SolarTermText(term);
  return Format("The %d%s day of %smonth %d of year %s in %s (%s %s)", day, OrdinalSuffix(day),
                LeapWord(leap), month, CycleYearText(year).c_str(), term.c_str(),
                chi::SolarTermKindEnglish(i), chi::SolarTermEnglish(i));
}

std::string TCalChi::YearDescription() const {
  const bool anyLeap = LeapMonth() != 0;
  const int64_t days =
      static_cast<int64_t>(YearStart(year + (year < INT32_MAX ? 1 : 0), 0)) - YearStart(year, 0);
  return Format("The %s year %s (%d) of %d days", anyLeap ? "leap" : "common", CycleYearText(year).c_str(),
                year, static_cast<int32_t>(days));
}

std::string TCalChi::AlmanacRow() const {
  return Format("\t%.3s\t%d\t%s", WeekdayName(DayOfWeek(), 0), day, chi::MonthNameOf(month, leap != 0));
}

std::string TCalChi::CycleYearText(int32_t Y) {
  const int32_t stem = chi::StemOf(Y);
  const int32_t branch = chi::BranchOf(Y);
  return Format("%s-%s (%s-%s)", chi::StemName(stem), chi::BranchName(branch), chi::ElementName(stem),
                chi::AnimalName(branch));
}

int32_t TCalChi::SolarTermText(std::string& out) const {
  const int64_t jd = static_cast<int64_t>(dayNumber) - JDOffset;
  const int32_t i = chi::SolarTermOnDay(static_cast<int32_t>(std::clamp<int64_t>(jd, -100000000, 100000000)));
  out = Format("%s %s", chi::SolarTermKind(i), chi::SolarTermName(i));
  return i;
}

int32_t TCalChi::PositionOf(int32_t Y, int32_t number, bool leapMonth) {
  BuildTable(chi::ClampYear(Y));
  if (tableYear_ != Y) return 0;
  for (int32_t i = 0; i < table_.size; ++i) {
    const MonthEntry& entry = table_.entries[static_cast<std::size_t>(i)];
    if (entry.number == 13) break;
    if (entry.number == number && (entry.leap != 0) == leapMonth) return i + 1;
  }
  return 0;
}

int32_t TCalChi::LeapMonth() const {
  for (int32_t i = 0; i < table_.size; ++i) {
    const MonthEntry& entry = table_.entries[static_cast<std::size_t>(i)];
    if (entry.leap) return entry.number;
  }
  return 0;
}

}  // namespace vardex
