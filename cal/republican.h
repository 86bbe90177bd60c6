// The calendar of the French Republic: twelve months of three décades,
// then five or six complementary days (month 13), years of the Republican
// Era from 1 Vendémiaire an 1 (22 September 1792, Gregorian).
//
// Defined from day number 5037417 (1 Vendémiaire an 1) and exact through
// day number 14629780 (the 6th sansculottide of an 26263): the year
// quotient is 16-bit. Its leap years are those of the Republican rule (year
// + 1 a Gregorian leap year) throughout.
#pragma once

#include <string>

#include "cal/calbase.h"

namespace vardex {

namespace frr {
// The century correction drops the 6th sansculottide of years 99, 199,
// 299, 499 ... (its day offset is chosen so that the day it drops is that
// one, not the 5th).
inline constexpr CalParams kParams = {.y = 6504,
                                      .j = -2661466,
                                      .m = 1,
                                      .n = 13,
                                      .r = 4,
                                      .p = 1461,
                                      .q = 0,
                                      .v = 3,
                                      .u = 1,
                                      .s = 30,
                                      .t = 0,
                                      .w = 0,
                                      .centA = 396,
                                      .centB = -10067511,
                                      .centC = -51};
inline constexpr DayNumber kFirstDay = 5037417;
inline constexpr DayNumber kLastExactDay = 14629780;
inline constexpr int32_t kLastExactYear = 26263;
// Month 13: the complementary days.
inline constexpr int32_t kSansculottides = 13;

// Year + 1 is a Gregorian leap year (sextile years 3, 7, 11, ...).
bool IsLeapYear(int32_t year);
// Day names of months 1..12, days 1..30; null outside.
const char* DayName(int32_t day, int32_t month);
// "Vendémiaire" ... "Fructidor", "Sanculotide" for 13; null outside.
const char* MonthName(int32_t month);
// "des Vendanges" ...; "" for month 13; null outside 1..13.
const char* MonthMeaning(int32_t month);
// "Primedi" ... "Décadi" for 1..10; null outside.
const char* DecadeDayName(int32_t index);
// "Fête de la Vertu" ... "Fête de la Révolution" for 1..6; null outside.
const char* SansculottideName(int32_t day);
}  // namespace frr

class TCalFrr : public TCalBase {
 public:
  TCalFrr() : TCalBase("E.R.") {}
  explicit TCalFrr(DayNumber n) : TCalFrr() { TCalFrr::SetDayNumber(n); }

  // day, month (13 = the complementary days), year; the rest is ignored.
  void SetDate(int32_t day, int32_t month, int32_t year, int32_t, int32_t, int32_t) override;
  bool SetDayNumber(DayNumber n) override;
  // Day of the décade, 1..10.
  int32_t DayOfWeek() const override;
  int32_t DaysInMonth(int32_t month, int32_t year, int32_t, int32_t) override;
  DayNumber YearStart(int32_t year, int32_t) const override;
  bool IsDefined() const override { return dayNumber >= frr::kFirstDay; }
  bool IsLeapYear(int32_t year, int32_t) const override { return frr::IsLeapYear(year); }
  // The décade day name; the language is ignored.
  const char* WeekdayName(int32_t index, int32_t) const override { return frr::DecadeDayName(index); }
  const char* MonthName(int32_t month, int32_t) const override { return frr::MonthName(month); }
  const char* Name() const override { return "French Republican"; }
  std::string DayMonthText() const override;
  std::string LongText() const override;
  std::string YearDescription() const override;
  const TColumn* AlmanacLayout() const override;
  std::string AlmanacRow() const override;
  void Recompute() override;
  // "re" for 1 (1ière), "me" otherwise (2ième).
  const char* OrdinalSuffix(int32_t n) const override { return n == 1 ? "re" : "me"; }

  static const char* DayName(int32_t day, int32_t month) { return frr::DayName(day, month); }
  static const char* MonthMeaning(int32_t month) { return frr::MonthMeaning(month); }
  static const char* SansculottideName(int32_t day) { return frr::SansculottideName(day); }
};

}  // namespace vardex
