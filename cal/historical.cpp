#include "cal/historical.h"

#include "base/format.h"

namespace vardex {

TCalJG::TCalJG(DayNumber n, DayNumber changeover, const char* name, bool setDay)
    : TCalJul("A.D."), changeoverDay(changeover), countryName(name ? name : hist::kEnglishName) {
  const TCalGreg first(changeover);
  changeoverDayOfMonth = first.day;
  changeoverMonth = first.month;
  changeoverYear = first.year;
  if (setDay) TCalJG::SetDayNumber(n);
}

void TCalJG::SetDate(int32_t d, int32_t m, int32_t y, int32_t, int32_t, int32_t era) {
  if (IsJulianDate(d, m, y, era)) {
    TCalJul::SetDate(d, m, y, jul::kStyleJanuary, 0, era);
  } else {
    TCalGreg::SetDate(d, m, y, 0, 0, era);
  }
}

bool TCalJG::SetDayNumber(DayNumber n) {
  if (IsJulianDay(n)) return TCalJul::SetDayNumber(n);
  return TCalGreg::SetDayNumber(n);
}

DayNumber TCalJG::YearStart(int32_t y, int32_t era) const { return DayNumberOf(1, 1, y, era); }

bool TCalJG::IsLeapYear(int32_t y, int32_t era) const {
  if (IsJulianDate(1, 3, y, era)) return TCalJul::IsLeapYear(y, era);
  return TCalGreg::IsLeapYear(y, era);
}

bool TCalJG::IsJulianDate(int32_t d, int32_t m, int32_t y, int32_t era) const {
  if (era) return true;
  if (y != changeoverYear) return y < changeoverYear;
  if (m != changeoverMonth) return m < changeoverMonth;
  return d < changeoverDayOfMonth;
}

std::string TCalJG::YearDescription() const {
  const int64_t length = int64_t{DayNumberOf(31, 12, year, bc)} - DayNumberOf(1, 1, year, bc) + 1;
  const bool leap = IsLeapYear(year, bc);
  const char* word = "anomalous";
  if (leap && length == 366) {
    word = "leap";
  } else if (length == 365) {
    word = "common";
  }
  return Format("%s %04d - a %s year with %d days", bc ? "B.C." : "A.D.", year, word,
                static_cast<int>(length));
}

void TCalJG::Recompute() {
  if (IsJulianDate(day, month, year, bc)) {
    TCalJul::Recompute();
  } else {
    TCalGreg::Recompute();
  }
}

DayNumber TCalJG::DayNumberOf(int32_t d, int32_t m, int32_t y, int32_t era) const {
  if (IsJulianDate(d, m, y, era)) {
    TCalJul t;
    t.SetDate(d, m, y, jul::kStyleJanuary, 0, era);
    return t.dayNumber;
  }
  TCalGreg t;
  t.SetDate(d, m, y, 0, 0, era);
  return t.dayNumber;
}

}  // namespace vardex
