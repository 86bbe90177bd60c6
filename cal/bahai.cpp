#include "cal/bahai.h"

#include <array>

#include "base/format.h"

namespace vardex {

namespace bah {

namespace {
// One table of names: 1..18 the months, 19 Ayyám-i-Há, 20 ’Alá (the
// nineteenth month), 21..39 the years of a Váhid.
constexpr std::array<const char*, 40> kNames = {
    nullptr,
    // months
    "Bahá",
    "Jalál",
    "Jamál",
    "’Azamat",
    "Núr",
    "Rahmat",
    "Kalimát",
    "Kamál",
    "Asmá’",
    "’Izzat",
    "Mashiyyat",
    "’Ilm",
    "Qudrat",
    "Qawl",
    "Masáil",
    "Sharaf",
    "Sultán",
    "Mulk",
    "Ayyám-i-Há",
    "’Alá",
    // years of a Váhid
    "Alif",
    "Bá’",
    "Ab",
    "Dál",
    "Báb",
    "Váv",
    "Abad",
    "Jád",
    "Bahá",
    "Hubb",
    "Bahháj",
    "Javáb",
    "Ahad",
    "Vahháb",
    "Vidád",
    "Badí",
    "Bahí",
    "Abhá",
    "Váhad",
};
constexpr int32_t kFirstYearName = 21;
}  // namespace

bool IsLeapYear(int64_t year) {
  const int64_t g = year + 1844;
  return (g % 4 == 0 && g % 100 != 0) || g % 400 == 0;
}

const char* MonthName(int32_t month) {
  if (month < 1 || month > kMonths) return nullptr;
  return kNames[static_cast<std::size_t>(month)];
}

const char* DayName(int32_t day) {
  if (day < 1 || day > 19) return nullptr;
  return day == 19 ? kNames[20] : kNames[static_cast<std::size_t>(day)];
}

const char* VahidYearName(int32_t n) {
  if (n < 1 || n > 19) return nullptr;
  return kNames[static_cast<std::size_t>(kFirstYearName - 1 + n)];
}

}  // namespace bah

void TCalBah::SetDate(int32_t d, int32_t m, int32_t y, int32_t, int32_t, int32_t) {
  day = d;
  month = m;
  year = y;
  bc = 0;
  Recompute();
}

bool TCalBah::SetDayNumber(DayNumber n) {
  dayNumber = n;
  if (!IsDefined()) return false;
  DayToDate(*this, bah::kParams, false);
  return true;
}

int32_t TCalBah::DaysInMonth(int32_t m, int32_t y, int32_t, int32_t) {
  if (m < 1 || m > bah::kMonths) return 0;
  if (m != bah::kAyyamiHa) return 19;
  return bah::IsLeapYear(y) ? 5 : 4;
}

DayNumber TCalBah::YearStart(int32_t y, int32_t) const {
  TCalBah t;
  t.SetDate(1, 1, y, 0, 0, 0);
  return t.dayNumber;
}

std::string TCalBah::DayMonthText() const {
  return Format("%d%s %s", day, OrdinalSuffix(day), MonthName(month, year));
}

std::string TCalBah::LongText() const {
  if (!IsDefined()) return "Bahá’í dates before 21st March 1844 are not well defined";
  // Kull-i-Shay of 361 years, Váhid of 19, and the year's place in its Váhid.
  const int64_t a = static_cast<int64_t>(year) - 1;
  const int32_t k = static_cast<int32_t>(a / 361 + 1);
  const int32_t v = static_cast<int32_t>((a % 361) / 19 + 1);
  const int32_t n = static_cast<int32_t>(a % 19 + 1);
  return Format(
      "The day %s of month %s in the year %s of the %d%s Váhid of the %d%s Kull-i-Shay of the Bahá’í Era.",
      BahaiDayName(day), MonthName(month, year), VahidYearName(n), v, OrdinalSuffix(v), k, OrdinalSuffix(k));
}

std::string TCalBah::YearDescription() const {
  const bool leap = IsLeapYear(year, 0);
  return Format("%s %04d - a %s year with %d days", "E.B.", year, leap ? "leap" : "common", leap ? 366 : 365);
}

void TCalBah::Recompute() { DateToDay(*this, bah::kParams, false); }

}  // namespace vardex
