// The Bahá’í calendar of the Badí‘ era: nineteen months of nineteen days,
// the intercalary days Ayyám-i-Há before the last month, years from
// 21 March 1844 grouped in cycles of 19 (Váhid) and 361 (Kull-i-Shay).
//
// Months are numbered 1..18, then 19 for Ayyám-i-Há and 20 for the
// nineteenth month ’Alá, the year's own order. bc is always 0.
//
// Exact from day number 5056224 (1 Bahá 1) through 14628480 (the last day of
// Ayyám-i-Há 26208), where the 16-bit year quotient ends: years 1..26207
// whole. Callers keep to FirstYear..LastYear (1..8156).
#pragma once

#include <cstdint>

#include "cal/calbase.h"

namespace vardex {

namespace bah {
// The computational year begins with ’Alá on 2 March, so that Ayyám-i-Há closes it.
inline constexpr CalParams kParams = {.y = 6560,
                                      .j = -2660165,
                                      .m = 20,
                                      .n = 20,
                                      .r = 4,
                                      .p = 1461,
                                      .q = 0,
                                      .v = 3,
                                      .u = 1,
                                      .s = 19,
                                      .t = 0,
                                      .w = 0,
                                      .centA = 184,
                                      .centB = -10372035,
                                      .centC = -50};
inline constexpr const char* kName = "Bahá’í";
inline constexpr DayNumber kFirstDay = 5056224;
inline constexpr DayNumber kLastExactDay = 14628480;
inline constexpr int32_t kLastYear = 8156;  // the year that begins in A.D. 9999
inline constexpr int32_t kAyyamiHa = 19;    // month number of the intercalary days
inline constexpr int32_t kMonths = 20;

// Leap (five days of Ayyám-i-Há) when year + 1844 is a Gregorian leap year.
bool IsLeapYear(int64_t year);
// Month 1..20, null outside.
const char* MonthName(int32_t month);
// Day 1..18 is named like the month, day 19 is ’Alá; null outside 1..19.
const char* DayName(int32_t day);
// Year 1..19 of a Váhid; null outside.
const char* VahidYearName(int32_t n);
}  // namespace bah

class TCalBah : public TCalBase {
 public:
  TCalBah() : TCalBase("E.B.") {}
  explicit TCalBah(DayNumber n) : TCalBah() { TCalBah::SetDayNumber(n); }

  void SetDate(int32_t day, int32_t month, int32_t year, int32_t, int32_t, int32_t) override;
  bool SetDayNumber(DayNumber n) override;
  int32_t LastYear() const override { return bah::kLastYear; }
  int32_t DaysInMonth(int32_t month, int32_t year, int32_t, int32_t) override;
  DayNumber YearStart(int32_t year, int32_t) const override;
  bool IsDefined() const override { return dayNumber >= bah::kFirstDay; }
  bool IsLeapYear(int32_t year, int32_t) const override { return bah::IsLeapYear(year); }
  const char* MonthName(int32_t month, int32_t) const override { return bah::MonthName(month); }
  const char* Name() const override { return bah::kName; }
  std::string DayMonthText() const override;
  std::string LongText() const override;
  std::string YearDescription() const override;
  void Recompute() override;

  const char* BahaiDayName(int32_t day) const { return bah::DayName(day); }
  const char* VahidYearName(int32_t n) const { return bah::VahidYearName(n); }
};

}  // namespace vardex
