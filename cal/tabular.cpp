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

// Month tables: name and days of a common year, month 1 first.

const Calendar kIslamic = {
    .name = kIslamicName,
    .era = "A.H.",
    .eraPhrase = "Hegira",
    .undefinedText = "Islamic dates before 16th July 622 A.D. are not defined",
    .params = {.y = 5519,
               .j = -2653913,
               .m = 1,
               .n = 12,
               .r = 30,
               .p = 10631,
               .q = 14,
               .v = 15,
               .u = 100,
               .s = 2951,
               .t = 51,
               .w = 10},
    .saka = false,
    .firstDay = kIslamicFirstDay,
    .lastExactDay = 14265799,
    .months = 12,
    .leapMonth = 12,
    .isLeapYear = IslamicLeap,
    .monthNames = {"Muharram", "Safar", "Rabî' I", "Rabî' II", "Jumada I", "Jumada II", "Rajab", "Sha'bân",
                   "Ramadân", "Shawwâl", "Dhu'l-qu'da", "Dhu'l-hejji", nullptr},
    .monthLengths = {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
};

const Calendar kEgyptian = {
    .name = kEgyptianName,
    .era = "E.N.",
    .eraPhrase = "Era of Nabonasser",
    .undefinedText = "Egyptian dates before 26th February 747 B.C. are not well defined",
    .params = {.y = 3968,
               .j = -2661530,
               .m = 1,
               .n = 13,
               .r = 1,
               .p = 365,
               .q = 0,
               .v = 0,
               .u = 1,
               .s = 30,
               .t = 0,
               .w = 0},
    .saka = false,
    .firstDay = kEgyptianFirstDay,
    .lastExactDay = 14621849,
    .months = 13,
    .leapMonth = 0,
    .isLeapYear = EgyptianLeap,
    .monthNames = {"Thot", "Paophi", "Athyr", "Choiak", "Tybi", "Mecheir", "Phanemoth", "Pharmuthe", "Pachon",
                   "Payni", "Epeiph", "Mesore", "Epagomenai"},
    .monthLengths = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 5},
};

const Calendar kCoptic = {
    .name = kCopticName,
    .era = "E.D.",
    .eraPhrase = "Era of Diocletian",
    .undefinedText = "Coptic dates before 29th August 284 A.D. are not well defined",
    .params = {.y = 4996,
               .j = -2661453,
               .m = 1,
               .n = 13,
               .r = 4,
               .p = 1461,
               .q = 0,
               .v = 3,
               .u = 1,
               .s = 30,
               .t = 0,
               .w = 0},
    .saka = false,
    .firstDay = kCopticFirstDay,
    .lastExactDay = 14629964,
    .months = 13,
    .leapMonth = 13,
    .isLeapYear = CopticLeap,
    .monthNames = {"Thoth", "Paophi", "Athyr", "Cohiac", "Tybi", "Mesir", "Phanemoth", "Pharmouti", "Pachons",
                   "Payni", "Epiphi", "Mesori", "Nisi/Kebus"},
    .monthLengths = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 5},
};

// The computational year begins with Vaisakha, so that the leap day
// (31 Chaitra) ends it.
const Calendar kSaka = {
    .name = kSakaName,
    .era = "E.S.",
    .eraPhrase = "Saka Era",
    .undefinedText = "Saka dates before 22nd March 79 A.D. are not well defined",
    .params = {.y = 4794,
               .j = -2660229,
               .m = 2,
               .n = 12,
               .r = 4,
               .p = 1461,
               .q = 0,
               .v = 3,
               .u = 1,
               .s = 31,
               .t = 0,
               .w = 0,
               .centA = 184,
               .centB = -10372235,
               .centC = -36},
    .saka = true,
    .firstDay = kSakaFirstDay,
    .lastExactDay = 14628530,
    .months = 12,
    .leapMonth = 1,
    .isLeapYear = SakaLeap,
    .monthNames = {"Chaitra", "Vaisakha", "Jyaistha", "Asadha", "Sravana", "Bhadra", "Asvina", "Kartika",
                   "Agrahayana", "Pausha", "Magha", "Phalguna", nullptr},
    .monthLengths = {30, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30, 0},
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
