#include "cal/isoweek.h"

#include "base/format.h"

namespace vardex {

TCalISO::TCalISO(DayNumber n) : TCalGreg() {
  if (n < iso::kFirstDay) return;
  TCalGreg::SetDayNumber(n - 3);
  const int32_t b = year;
  DayNumber c = IsoYearStart(b + 1);
  if (n < c) c = IsoYearStart(b);
  // n >= c here, and n - c < 371 inside the exact range; the differences
  // stay small everywhere because years are 16-bit in the arithmetic.
  const int64_t offset = int64_t{n} - c;
  week = static_cast<int32_t>(offset / 7 + 1);
  day = static_cast<int32_t>(offset % 7 + 1);
}

DayNumber TCalISO::IsoYearStart(int32_t y) {
  TCalGreg::SetDate(1, 1, y, 0, 0, 0);
  const int32_t w = DayOfWeek();
  return dayNumber - ((w + 1) % 7) + 3;
}

std::string TCalISO::ShortText() const {
  if (!IsDefined()) return {};
  return Format("Day %d week %d of %d", day, week, year);
}

}  // namespace vardex
