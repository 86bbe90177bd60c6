#include "cal/julian.h"

#include <array>

#include "base/format.h"

namespace vardex {

namespace jul {

namespace {

// Per style 0..4: New Year's Day, the first day (month * 100 + day) of the
// style year, and the word of the caption.
struct StyleRow {
  const char* newYear;
  int32_t threshold;
  const char* caption;
};
constexpr std::array<StyleRow, 5> kStyles = {{
    {"", 0, nullptr},
    {"January 1st", 101, "Historical"},
    {"March 25th", 325, "Old Style"},
    {"September 24th", 924, "Medieval Style"},
    {"December 25th", 1225, "Medieval Style"},
}};

// Shifts indexed by p = (year > 1) + 2 * bc + 4 * (before New Year's Day)
// + 8 * (style 3 or 4). Styles 3 and 4 start the next year early, style 2
// starts it late; the era shifts step over the missing year 0.
using Shifts = std::array<int8_t, 16>;
constexpr Shifts kYearToJanuary = {0, 0, 0, 0, 1, 1, 0, -1, 0, -1, 1, 1, 0, 0, 0, 0};
constexpr Shifts kEraToJanuary = {0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr Shifts kYearToStyle = {0, 0, 0, 0, 0, -1, 1, 1, 1, 1, 0, -1, 0, 0, 0, 0};
constexpr Shifts kEraToStyle = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0};

}  // namespace

YearEra ConvertStyleYear(int32_t day, int32_t month, int32_t year, int32_t bc, int32_t style,
                         StyleDirection direction) {
  const int32_t era = bc ? 1 : 0;
  if (style < kStyleMarch || style > kStyleDecember) return {year, era};
  const int64_t monthDay = int64_t{month} * 100 + day;
  const std::size_t p = (year > 1 ? 1u : 0u) + 2u * static_cast<std::size_t>(era) +
                        (monthDay < kStyles[static_cast<std::size_t>(style)].threshold ? 4u : 0u) +
                        (style >= kStyleSeptember ? 8u : 0u);
  const bool toJanuary = direction == StyleDirection::kStyleToJanuary;
  const int64_t y = int64_t{year} + (toJanuary ? kYearToJanuary[p] : kYearToStyle[p]);
  const int32_t e = era + (toJanuary ? kEraToJanuary[p] : kEraToStyle[p]);
  // Wraps at the ends of int32 instead of overflowing; such years are far
  // outside the calendar's range anyway.
  return {static_cast<int32_t>(y), e == 1 ? 1 : 0};
}

const char* StyleNewYearName(int32_t style) {
  if (style < 0 || style > kStyleDecember) return nullptr;
  return kStyles[static_cast<std::size_t>(style)].newYear;
}

const char* StyleCaptionWord(int32_t style) {
  if (style < 0 || style > kStyleDecember) return nullptr;
  return kStyles[static_cast<std::size_t>(style)].caption;
}

}  // namespace jul

void TCalJul::SetDate(int32_t d, int32_t m, int32_t y, int32_t s, int32_t, int32_t era) {
  day = d;
  month = m;
  year = y;
  bc = era ? 1 : 0;
  style = s;
  if (style != jul::kStyleJanuary) {
    const jul::YearEra ye = ConvertStyleYear(jul::StyleDirection::kStyleToJanuary);
    year = ye.year;
    bc = static_cast<uint8_t>(ye.bc);
  }
  Recompute();
}

bool TCalJul::SetDayNumber(DayNumber n) {
  dayNumber = n;
  DayToDate(*this, jul::kParams, false);
  return true;
}

int32_t TCalJul::DaysInMonth(int32_t m, int32_t y, int32_t s, int32_t era) {
  if (s == jul::kStyleJanuary || m != 2) return TCalGreg::DaysInMonth(m, y, s, era);
  // Which February: the one of the January year that 1 February of this
  // style year falls in.
  const jul::YearEra ye = jul::ConvertStyleYear(1, 2, y, era, s, jul::StyleDirection::kStyleToJanuary);
  return TCalGreg::DaysInMonth(2, ye.year, jul::kStyleJanuary, ye.bc);
}

DayNumber TCalJul::YearStart(int32_t y, int32_t era) const {
  TCalJul t;
  t.SetDate(1, 1, y, 1, 0, era);
  return t.dayNumber;
}

bool TCalJul::IsLeapYear(int32_t y, int32_t era) const {
  return (greg::AstronomicalYear(y, era) + 12000) % 4 == 0;
}

void TCalJul::Recompute() { DateToDay(*this, jul::kParams, false); }

jul::YearEra TCalJul::ConvertStyleYear(jul::StyleDirection direction) const {
  int32_t d = 0;
  int32_t m = 0;
  JulianDayMonth(d, m);
  return jul::ConvertStyleYear(d, m, year, bc, style, direction);
}

jul::YearEra TCalJul::YearInStyle(int32_t s) const {
  int32_t d = 0;
  int32_t m = 0;
  JulianDayMonth(d, m);
  return jul::ConvertStyleYear(d, m, year, bc, s, jul::StyleDirection::kJanuaryToStyle);
}

std::string TCalJul::StyleCaption() const {
  const char* word = jul::StyleCaptionWord(style);
  if (word == nullptr) return {};
  return Format("%s date with New Year's Day on %s", word, jul::StyleNewYearName(style));
}

std::string TCalJul::StyleShortText() const {
  const jul::YearEra ye = YearInStyle(style);
  return Format("%2.2d/%2.2d/%4.4d %s", day, month, ye.year, ye.bc ? "B.C." : "A.D.");
}

std::string TCalJul::StyleLongText() const {
  const jul::YearEra ye = YearInStyle(style);
  return Format("The %d%s day of %s, %d %s", day, OrdinalSuffix(day), MonthName(month, year), ye.year,
                ye.bc ? "Before Christ" : "Anno Domini");
}

}  // namespace vardex
