#include "cal/umalqura.h"

#include <bit>
#include <cstddef>

#include "base/arith.h"
#include "base/format.h"

namespace vardex {

namespace umq {

namespace {

uint32_t MaskOf(int64_t Y) { return kMonthMasks[static_cast<std::size_t>(Y - kFirstYear)]; }

// The tabular leap rule on any year: floored, so that years before 1 keep
// the 30-year cycle that TabularYearStartDay counts.
bool TabularLeap(int64_t Y) { return FloorMod<int64_t>(11 * Y + 14, 30) < 11; }

// Month 1..13 whose first day is on or before day g of the year (from 0) in
// the tabular pattern, 30 and 29 days by turns: month m begins on day
// ceil(59 (m - 1) / 2).
int32_t TabularMonthOf(int64_t g) { return static_cast<int32_t>(2 * g / 59 + 1); }

}  // namespace

int64_t TabularYearStartDay(int64_t Y) {
  // Leap years among 1..Y-1 number floor((11 Y + 3) / 30).
  return kTabularEpochJD + 354 * (Y - 1) + FloorDiv<int64_t>(11 * Y + 3, 30);
}

int64_t YearStartDay(int64_t Y) {
  if (InTable(Y)) return kYearStartJD[static_cast<std::size_t>(Y - kFirstYear)];
  return TabularYearStartDay(Y);
}

int32_t DaysInMonth(int32_t month, int64_t Y) {
  if (month < 1 || month > kMonths) return 0;
  if (InTable(Y)) return (MaskOf(Y) >> (month - 1)) & 1U ? 30 : 29;
  if (month == kMonths) return TabularLeap(Y) ? 30 : 29;
  return month % 2 == 1 ? 30 : 29;
}

int32_t DaysBeforeMonth(int32_t month, int64_t Y) {
  if (month < 1 || month > kMonths + 1) return 0;
  const int32_t before = month - 1;  // whole months before it
  if (InTable(Y)) return 29 * before + std::popcount(MaskOf(Y) & ((1U << before) - 1));
  return (59 * before + 1) / 2;
}

int32_t YearLength(int64_t Y) {
  if (InTable(Y)) return 12 * 29 + std::popcount(MaskOf(Y));
  return TabularLeap(Y) ? 355 : 354;
}

bool IsLeapYear(int64_t Y) { return YearLength(Y) == 355; }

const char* MonthName(int32_t month) { return tab::MonthName(tab::kIslamic, month); }

int64_t DayOf(int32_t day, int32_t month, int64_t year) {
  const int64_t M = static_cast<int64_t>(month) - 1;
  const int64_t Y = year + FloorDiv<int64_t>(M, kMonths);
  const int32_t m = static_cast<int32_t>(FloorMod<int64_t>(M, kMonths)) + 1;
  return YearStartDay(Y) + DaysBeforeMonth(m, Y) + day - 1 + JDOffset;
}

bool FieldsOf(DayNumber n, TCalDate& out, bool tabular) {
  const int64_t jd = static_cast<int64_t>(n) - JDOffset;
  int64_t Y;
  int64_t g;  // day of the year, from 0
  int32_t m;
  if (jd >= kFirstJD && jd <= kLastJD) {
    // 30 years of 10631 days on average put the estimate within a year.
    std::size_t i = static_cast<std::size_t>((jd - kFirstJD) * 30 / 10631);
    if (i >= static_cast<std::size_t>(kTableYears)) i = kTableYears - 1;
    while (i > 0 && jd < kYearStartJD[i]) --i;
    while (i + 1 < static_cast<std::size_t>(kTableYears) && jd >= kYearStartJD[i + 1]) ++i;
    Y = kFirstYear + static_cast<int64_t>(i);
    g = jd - kYearStartJD[i];
    // The table's months stray a day or two from the tabular pattern.
    m = TabularMonthOf(g);
    if (m > kMonths) m = kMonths;
    while (m > 1 && g < DaysBeforeMonth(m, Y)) --m;
    while (m < kMonths && g >= DaysBeforeMonth(m + 1, Y)) ++m;
  } else if (tabular && n >= kTabularFirstDay && n <= kTabularLastDay) {
    Y = FloorDiv<int64_t>(30 * (jd - kTabularEpochJD) + 10646, 10631);
    g = jd - TabularYearStartDay(Y);
    m = TabularMonthOf(g);
    if (m > kMonths) m = kMonths;  // the leap day, 30 Dhu'l-hejji
  } else {
    return false;
  }
  out.day = static_cast<int32_t>(g - DaysBeforeMonth(m, Y) + 1);
  out.month = m;
  out.year = static_cast<int32_t>(Y);
  out.bc = 0;
  return true;
}

}  // namespace umq

void TCalUmq::SetDate(int32_t d, int32_t m, int32_t y, int32_t, int32_t, int32_t) {
  day = d;
  month = m;
  year = y;
  bc = 0;
  Recompute();
}

bool TCalUmq::SetDayNumber(DayNumber n) {
  dayNumber = n;
  if (!IsDefined()) return false;
  TCalDate d{};
  umq::FieldsOf(n, d, TabularOutside());
  day = d.day;
  month = d.month;
  year = d.year;
  bc = 0;
  return true;
}

bool TCalUmq::IsDefined() const {
  if (FromTable()) return true;
  return TabularOutside() && dayNumber >= umq::kTabularFirstDay && dayNumber <= umq::kTabularLastDay;
}

int32_t TCalUmq::DaysInMonth(int32_t m, int32_t y, int32_t, int32_t) { return umq::DaysInMonth(m, y); }

DayNumber TCalUmq::YearStart(int32_t y, int32_t) const {
  return static_cast<DayNumber>(umq::YearStartDay(y) + JDOffset);
}

std::string TCalUmq::DayMonthText() const {
  return Format("%d%s %s", day, OrdinalSuffix(day), MonthName(month, year));
}

std::string TCalUmq::LongText() const {
  if (!IsDefined()) {
    if (!TabularOutside()) {
      return "Umm al-Qura dates outside its table (1st Muharram 1300 A.H. = 12th November 1882 A.D. to "
             "30th Dhu'l-hejji 1600 A.H. = 25th November 2174 A.D.) are not defined";
    }
    if (dayNumber < umq::kTabularFirstDay)
      return "Umm al-Qura dates before 16th July 622 A.D. are not defined";
    return "Umm al-Qura dates after the year 27248 A.H. are not calculated";
  }
  return Format("The %d%s day of %s in the %d%s year of the Hegira", day, OrdinalSuffix(day),
                MonthName(month, year), year, OrdinalSuffix(year));
}

std::string TCalUmq::YearDescription() const {
  const int32_t days = umq::YearLength(year);
  return Format("%s %04d - a %s year with %d days", eraText, year, days == 355 ? "leap" : "common", days);
}

void TCalUmq::Recompute() {
  // Wrapped to 32 bits like every engine's day number.
  dayNumber = static_cast<DayNumber>(umq::DayOf(day, month, year));
}

}  // namespace vardex
