// The historical calendar of a country: Julian before its changeover day,
// Gregorian from it on. The system uses the English changeover: 2 September
// 1752 (Julian) is followed by 14 September 1752 (Gregorian).
//
// Exact from day number 1 (1 January 12000 B.C., Julian) through day
// number 11852636 (29 February A.D. 20452, Gregorian), as its two
// reckonings are. Years are always January-based (style 1).
#pragma once

#include <string>

#include "cal/julian.h"

namespace vardex {

namespace hist {
// 14 September 1752, the first Gregorian day in England.
inline constexpr DayNumber kEnglishChangeover = 5022799;
inline constexpr DayNumber kLastExactDay = greg::kLastExactDay;
inline constexpr const char* kEnglishName = "English";
}  // namespace hist

class TCalJG : public TCalJul {
 public:
  DayNumber changeoverDay = hist::kEnglishChangeover;
  // Gregorian date of the changeover day.
  int32_t changeoverDayOfMonth = 0;
  int32_t changeoverMonth = 0;
  int32_t changeoverYear = 0;
  std::string countryName;

  TCalJG() : TCalJG(0, hist::kEnglishChangeover, nullptr, false) {}
  explicit TCalJG(DayNumber n) : TCalJG(n, hist::kEnglishChangeover, nullptr, true) {}
  // Another country's changeover; a null name gives kEnglishName.
  TCalJG(DayNumber n, DayNumber changeover, const char* name) : TCalJG(n, changeover, name, true) {}

  // Julian or Gregorian by the date; the style argument is ignored.
  void SetDate(int32_t day, int32_t month, int32_t year, int32_t, int32_t, int32_t bc) override;
  void Set(const TCalDate& d) { SetDate(d.day, d.month, d.year, jul::kStyleJanuary, 0, d.bc); }
  bool SetDayNumber(DayNumber n) override;
  DayNumber YearStart(int32_t year, int32_t bc) const override;
  // The Julian rule while 1 March of the year is Julian, else the Gregorian.
  bool IsLeapYear(int32_t year, int32_t bc) const override;
  bool IsJulianDay(DayNumber n) const override { return n < changeoverDay; }
  // Compared with the Gregorian date of the changeover day.
  bool IsJulianDate(int32_t day, int32_t month, int32_t year, int32_t bc) const override;
  const char* Name() const override { return countryName.c_str(); }
  // "A.D. 1752 - a anomalous year with 355 days" for the changeover year.
  std::string YearDescription() const override;
  void Recompute() override;

 private:
  TCalJG(DayNumber n, DayNumber changeover, const char* name, bool setDay);
  // Day number of a date, Julian or Gregorian as the date says.
  DayNumber DayNumberOf(int32_t day, int32_t month, int32_t year, int32_t bc) const;
};

}  // namespace vardex
