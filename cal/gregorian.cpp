#include "cal/gregorian.h"

#include <array>
#include <ctime>

#include "base/format.h"

namespace vardex {

namespace greg {

namespace {
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};
constexpr std::array<int32_t, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

const char* MonthName(int32_t month) {
  if (month < 1 || month > 12) return nullptr;
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

int32_t MonthLength(int32_t month) {
  if (month < 1 || month > 12) return 0;
  return kMonthLengths[static_cast<std::size_t>(month - 1)];
}

int64_t AstronomicalYear(int32_t year, int32_t bc) { return bc ? 1 - static_cast<int64_t>(year) : year; }

}  // namespace greg

void TCalGreg::SetDate(int32_t d, int32_t m, int32_t y, int32_t, int32_t, int32_t era) {
  day = d;
  month = m;
  year = y;
  bc = era ? 1 : 0;
  DateToDay(*this, greg::kParams, false);
}

bool TCalGreg::SetDayNumber(DayNumber n) {
  dayNumber = n;
  DayToDate(*this, greg::kParams, false);
  return true;
}

int32_t TCalGreg::DaysInMonth(int32_t m, int32_t y, int32_t, int32_t era) {
  return greg::MonthLength(m) + ((m == 2 && IsLeapYear(y, era)) ? 1 : 0);
}

DayNumber TCalGreg::YearStart(int32_t y, int32_t era) const {
  TCalGreg t;
  t.SetDate(1, 1, y, 0, 0, era);
  return t.dayNumber;
}

bool TCalGreg::IsLeapYear(int32_t y, int32_t era) const {
  // Shifted by 12000 years so that the remainders of B.C. years are not
  // negative.
  const int64_t Y = greg::AstronomicalYear(y, era) + 12000;
  return (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0;
}

const char* TCalGreg::MonthName(int32_t m, int32_t) const { return greg::MonthName(m); }

std::string TCalGreg::DayMonthText() const {
  return Format("%d%s %s", day, OrdinalSuffix(day), MonthName(month, year));
}

std::string TCalGreg::LongText() const {
  return Format("The %d%s day of %s, %d %s", day, OrdinalSuffix(day), MonthName(month, year), year,
                bc ? "Before Christ" : "Anno Domini");
}

std::string TCalGreg::YearDescription() const {
  const bool leap = IsLeapYear(year, bc);
  return Format("%s %04d - a %s year with %d days", bc ? "B.C." : "A.D.", year, leap ? "leap" : "common",
                leap ? 366 : 365);
}

void TCalGreg::Recompute() { DateToDay(*this, greg::kParams, false); }

DayNumber LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  TCalGreg g;
  g.Set(TCalDate{.day = local.tm_mday, .month = local.tm_mon + 1, .year = local.tm_year + 1900});
  return g.dayNumber;
}

}  // namespace vardex
