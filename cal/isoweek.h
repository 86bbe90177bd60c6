// ISO 8601 week dates (year, week, day from Monday), for display only: the
// engine is built from a day number and cannot be set from fields.
//
// Defined from day number 5076598 (Monday 1 January 1900) and exact
// through day number 11852579 (3 January A.D. 20452), the last day whose
// next ISO year still starts inside the Gregorian engine's range.
#pragma once

#include <string>

#include "cal/gregorian.h"

namespace vardex {

namespace iso {
inline constexpr DayNumber kFirstDay = 5076598;
inline constexpr DayNumber kLastExactDay = 11852579;
}  // namespace iso

// After construction for a defined day: day = ISO weekday (1 Monday ..
// 7 Sunday), week, year = ISO year, month = 1 and dayNumber = the day
// number of 1 January of the ISO year. Every field is 0 before 1900.
class TCalISO : public TCalGreg {
 public:
  int32_t week = 0;

  explicit TCalISO(DayNumber n);

  void SetDate(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  bool SetDayNumber(DayNumber) override { return false; }
  int32_t DaysInMonth(int32_t, int32_t, int32_t, int32_t) override { return 0; }
  DayNumber YearStart(int32_t, int32_t) const override { return 0; }
  bool IsDefined() const override { return dayNumber > 0; }
  bool IsLeapYear(int32_t, int32_t) const override { return false; }
  const char* MonthName(int32_t, int32_t) const override { return nullptr; }
  const char* Name() const override { return "ISO"; }
  // "Day 6 week 52 of 1999"; empty when not defined.
  std::string ShortText() const override;
  std::string LongText() const override { return {}; }

 private:
  // Monday of the week that holds 4 January of Gregorian year y; leaves
  // the fields at 1 January y.
  DayNumber IsoYearStart(int32_t y);
};

}  // namespace vardex
