// The day number, the engine interface every calendar implements, and the
// generic arithmetic conversion that eight of the engines share.
#pragma once

#include <cstdint>
#include <string>

#include "cal/columns.h"

namespace vardex {

// Continuous count of civil days; day number 1 is 1 January 12000 B.C.
// (proleptic Julian).
using DayNumber = int32_t;

// Day number = Julian Day number + JDOffset.
inline constexpr int32_t JDOffset = 2661577;

// Weekday of a day number, 1 Sunday .. 7 Saturday.
constexpr int32_t WeekdayOf(DayNumber n) {
  // Widened so that the largest day numbers do not overflow.
  return static_cast<int32_t>(1 + (static_cast<int64_t>(n) + 6) % 7);
}

// Constants of one arithmetic calendar for DayToDate/DateToDay.
struct CalParams {
  int16_t y;  // year offset of the computational era
  int32_t j;  // day offset added to the day number
  int16_t m;  // month that begins the computational year
  int16_t n;  // months in the year, an intercalary period counted
  int16_t r;  // years per leap cycle
  int16_t p;  // days per leap cycle
  int16_t q;  // cycle offset, date to day number
  int16_t v;  // cycle offset, day number to date
  int16_t u;  // month scale divisor
  int16_t s;  // days per month unit
  int16_t t;  // month offset, date to day number
  int16_t w;  // month offset, day number to date
  // The century correction; left out (0) where the calendar has none.
  int16_t centA = 0;  // date to day number
  int32_t centB = 0;  // day number to date
  int16_t centC = 0;  // constant
};

// A date as most reckonings give it: day and month from 1, the year of the
// reckoning's era, bc 1 for a year before it where the reckoning has one.
// Reckonings whose fields mean something else have a record of their own.
struct TCalDate {
  int32_t day;
  int32_t month;
  int32_t year;
  int32_t bc = 0;
};

// Weekday names [weekday 0..7][language 0..4]; row 0 names the languages.
// Null outside the table.
const char* WeekdayNameOf(int32_t weekday, int32_t language);

// "st", "nd", "rd" or "th".
const char* OrdinalSuffixOf(int32_t n);

class TCalBase {
 public:
  int32_t day = 0;
  int32_t month = 0;
  int32_t year = 0;
  DayNumber dayNumber = 0;
  uint8_t bc = 0;
  const char* eraText;

  explicit TCalBase(const char* era) : eraText(era) {}
  TCalBase(const TCalBase&) = default;
  TCalBase& operator=(const TCalBase&) = default;

  // The virtual operations, in slot order.
  virtual ~TCalBase() = default;
  virtual void SetDate(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6) = 0;
  virtual bool SetDayNumber(DayNumber n) = 0;
  virtual int32_t FirstYear() const { return 1; }
  virtual int32_t LastYear() const { return 9999; }
  virtual int32_t MonthInYear() const { return month; }
  virtual int32_t DayOfWeek() const { return WeekdayOf(dayNumber); }
  virtual int32_t DaysInMonth(int32_t month, int32_t year, int32_t style, int32_t bc);
  virtual DayNumber YearStart(int32_t year, int32_t bc) const;
  virtual bool IsDefined() const { return true; }
  virtual bool IsLeapYear(int32_t year, int32_t bc) const;
  virtual bool IsJulianDay(DayNumber n) const;
  virtual bool IsJulianDate(int32_t day, int32_t month, int32_t year, int32_t bc) const;
  virtual const char* WeekdayName(int32_t weekday, int32_t language) const;
  virtual const char* MonthName(int32_t month, int32_t year) const;
  virtual const char* Name() const = 0;
  virtual std::string YearText() const;
  virtual std::string ShortText() const;
  virtual std::string DayMonthText() const;
  virtual std::string LongText() const = 0;
  virtual std::string YearDescription() const;
  virtual const TColumn* AlmanacLayout() const;
  virtual std::string AlmanacRow() const;
  virtual void Recompute() {}
  virtual const char* OrdinalSuffix(int32_t n) const;

  // The typed form of SetDate for the reckonings a TCalDate describes. The
  // style slot says January (1), the year as a Julian engine holds it; the
  // other reckonings ignore that slot.
  void Set(const TCalDate& d) { SetDate(d.day, d.month, d.year, 1, 0, d.bc); }

  void NextDay();

 protected:
  // "B.C." before the era, else the engine's own era text.
  const char* EraOrBC() const;
};

// The arithmetic runs in 64 bits so that no input can overflow; the
// quotients the algorithm keeps in 16 bits are truncated exactly where it
// says, and those truncations are what bound each engine's exact range.
// Fields of the engine from its dayNumber. Exact inside the range each
// engine documents; outside it the results are unspecified but defined.
// Inlined so that an engine's constant parameters turn the divisions into
// multiplications.
[[gnu::always_inline]] inline void DayToDate(TCalBase& cal, const CalParams& p, bool saka) {
  const int64_t N = cal.dayNumber;
  int64_t f = N + p.j;
  if (p.centB != 0) {
    const int16_t k = static_cast<int16_t>((4 * N + p.centB) / 146097);
    f = f + (3 * k) / 4 + p.centC;
  }
  const int64_t e = p.r * f + p.v;
  const int16_t Y0 = static_cast<int16_t>(e / p.p);
  const int64_t g = (e % p.p) / p.r;  // day of the computational year, from 0

  int64_t s = p.s;
  int64_t w = p.w;
  int64_t X = 0;
  if (saka) {
    // Saka months: 31 days for the first six of the computational year,
    // 30 after, with the first month one day longer in a leap year.
    X = g / 365;
    const int64_t Z = g / 185 - X;
    s = 31 - Z;
    w = -5 * Z;
  }
  const int64_t h = p.u * g + w;
  const int16_t Mi = static_cast<int16_t>(h / s);
  const int64_t D = saka ? ((h % s) + 6 * X) / p.u + 1 : (h % s) / p.u + 1;
  const int64_t M = ((Mi + p.m - 1) % p.n) + 1;
  int64_t Y = Y0 - p.y;
  if (p.m > M) Y += 1;

  cal.day = static_cast<int32_t>(D);
  cal.month = static_cast<int32_t>(M);
  if (Y <= 0) {
    cal.bc = 1;
    cal.year = static_cast<int32_t>(1 - Y);
  } else {
    cal.bc = 0;
    cal.year = static_cast<int32_t>(Y);
  }
}

// dayNumber of the engine from its fields. Does not validate: 31 February
// gives the day the arithmetic gives.
[[gnu::always_inline]] inline void DateToDay(TCalBase& cal, const CalParams& p, bool saka) {
  const int64_t D = cal.day;
  const int64_t M = cal.month;
  const int16_t Yc = static_cast<int16_t>(cal.bc ? 1 - static_cast<int64_t>(cal.year) : cal.year);
  const int16_t g = static_cast<int16_t>(Yc + p.y - (p.m > M ? 1 : 0));
  const int64_t f = (M - p.m + p.n) % p.n;
  const int64_t e = (p.p * static_cast<int64_t>(g) + p.q) / p.r;
  int64_t X;
  if (saka) {
    const int64_t Z = f / 6;
    X = ((31 - Z) * f + 5 * Z) / p.u;
  } else {
    X = (p.s * f + p.t) / p.u;
  }
  int64_t N = static_cast<int16_t>(X) + e + D - 1 - p.j;
  if (p.centA != 0) N = N - ((3 * ((g + p.centA) / 100)) / 4 + p.centC);
  cal.dayNumber = static_cast<DayNumber>(N);
}

}  // namespace vardex
