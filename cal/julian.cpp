#include "cal/julian.h"

namespace vardex {

void TCalJul::SetDate(int32_t d, int32_t m, int32_t y, int32_t s, int32_t, int32_t era) {
  day = d;
  month = m;
  year = y;
  bc = era ? 1 : 0;
  style = s;
  Recompute();
}

bool TCalJul::SetDayNumber(DayNumber n) {
  dayNumber = n;
  DayToDate(*this, jul::kParams, false);
  return true;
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

}  // namespace vardex
