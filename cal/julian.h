// The proleptic Julian calendar, B.C./A.D. with no year 0, with the New
// Year's Day style its year numbers are given in.
//
// Exact from day number 1 (1 January 12000 B.C.) through day number
// 11852787 (29 February A.D. 20452, Julian): the year quotient is 16-bit.
// The style conversions are exact for every year of that range.
#pragma once

#include <string>

#include "cal/gregorian.h"

namespace vardex {

namespace jul {
inline constexpr CalParams kParams = {.y = 12316,
                                      .j = 115724,
                                      .m = 3,
                                      .n = 12,
                                      .r = 4,
                                      .p = 1461,
                                      .q = 0,
                                      .v = 3,
                                      .u = 5,
                                      .s = 153,
                                      .t = 2,
                                      .w = 2};
inline constexpr const char* kName = "Julian";
inline constexpr DayNumber kLastExactDay = 11852787;

// New Year's Day styles. Style 0 ("as input") is never converted.
inline constexpr int32_t kStyleJanuary = 1;
inline constexpr int32_t kStyleMarch = 2;
inline constexpr int32_t kStyleSeptember = 3;
inline constexpr int32_t kStyleDecember = 4;

// Which way a year number is converted.
enum class StyleDirection { kStyleToJanuary, kJanuaryToStyle };

// A year with its era flag (1 = B.C.).
struct YearEra {
  int32_t year;
  int32_t bc;
};

// The year of the date day/month/year/bc as numbered in the other
// reckoning: a style year to the January year, or back. Styles outside
// 2..4 leave the year as it is.
YearEra ConvertStyleYear(int32_t day, int32_t month, int32_t year, int32_t bc, int32_t style,
                         StyleDirection direction);

// "January 1st" ... "December 25th" for styles 1..4, "" for style 0, null
// otherwise.
const char* StyleNewYearName(int32_t style);
// "Historical", "Old Style", "Medieval Style"; null outside 1..4.
const char* StyleCaptionWord(int32_t style);
}  // namespace jul

// A Julian date whose year is numbered in a New Year's Day style.
struct TJulianDate {
  int32_t day;
  int32_t month;
  int32_t year;
  int32_t style = jul::kStyleJanuary;
  int32_t bc = 0;
};

class TCalJul : public TCalGreg {
 public:
  // New Year's Day style: 1 January 1st, 2 March 25th, 3 September 24th,
  // 4 December 25th. The fields always hold the January-based year.
  int32_t style = 1;

  TCalJul() : TCalGreg() {}
  TCalJul(DayNumber n, int32_t style) : TCalGreg(), style(style) { TCalJul::SetDayNumber(n); }

  // The year is read as numbered in the given style.
  void SetDate(int32_t day, int32_t month, int32_t year, int32_t style, int32_t, int32_t bc) override;
  void Set(const TJulianDate& d) { SetDate(d.day, d.month, d.year, d.style, 0, d.bc); }
  bool SetDayNumber(DayNumber n) override;
  // February's length in a year numbered in the given style.
  int32_t DaysInMonth(int32_t month, int32_t year, int32_t style, int32_t bc) override;
  DayNumber YearStart(int32_t year, int32_t bc) const override;
  bool IsLeapYear(int32_t year, int32_t bc) const override;
  bool IsJulianDay(DayNumber) const override { return true; }
  bool IsJulianDate(int32_t, int32_t, int32_t, int32_t) const override { return true; }
  const char* Name() const override { return jul::kName; }
  void Recompute() override;

  int32_t Style() const { return style; }
  // The held year converted with the held style.
  jul::YearEra ConvertStyleYear(jul::StyleDirection direction) const;
  // The held day's year as written in the given style.
  jul::YearEra YearInStyle(int32_t style) const;
  // "Old Style date with New Year's Day on March 25th"; empty for a style
  // outside 1..4.
  std::string StyleCaption() const;
  // 10/02/1699 A.D.: the held date with the year of the held style.
  std::string StyleShortText() const;
  // The 10th day of February, 1699 Anno Domini.
  std::string StyleLongText() const;

 protected:
  explicit TCalJul(const char* era) : TCalGreg(era) {}
  TCalJul(DayNumber n, int32_t style, const char* era) : TCalGreg(era), style(style) {
    TCalJul::SetDayNumber(n);
  }

  // The Julian day and month of the held day, which decide the style year.
  // Engines whose fields are not a Julian day and month (Roman) say here
  // which day they hold.
  virtual void JulianDayMonth(int32_t& d, int32_t& m) const {
    d = day;
    m = month;
  }
};

}  // namespace vardex
