#include "cal/places.h"

#include <algorithm>
#include <cstring>

#include "base/arith.h"

namespace vardex::place {

namespace {

// The last Swedish day, written 30 February 1712; the day after it is
// Julian 1 March 1712 again.
constexpr DayNumber kSwedishEnd = JulianDay(1, 3, 1712) - 1;

// Month and day compared as one number.
constexpr int32_t MonthDay(int32_t month, int32_t day) { return month * 100 + day; }

// The Richards algorithm; f is the day count shifted to a year starting
// in March, with the Gregorian century correction when `gregorian`.
TCalDate DateOfJd(int64_t j, bool gregorian) {
  int64_t f = j + 1401;
  if (gregorian) f += (((4 * j + 274277) / 146097) * 3) / 4 - 38;
  const int64_t e = 4 * f + 3;
  const int64_t g = (e % 1461) / 4;  // day of the computational year, from 0
  const int64_t h = 5 * g + 2;
  const int64_t day = (h % 153) / 5 + 1;
  const int64_t month = ((h / 153 + 2) % 12) + 1;
  const int64_t year = e / 1461 - 4716 + (12 + 2 - month) / 12;
  return TCalDate{.day = static_cast<int32_t>(day),
                  .month = static_cast<int32_t>(month),
                  .year = static_cast<int32_t>(year)};
}

}  // namespace

TCalDate JulianDateOf(DayNumber n) { return DateOfJd(static_cast<int64_t>(n) - JDOffset, false); }
TCalDate GregorianDateOf(DayNumber n) { return DateOfJd(static_cast<int64_t>(n) - JDOffset, true); }

DayNumber DayOf(TCalendar calendar, int32_t day, int32_t month, int32_t year) {
  switch (calendar) {
    case TCalendar::kGregorian:
      return GregorianDay(day, month, year);
    case TCalendar::kSwedish:
      if (day == 30 && month == 2 && year == 1712) return kSwedishEnd;
      return JulianDay(day, month, year) - 1;
    case TCalendar::kJulian:
      break;
  }
  return JulianDay(day, month, year);
}

TCalDate DateOf(TCalendar calendar, DayNumber n) {
  switch (calendar) {
    case TCalendar::kGregorian:
      return GregorianDateOf(n);
    case TCalendar::kSwedish:
      if (n == kSwedishEnd) return TCalDate{.day = 30, .month = 2, .year = 1712};
      return JulianDateOf(n + 1);
    case TCalendar::kJulian:
      break;
  }
  return JulianDateOf(n);
}

DayNumber JulianEaster(int32_t year) {
  // The Julian computus: the Paschal full moon from the golden number,
  // then the Sunday after it.
  const int32_t a = FloorMod(year, 4);
  const int32_t b = FloorMod(year, 7);
  const int32_t c = FloorMod(year, 19);
  const int32_t d = (19 * c + 15) % 30;
  const int32_t e = (2 * a + 4 * b - d + 34) % 7;
  const int32_t month = (d + e + 114) / 31;
  const int32_t day = (d + e + 114) % 31 + 1;
  return JulianDay(day, month, year);
}

const TCalendarPeriod& CalendarOn(const TPlace& place, DayNumber n) {
  const auto periods = place.Calendars();
  std::size_t i = 0;
  while (i + 1 < periods.size() && periods[i + 1].first <= n) ++i;
  return periods[i];
}

const TYearPeriod& YearsOn(const TPlace& place, DayNumber n) {
  const auto periods = place.Years();
  std::size_t i = 0;
  while (i + 1 < periods.size() && periods[i + 1].first <= n) ++i;
  return periods[i];
}

int32_t YearAsNumbered(const TYearPeriod& rule, int32_t day, int32_t month, int32_t januaryYear) {
  const int32_t md = MonthDay(month, day);
  int32_t year = januaryYear;
  switch (rule.newYear) {
    case TNewYear::kJanuary:
      break;
    case TNewYear::kMarch:
      if (month < 3) --year;
      break;
    case TNewYear::kLadyDay:
      if (md < MonthDay(3, 25)) --year;
      break;
    case TNewYear::kLadyDayPisa:
      if (md >= MonthDay(3, 25)) ++year;
      break;
    case TNewYear::kEaster: {
      const TCalDate easter = JulianDateOf(JulianEaster(januaryYear));
      if (md < MonthDay(easter.month, easter.day)) --year;
      break;
    }
    case TNewYear::kSeptember:
      if (month >= 9) ++year;
      break;
  }
  return rule.era == TEra::kCreation ? year + kCreationOffset : year;
}

TWrittenDate WrittenDate(const TPlace& place, DayNumber n) {
  const TCalendar calendar = CalendarOn(place, n).calendar;
  const TCalDate date = DateOf(calendar, n);
  const TYearPeriod& rule = YearsOn(place, n);
  return TWrittenDate{.day = date.day,
                      .month = date.month,
                      .year = YearAsNumbered(rule, date.day, date.month, date.year),
                      .era = rule.era,
                      .calendar = calendar,
                      .januaryYear = date.year};
}

TDays DaysOf(const TPlace& place, int32_t day, int32_t month, int32_t year, TEra era) {
  TDays found;
  if (day < 1 || day > 31 || month < 1 || month > 12) return found;
  // The January year lies within one of the year as numbered, whatever
  // the New Year's Day; each candidate is kept when it reads back.
  const int32_t base = era == TEra::kCreation ? year - kCreationOffset : year;
  for (const TCalendar calendar : {TCalendar::kJulian, TCalendar::kGregorian, TCalendar::kSwedish}) {
    for (int32_t januaryYear = base - 1; januaryYear <= base + 1; ++januaryYear) {
      const DayNumber n = DayOf(calendar, day, month, januaryYear);
      const TWrittenDate w = WrittenDate(place, n);
      if (w.calendar != calendar || w.day != day || w.month != month || w.year != year || w.era != era)
        continue;
      const auto end = found.days.begin() + found.count;
      if (std::find(found.days.begin(), end, n) != end || found.count == 2) continue;
      found.days[static_cast<std::size_t>(found.count++)] = n;
    }
  }
  if (found.count == 2 && found.days[1] < found.days[0]) std::swap(found.days[0], found.days[1]);
  return found;
}

std::optional<TChange> ChangeAt(const TPlace& place, std::size_t period) {
  const auto periods = place.Calendars();
  if (period == 0 || period >= periods.size()) return std::nullopt;
  const DayNumber first = periods[period].first;
  return TChange{.lastOld = WrittenDate(place, first - 1), .firstNew = WrittenDate(place, first)};
}

std::optional<TChange> GapHolding(const TPlace& place, int32_t day, int32_t month, int32_t year, TEra era) {
  auto key = [](int32_t y, int32_t m, int32_t d) { return static_cast<int64_t>(y) * 10000 + m * 100 + d; };
  const int64_t asked = key(year, month, day);
  for (std::size_t i = 1; i < place.Calendars().size(); ++i) {
    const std::optional<TChange> change = ChangeAt(place, i);
    const TWrittenDate& a = change->lastOld;
    const TWrittenDate& b = change->firstNew;
    if (a.era != era || b.era != era) continue;
    if (key(a.year, a.month, a.day) < asked && asked < key(b.year, b.month, b.day)) return change;
  }
  return std::nullopt;
}

TDays DaysOfDual(const TPlace& place, int32_t day, int32_t month, int32_t first, int32_t second) {
  TDays found;
  if (second != first + 1 && second != first - 1) return found;
  for (const auto& [numbered, january] : {std::pair{first, second}, std::pair{second, first}}) {
    const TDays days = DaysOf(place, day, month, numbered, TEra::kChristian);
    for (int32_t i = 0; i < days.count; ++i) {
      const DayNumber n = days.days[static_cast<std::size_t>(i)];
      if (WrittenDate(place, n).januaryYear == january && found.count < 2)
        found.days[static_cast<std::size_t>(found.count++)] = n;
    }
  }
  if (found.count == 2 && found.days[1] < found.days[0]) std::swap(found.days[0], found.days[1]);
  return found;
}

const TPlace* FindPlace(const char* code) {
  for (const TPlace& p : Places())
    if (std::strcmp(p.code, code) == 0) return &p;
  return nullptr;
}

const char* CalendarName(TCalendar calendar) {
  switch (calendar) {
    case TCalendar::kGregorian:
      return "Gregorian";
    case TCalendar::kSwedish:
      return "Swedish";
    case TCalendar::kJulian:
      break;
  }
  return "Julian";
}

const char* NewYearName(TNewYear rule) {
  switch (rule) {
    case TNewYear::kMarch:
      return "1 March, after 1 January";
    case TNewYear::kLadyDay:
      return "25 March, after 1 January";
    case TNewYear::kLadyDayPisa:
      return "25 March, before 1 January";
    case TNewYear::kEaster:
      return "Easter Sunday, after 1 January";
    case TNewYear::kSeptember:
      return "1 September, before 1 January";
    case TNewYear::kJanuary:
      break;
  }
  return "1 January";
}

const char* EraName(TEra era) { return era == TEra::kCreation ? "A.M." : "A.D."; }

}  // namespace vardex::place
