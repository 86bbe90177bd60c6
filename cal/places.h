// The reckoning in force in a place: which calendar counted its days, on
// which day its year began and from which era its years were numbered, each
// as it changed over time. The profiles are data (cal/placedata.cpp); the
// functions here read a day as it was written there and back.
//
// Exact for the days of A.D. 1 through A.D. 9999; the callers refuse others.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "cal/calbase.h"

namespace vardex::place {

// The calendar that counts the days and months.
enum class TCalendar : uint8_t {
  kJulian,
  kGregorian,
  // Sweden's of 1700-1712: the Julian dates one day on, 29 February 1700
  // having been left out, with a 30 February to end it.
  kSwedish,
};

// The day on which the year's number goes up.
enum class TNewYear : uint8_t {
  kJanuary,      // 1 January
  kMarch,        // 1 March, after 1 January (Venice, Russia's old year)
  kLadyDay,      // 25 March, after 1 January: England, Florence
  kLadyDayPisa,  // 25 March, before 1 January: the number runs ahead
  kEaster,       // Easter Sunday (Julian), after 1 January
  kSeptember,    // 1 September, before 1 January (the Byzantine year)
};

// The count of the years.
enum class TEra : uint8_t {
  kChristian,  // A.D.
  kCreation,   // Anno Mundi, from 1 September 5509 B.C.
};

// Years of the Creation era before the year A.D. that begins in the same
// January: 1 September 5509 B.C. began A.M. 1.
inline constexpr int32_t kCreationOffset = 5508;

// A period of a profile: from its first day until the next period's.
inline constexpr DayNumber kAlways = std::numeric_limits<DayNumber>::min();

struct TCalendarPeriod {
  DayNumber first;
  TCalendar calendar;
};

struct TYearPeriod {
  DayNumber first;
  TNewYear newYear;
  TEra era;
};

// One place's profile: its periods in order, the first from kAlways.
struct TPlace {
  const char* code;
  const char* name;
  std::array<TCalendarPeriod, 4> calendarPeriods;
  int32_t calendarCount;
  std::array<TYearPeriod, 3> yearPeriods;
  int32_t yearCount;
  const char* source;

  constexpr std::span<const TCalendarPeriod> Calendars() const {
    return std::span(calendarPeriods).first(static_cast<std::size_t>(calendarCount));
  }
  constexpr std::span<const TYearPeriod> Years() const {
    return std::span(yearPeriods).first(static_cast<std::size_t>(yearCount));
  }
};

// A day as written in a place.
struct TWrittenDate {
  int32_t day;
  int32_t month;
  int32_t year;  // as numbered there, in `era`
  TEra era;
  TCalendar calendar;
  int32_t januaryYear;  // the year A.D. counted from 1 January
};

// The days a written date names: none, one, or two where the year's
// number repeated (France at Easter).
struct TDays {
  std::array<DayNumber, 2> days{};
  int32_t count = 0;
};

// Every place, in the order listed.
std::span<const TPlace> Places();
// Null when no place has that code.
const TPlace* FindPlace(const char* code);

// The days of a calendar date, and back; years are astronomical (0 is
// 1 B.C.). Plain arithmetic, exact for years -4700 to 100000.
constexpr DayNumber JulianDay(int32_t day, int32_t month, int32_t year) {
  // Count from March, so that the leap day ends the computational year.
  const int32_t a = (14 - month) / 12;
  const int32_t y = year + 4800 - a;
  const int32_t m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083 + JDOffset;
}
constexpr DayNumber GregorianDay(int32_t day, int32_t month, int32_t year) {
  const int32_t a = (14 - month) / 12;
  const int32_t y = year + 4800 - a;
  const int32_t m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045 + JDOffset;
}
// The calendar date of a day: day, month, astronomical year.
TCalDate JulianDateOf(DayNumber n);
TCalDate GregorianDateOf(DayNumber n);

// The day of a date in one of the calendars; 30 February 1712 is Swedish.
DayNumber DayOf(TCalendar calendar, int32_t day, int32_t month, int32_t year);
TCalDate DateOf(TCalendar calendar, DayNumber n);

// Easter Sunday of a Julian year, as a day.
DayNumber JulianEaster(int32_t year);

// The periods in force on a day.
const TCalendarPeriod& CalendarOn(const TPlace& place, DayNumber n);
const TYearPeriod& YearsOn(const TPlace& place, DayNumber n);

// A January year numbered under a New Year rule and era, and the day of
// the date within it.
int32_t YearAsNumbered(const TYearPeriod& rule, int32_t day, int32_t month, int32_t januaryYear);

TWrittenDate WrittenDate(const TPlace& place, DayNumber n);
TDays DaysOf(const TPlace& place, int32_t day, int32_t month, int32_t year, TEra era);

// A change of calendar: the last day of the old one and the first of the
// new, as written there.
struct TChange {
  TWrittenDate lastOld;
  TWrittenDate firstNew;
};
std::optional<TChange> ChangeAt(const TPlace& place, std::size_t period);
// The change whose skipped dates hold the written date, if any.
std::optional<TChange> GapHolding(const TPlace& place, int32_t day, int32_t month, int32_t year, TEra era);

// A dual year "1750/51": the year as numbered there and the January year,
// in either order, consecutive. Days of the written date whose two years
// are those.
TDays DaysOfDual(const TPlace& place, int32_t day, int32_t month, int32_t first, int32_t second);

const char* CalendarName(TCalendar calendar);
// "1 January", "25 March, after 1 January", ...
const char* NewYearName(TNewYear rule);
const char* EraName(TEra era);  // "A.D.", "A.M."

}  // namespace vardex::place
