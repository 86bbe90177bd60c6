// The proleptic Julian calendar, B.C./A.D. with no year 0, with the New
// Year's Day style its year numbers are given in.
//
// Exact from day number 1 (1 January 12000 B.C.) through day number
// 11852787 (29 February A.D. 20452, Julian): the year quotient is 16-bit.
#pragma once

#include "cal/gregorian.h"

namespace vardex {

namespace jul {
inline constexpr CalParams kParams = {12316, 115724, 3, 12, 4, 1461, 0, 3, 5, 153, 2, 2, 0, 0, 0};
inline constexpr DayNumber kLastExactDay = 11852787;
}  // namespace jul

class TCalJul : public TCalGreg {
 public:
  // New Year's Day style: 1 January 1st, 2 March 25th, 3 September 24th,
  // 4 December 25th. The fields always hold the January-based year.
  int32_t style = 1;

  TCalJul() : TCalGreg() {}
  TCalJul(DayNumber n, int32_t style) : TCalGreg(), style(style) { TCalJul::SetDayNumber(n); }

  void SetDate(int32_t day, int32_t month, int32_t year, int32_t style, int32_t, int32_t bc) override;
  bool SetDayNumber(DayNumber n) override;
  DayNumber YearStart(int32_t year, int32_t bc) const override;
  bool IsLeapYear(int32_t year, int32_t bc) const override;
  bool IsJulianDay(DayNumber) const override { return true; }
  bool IsJulianDate(int32_t, int32_t, int32_t, int32_t) const override { return true; }
  const char* Name() const override { return "Julian"; }
  void Recompute() override;

  int32_t Style() const { return style; }

 protected:
  explicit TCalJul(const char* era) : TCalGreg(era) {}
  TCalJul(DayNumber n, int32_t style, const char* era) : TCalGreg(era), style(style) {
    TCalJul::SetDayNumber(n);
  }
};

}  // namespace vardex
