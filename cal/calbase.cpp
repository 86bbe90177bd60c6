#include "cal/calbase.h"

#include <array>

#include "base/format.h"

namespace vardex {

namespace {

// [weekday][language]: English, Latin, Italian, French, German.
constexpr std::array<std::array<const char*, 5>, 8> kWeekdayNames = {{
    {"English", "Latin", "Italian", "French", "German"},
    {"Sunday", "Dies Solis", "Domenica", "Dimanche", "Sonntag"},
    {"Monday", "Dies Lunae", "Lunedi", "Lundi", "Montag"},
    {"Tuesday", "Dies Martis", "Martedi", "Mardi", "Dienstag"},
    {"Wednesday", "Dies Mercurii", "Mercoledi", "Mercredi", "Mittwoch"},
    {"Thursday", "Dies Iouis", "Giovedi", "Jeudi", "Donnerstag"},
    {"Friday", "Dies Veneris", "Venerdi", "Vendredi", "Freitag"},
    {"Saturday", "Dies Saturni", "Sabato", "Samedi", "Samstag"},
}};

}  // namespace

const char* WeekdayNameOf(int32_t weekday, int32_t language) {
  if (weekday < 0 || weekday > 7 || language < 0 || language > 4) return nullptr;
  return kWeekdayNames[static_cast<std::size_t>(weekday)][static_cast<std::size_t>(language)];
}

const char* OrdinalSuffixOf(int32_t n) {
  const int32_t r = n % 100;
  const int32_t d = r % 10;
  if (d >= 1 && d <= 3 && (r <= 3 || r >= 21)) {
    static constexpr std::array<const char*, 3> kSuffix = {"st", "nd", "rd"};
    return kSuffix[static_cast<std::size_t>(d - 1)];
  }
  return "th";
}

int32_t TCalBase::DaysInMonth(int32_t, int32_t, int32_t, int32_t) { return 0; }
DayNumber TCalBase::YearStart(int32_t, int32_t) const { return 0; }
bool TCalBase::IsLeapYear(int32_t, int32_t) const { return false; }
bool TCalBase::IsJulianDay(DayNumber) const { return false; }
bool TCalBase::IsJulianDate(int32_t, int32_t, int32_t, int32_t) const { return false; }

const char* TCalBase::WeekdayName(int32_t weekday, int32_t language) const {
  return WeekdayNameOf(weekday, language);
}

const char* TCalBase::MonthName(int32_t, int32_t) const { return nullptr; }

const char* TCalBase::EraOrBC() const { return bc ? "B.C." : eraText; }

std::string TCalBase::YearText() const { return Format("%4.4d %s", year, EraOrBC()); }

std::string TCalBase::ShortText() const {
  // The 0 flag beside a precision is redundant, and compilers say so; the
  // format stays as the date texts have always been written.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  return Format("%2.2d/%02.2d/%4.4d %s", day, month, year, EraOrBC());
#pragma GCC diagnostic pop
}

std::string TCalBase::DayMonthText() const { return {}; }
std::string TCalBase::YearDescription() const { return {}; }
const TColumn* TCalBase::AlmanacLayout() const { return kAlmanacDefaultColumns.data(); }

// Year 0 names the held month directly: the Jewish engine holds its months
// in leap-year order whatever the year, and year 0 counts as leap.
std::string TCalBase::AlmanacRow() const {
  return Format("\t%.3s\t%d\t%s", WeekdayName(DayOfWeek(), 0), day, MonthName(month, 0));
}

const char* TCalBase::OrdinalSuffix(int32_t n) const { return OrdinalSuffixOf(n); }

void TCalBase::NextDay() {
  // Wraps instead of overflowing at the top of the day count.
  SetDayNumber(static_cast<DayNumber>(static_cast<uint32_t>(dayNumber) + 1u));
}

// The arithmetic runs in 64 bits so that no input can overflow; the
// quotients the algorithm keeps in 16 bits are truncated exactly where it
// says, and those truncations are what bound each engine's exact range.
void DayToDate(TCalBase& cal, const CalParams& p, bool saka) {
  const int64_t N = cal.dayNumber;
  int64_t f = N + p.j;
  if (p.centB != 0) {
    const int16_t k = static_cast<int16_t>((4 * N + p.centB) / 146097);
    f = f + (3 * k) / 4 + p.centC;
  }
  const int64_t e = p.r * f + p.v;
  const int16_t Y0 = static_cast<int16_t>(e / p.p);
  const int64_t g = (e % p.p) / p.r;  // day of the computational year, from 0

  int64_t s = p.s;
  int64_t w = p.w;
  int64_t X = 0;
  if (saka) {
    // Saka months: 31 days for the first six of the computational year,
    // 30 after, with the first month one day longer in a leap year.
    X = g / 365;
    const int64_t Z = g / 185 - X;
    s = 31 - Z;
    w = -5 * Z;
  }
  const int64_t h = p.u * g + w;
  const int16_t Mi = static_cast<int16_t>(h / s);
  const int64_t D = saka ? ((h % s) + 6 * X) / p.u + 1 : (h % s) / p.u + 1;
  const int64_t M = ((Mi + p.m - 1) % p.n) + 1;
  int64_t Y = Y0 - p.y;
  if (p.m > M) Y += 1;

  cal.day = static_cast<int32_t>(D);
  cal.month = static_cast<int32_t>(M);
  if (Y <= 0) {
    cal.bc = 1;
    cal.year = static_cast<int32_t>(1 - Y);
  } else {
    cal.bc = 0;
    cal.year = static_cast<int32_t>(Y);
  }
}

void DateToDay(TCalBase& cal, const CalParams& p, bool saka) {
  const int64_t D = cal.day;
  const int64_t M = cal.month;
  const int16_t Yc = static_cast<int16_t>(cal.bc ? 1 - static_cast<int64_t>(cal.year) : cal.year);
  const int16_t g = static_cast<int16_t>(Yc + p.y - (p.m > M ? 1 : 0));
  const int64_t f = (M - p.m + p.n) % p.n;
  const int64_t e = (p.p * static_cast<int64_t>(g) + p.q) / p.r;
  int64_t X;
  if (saka) {
    const int64_t Z = f / 6;
    X = ((31 - Z) * f + 5 * Z) / p.u;
  } else {
    X = (p.s * f + p.t) / p.u;
  }
  int64_t N = static_cast<int16_t>(X) + e + D - 1 - p.j;
  if (p.centA != 0) N = N - ((3 * ((g + p.centA) / 100)) / 4 + p.centC);
  cal.dayNumber = static_cast<int32_t>(N);
}

}  // namespace vardex
