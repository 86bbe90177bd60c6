#include "cal/tabular.h"

#include "base/format.h"

namespace vardex {

namespace tab {

bool IslamicLeap(int64_t year) { return (11 * year + 14) % 30 < 11; }
bool EgyptianLeap(int64_t) { return false; }
bool CopticLeap(int64_t year) { return (year + 1) % 4 == 0; }

bool SakaLeap(int64_t year) {
  const int64_t g = year + 78;
  return (g % 4 == 0 && g % 100 != 0) || g % 400 == 0;
}

// Records for the shared conversion, in field order:
//   y, j, m, n, r, p, q, v, u, s, t, w, centA, centB, centC.
// Month tables: name and days of a common year, month 1 first.

const Calendar kIslamic = {
    kIslamicName,
    "A.H.",
    "Hegira",
    "Islamic dates before 16th July 622 A.D. are not defined",
    {5519, -2653913, 1, 12, 30, 10631, 14, 15, 100, 2951, 51, 10, 0, 0, 0},
    false,
    kIslamicFirstDay,
    14265799,
    12,
    12,
    IslamicLeap,
    {"Muharram", "Safar", "Rabî' I", "Rabî' II", "Jumada I", "Jumada II", "Rajab", "Sha'bân", "Ramadân",
     "Shawwâl", "Dhu'l-qu'da", "Dhu'l-hejji", nullptr},
    {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
};

const Calendar kEgyptian = {
    kEgyptianName,
    "E.N.",
    "Era of Nabonasser",
    "Egyptian dates before 26th February 747 B.C. are not well defined",
    {3968, -2661530, 1, 13, 1, 365, 0, 0, 1, 30, 0, 0, 0, 0, 0},
    false,
    kEgyptianFirstDay,
    14621849,
    13,
    0,
    EgyptianLeap,
    {"Thot", "Paophi", "Athyr", "Choiak", "Tybi", "Mecheir", "Phanemoth", "Pharmuthe", "Pachon", "Payni",
     "Epeiph", "Mesore", "Epagomenai"},
    {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 5},
};

const Calendar kCoptic = {
    kCopticName,
    "E.D.",
    "Era of Diocletian",
    "Coptic dates before 29th August 284 A.D. are not well defined",
    {4996, -2661453, 1, 13, 4, 1461, 0, 3, 1, 30, 0, 0, 0, 0, 0},
    false,
    kCopticFirstDay,
    14629964,
    13,
    13,
    CopticLeap,
    {"Thoth", "Paophi", "Athyr", "Cohiac", "Tybi", "Mesir", "Phanemoth", "Pharmouti", "Pachons", "Payni",
     "Epiphi", "Mesori", "Nisi/Kebus"},
    {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 5},
};

// The computational year begins with Vaisakha, so that the leap day
// (31 Chaitra) ends it.
const Calendar kSaka = {
    kSakaName,
    "E.S.",
    "Saka Era",
    "Saka dates before 22nd March 79 A.D. are not well defined",
    {4794, -2660229, 2, 12, 4, 1461, 0, 3, 1, 31, 0, 0, 184, -10372235, -36},
    true,
    kSakaFirstDay,
    14628530,
    12,
    1,
    SakaLeap,
    {"Chaitra", "Vaisakha", "Jyaistha", "Asadha", "Sravana", "Bhadra", "Asvina", "Kartika", "Agrahayana",
     "Pausha", "Magha", "Phalguna", nullptr},
    {30, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30, 0},
};

const char* MonthName(const Calendar& cal, int32_t month) {
  if (month < 1 || month > cal.months) return nullptr;
  return cal.monthNames[static_cast<std::size_t>(month - 1)];
}

int32_t DaysInMonth(const Calendar& cal, int32_t month, int32_t year) {
  if (month < 1 || month > cal.months) return 0;
  const int32_t days = cal.monthLengths[static_cast<std::size_t>(month - 1)];
  return month == cal.leapMonth && cal.isLeapYear(year) ? days + 1 : days;
}

int32_t YearLength(const Calendar& cal, int32_t year) {
  int32_t days = cal.isLeapYear(year) ? 1 : 0;
  for (int32_t m = 0; m < cal.months; ++m) days += cal.monthLengths[static_cast<std::size_t>(m)];
  return days;
}

}  // namespace tab

void TCalTabular::SetDate(int32_t d, int32_t m, int32_t y, int32_t, int32_t, int32_t) {
  day = d;
  month = m;
  year = y;
  bc = 0;
  Recompute();
}

namespace {

// Calls f with the calendar's definition named as a constant where it is
// one of the four, so that its parameters fold into the inlined arithmetic.
template <typename F>
void WithDefinition(const tab::Calendar* cal, F f) {
  if (cal == &tab::kIslamic) {
    f(tab::kIslamic);
  } else if (cal == &tab::kEgyptian) {
    f(tab::kEgyptian);
  } else if (cal == &tab::kCoptic) {
    f(tab::kCoptic);
  } else if (cal == &tab::kSaka) {
    f(tab::kSaka);
  } else {
    f(*cal);
  }
}

}  // namespace

bool TCalTabular::SetDayNumber(DayNumber n) {
  dayNumber = n;
  if (!IsDefined()) return false;
  WithDefinition(cal_, [this](const tab::Calendar& c) { DayToDate(*this, c.params, c.saka); });
  return true;
}

int32_t TCalTabular::DaysInMonth(int32_t m, int32_t y, int32_t, int32_t) {
  return tab::DaysInMonth(*cal_, m, y);
}

DayNumber TCalTabular::YearStart(int32_t y, int32_t) const {
  TCalTabular t(*cal_);
  t.SetDate(1, 1, y, 0, 0, 0);
  return t.dayNumber;
}

std::string TCalTabular::DayMonthText() const {
  return Format("%d%s %s", day, OrdinalSuffix(day), MonthName(month, year));
}

std::string TCalTabular::LongText() const {
  if (!IsDefined()) return cal_->undefinedText;
  return Format("The %d%s day of %s in the %d%s year of the %s", day, OrdinalSuffix(day),
                MonthName(month, year), year, OrdinalSuffix(year), cal_->eraPhrase);
}

std::string TCalTabular::YearDescription() const {
  return Format("%s %04d - a %s year with %d days", eraText, year, IsLeapYear(year, 0) ? "leap" : "common",
                tab::YearLength(*cal_, year));
}

void TCalTabular::Recompute() {
  WithDefinition(cal_, [this](const tab::Calendar& c) { DateToDay(*this, c.params, c.saka); });
}

}  // namespace vardex
