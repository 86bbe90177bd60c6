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

}  // namespace vardex
