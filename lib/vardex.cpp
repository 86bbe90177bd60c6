#include "lib/vardex.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "base/arith.h"
#include "base/input.h"
#include "base/version.h"
#include "cal/isoweek.h"
#include "cal/registry.h"
#include "formats/cells.h"
#include "formats/edtf.h"
#include "formats/gedcomdate.h"
#include "formats/iso.h"
#include "formats/json.h"
#include "formats/shortforms.h"
#include "host/memory/window.h"
#include "report/display.h"
#include "report/jsonreport.h"

namespace vardex {

namespace {

// Not vsnprintf'd through base/format: the conversions must not allocate,
// and a message that does not fit is cut, not lost.
[[gnu::format(printf, 3, 4)]] int Fail(vardex_error* error, int code, const char* format, ...) {
  if (error) {
    error->code = code;
    va_list args;
    va_start(args, format);
    std::vsnprintf(error->message, sizeof error->message, format, args);
    va_end(args);
  }
  return code;
}

int Ok(vardex_error* error) {
  if (error) {
    error->code = VARDEX_OK;
    error->message[0] = '\0';
  }
  return VARDEX_OK;
}

// Every entry point runs inside this: nothing thrown crosses into C.
template <typename F>
int Guarded(vardex_error* error, F&& body) {
  try {
    return body();
  } catch (const TInputError& e) {
    return Fail(error, VARDEX_E_INPUT, "%s", e.what());
  } catch (const std::bad_alloc&) {
    return Fail(error, VARDEX_E_INTERNAL, "out of memory");
  } catch (const std::exception& e) {
    return Fail(error, VARDEX_E_INTERNAL, "%s", e.what());
  } catch (...) {
    return Fail(error, VARDEX_E_INTERNAL, "unknown failure");
  }
}

// Reckoning names are ASCII; a caller's capitals are let pass, as the
// command line lets them.
bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
    if (x != *b) return false;
  }
  return *a == *b;
}

const TReckoningRow* RowNamed(const char* name) {
  if (!name) return nullptr;
  for (const TReckoningRow& row : kReckonings)
    if (SameName(name, row.name)) return &row;
  return nullptr;
}

const TReckoningRow* RowAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kReckonings.size()) return nullptr;
  return &kReckonings[static_cast<std::size_t>(index)];
}

// The reckonings read as day, month and year: those `vardex convert` reads
// so. Their engines are made on the stack below, so that converting
// allocates nothing.
constexpr bool HasFields(const TReckoningRow& row) {
  return row.form == TInputForm::kGregorian || row.form == TInputForm::kJulian ||
         row.form == TInputForm::kOwnMonths;
}

// Years are astronomical in these, as in ISO dates.
constexpr bool HasEras(const TReckoningRow& row) {
  return row.form == TInputForm::kGregorian || row.form == TInputForm::kJulian;
}

// Runs f(engine, probe) with two engines of the reckoning; false for a
// reckoning without fields.
template <typename F>
bool WithEngines(TReckoning id, F&& f) {
  auto run = [&f](auto engine, auto probe) {
    f(static_cast<TCalBase&>(engine), static_cast<TCalBase&>(probe));
    return true;
  };
  switch (id) {
    case TReckoning::kGregorian:
      return run(TCalGreg(), TCalGreg());
    case TReckoning::kJulian:
      return run(TCalJul(), TCalJul());
    case TReckoning::kRepublican:
      return run(TCalFrr(), TCalFrr());
    case TReckoning::kJewish:
      return run(TCalJew(), TCalJew());
    case TReckoning::kIslamic:
      return run(TCalIsl(), TCalIsl());
    case TReckoning::kEgyptian:
      return run(TCalEgy(), TCalEgy());
    case TReckoning::kCoptic:
      return run(TCalCop(), TCalCop());
    case TReckoning::kSaka:
      return run(TCalSak(), TCalSak());
    case TReckoning::kBahai:
      return run(TCalBah(), TCalBah());
    case TReckoning::kPersian:
      return run(TCalPer(), TCalPer());
    case TReckoning::kEthiopic:
      return run(TCalEth(), TCalEth());
    case TReckoning::kUmmAlQura:
      return run(TCalUmq(), TCalUmq());
    case TReckoning::kArmenian:
      return run(TCalArm(), TCalArm());
    case TReckoning::kByzantine:
      return run(TCalByz(), TCalByz());
    default:
      return false;
  }
}

constexpr bool EngineOnStack(TReckoning id) {
  switch (id) {
    case TReckoning::kGregorian:
    case TReckoning::kJulian:
    case TReckoning::kRepublican:
    case TReckoning::kJewish:
    case TReckoning::kIslamic:
    case TReckoning::kEgyptian:
    case TReckoning::kCoptic:
    case TReckoning::kSaka:
    case TReckoning::kBahai:
    case TReckoning::kPersian:
    case TReckoning::kEthiopic:
    case TReckoning::kUmmAlQura:
    case TReckoning::kArmenian:
    case TReckoning::kByzantine:
      return true;
    default:
      return false;
  }
}

constexpr bool EveryFieldReckoningHasAnEngine() {
  for (const TReckoningRow& row : kReckonings)
    if (HasFields(row) != EngineOnStack(row.id)) return false;
  return true;
}
static_assert(EveryFieldReckoningHasAnEngine(),
              "a new day-month-year reckoning needs its case in WithEngines");

// The years in which the program reckons days, astronomical where the
// reckoning has eras: wider than `vardex convert` reads (1 to 9999), so
// that every day the library gives in fields it also reads back.
TYears YearsOf(const TReckoningRow& row) {
  TYears years{};
  WithEngines(row.id, [&](TCalBase& cal, TCalBase&) {
    // A reckoning that begins or ends inside the range (an era from its
    // year 1, a table) has its own first or last year there.
    if (cal.SetDayNumber(static_cast<DayNumber>(kFirstJulianDay + JDOffset)))
      years.first = cal.bc ? 1 - cal.year : cal.year;
    else
      years.first = cal.FirstYear();
    years.last =
        cal.SetDayNumber(static_cast<DayNumber>(kLastJulianDay + JDOffset)) ? cal.year : cal.LastYear();
  });
  return years;
}

// The row of a name that vardex_jd and vardex_fields take, or the status
// why not.
int FieldRow(const char* name, const TReckoningRow*& row, vardex_error* error) {
  if (!name) return Fail(error, VARDEX_E_ARGUMENT, "no reckoning given");
  row = RowNamed(name);
  if (!row) return Fail(error, VARDEX_E_RECKONING, "unknown reckoning '%.64s'", name);
  if (!HasFields(*row))
    return Fail(error, VARDEX_E_UNSUPPORTED, "the %s reckoning is not read as day, month and year",
                row->name);
  return VARDEX_OK;
}

// The Julian Day of a date, checked, on engines of the row's reckoning.
int CheckedJulianDay(const TReckoningRow& row, const TYears& years, TCalBase& cal, TCalBase& probe,
                     int32_t day, int32_t month, int32_t year, int64_t* jd, vardex_error* error) {
  if (year < years.first || year > years.last)
    return Fail(error, VARDEX_E_RANGE, "year %d is outside the years %d to %d of the %s reckoning", year,
                years.first, years.last, row.name);
  if (day < 1 || day > 31) return Fail(error, VARDEX_E_DATE, "day %d is not a day of a month", day);
  const bool bc = HasEras(row) && year <= 0;
  const int32_t eraYear = bc ? 1 - year : year;
  const char* monthName = month >= 1 && month <= 20 ? cal.MonthName(month, eraYear) : nullptr;
  if (!monthName)
    return Fail(error, VARDEX_E_DATE, "month %d is not a month of year %d of the %s calendar", month, eraYear,
                cal.Name());
  cal.SetDate(day, month, eraYear, jul::kStyleJanuary, 0, bc ? 1 : 0);
  const DayNumber n = cal.dayNumber;
  const int64_t julianDay = int64_t{n} - JDOffset;
  if (!probe.SetDayNumber(n))
    return Fail(error, VARDEX_E_UNDEFINED, "%d %s %d lies outside the %s calendar", day, monthName, eraYear,
                cal.Name());
  if (probe.day != day || probe.MonthInYear() != month || probe.year != eraYear || probe.bc != (bc ? 1 : 0))
    return Fail(error, VARDEX_E_DATE, "%d %s %d%s is not a date of the %s calendar", day, monthName, eraYear,
                bc ? " B.C." : "", cal.Name());
  if (julianDay < kFirstJulianDay || julianDay > kLastJulianDay)
    return Fail(error, VARDEX_E_RANGE, "%d %s %d%s lies outside Julian Days %lld to %lld", day, monthName,
                eraYear, bc ? " B.C." : "", static_cast<long long>(kFirstJulianDay),
                static_cast<long long>(kLastJulianDay));
  if (jd) *jd = julianDay;
  return VARDEX_OK;
}

int JulianDayOf(const char* reckoning, int32_t day, int32_t month, int32_t year, int64_t* jd,
                vardex_error* error) {
  const TReckoningRow* row = nullptr;
  if (const int status = FieldRow(reckoning, row, error)) return status;
  const TYears years = YearsOf(*row);
  int status = VARDEX_OK;
  WithEngines(row->id, [&](TCalBase& cal, TCalBase& probe) {
    status = CheckedJulianDay(*row, years, cal, probe, day, month, year, jd, error);
  });
  return status ? status : Ok(error);
}

// The numbers of a day that vardex_values gives, by kind of reckoning.
enum class TValueSet : uint8_t { kNone, kFields, kChinese, kMayan, kIsoWeek, kJulianDay };

constexpr const char* kFieldValues[] = {"day", "month",   "year",      "era_year",
                                        "bc",  "weekday", "leap_year", "days_in_month"};
constexpr const char* kChineseValues[] = {"day",   "month", "leap_month", "year",
                                          "cycle", "stem",  "branch",     "gregorian_year"};
constexpr const char* kMayanValues[] = {"baktun",     "katun",          "tun",          "uinal",
                                        "kin",        "tzolkin_number", "tzolkin_name", "haab_day",
                                        "haab_month", "lord_of_night"};
constexpr const char* kIsoWeekValues[] = {"year", "week", "weekday"};
constexpr const char* kJulianDayValues[] = {"jd"};
constexpr int kMostValues = 10;

TValueSet ValueSetOf(const TReckoningRow& row) {
  if (HasFields(row)) return TValueSet::kFields;
  switch (row.id) {
    case TReckoning::kEnglish:
    case TReckoning::kIso:
      return TValueSet::kFields;
    case TReckoning::kChinese:
      return TValueSet::kChinese;
    case TReckoning::kMayan:
      return TValueSet::kMayan;
    case TReckoning::kIsoWeek:
      return TValueSet::kIsoWeek;
    case TReckoning::kJulianDay:
      return TValueSet::kJulianDay;
    default:
      return TValueSet::kNone;
  }
}

template <std::size_t N>
constexpr std::pair<const char* const*, int> Names(const char* const (&names)[N]) {
  static_assert(N <= kMostValues);
  return {names, static_cast<int>(N)};
}

std::pair<const char* const*, int> ValueNames(TValueSet set) {
  switch (set) {
    case TValueSet::kFields:
      return Names(kFieldValues);
    case TValueSet::kChinese:
      return Names(kChineseValues);
    case TValueSet::kMayan:
      return Names(kMayanValues);
    case TValueSet::kIsoWeek:
      return Names(kIsoWeekValues);
    case TValueSet::kJulianDay:
      return Names(kJulianDayValues);
    case TValueSet::kNone:
      break;
  }
  return {nullptr, 0};
}

void FieldValues(TCalBase& cal, int32_t* v) {
  const int32_t month = cal.MonthInYear();
  v[0] = cal.day;
  v[1] = month;
  v[2] = cal.bc ? 1 - cal.year : cal.year;
  v[3] = cal.year;
  v[4] = cal.bc;
  v[5] = WeekdayOf(cal.dayNumber);
  v[6] = cal.IsLeapYear(cal.year, cal.bc) ? 1 : 0;
  v[7] = cal.DaysInMonth(month, cal.year, jul::kStyleJanuary, cal.bc);
}

// Computes the values of days on one set of engines, made once for many
// days: Compute(n, values) is false for a day outside the reckoning.
class TValueEngine {
 public:
  explicit TValueEngine(const TReckoningRow& row) : id(row.id), set(ValueSetOf(row)) {}

  bool Compute(DayNumber n, int32_t* v) {
    switch (id) {
      case TReckoning::kGregorian:
      case TReckoning::kIso:
        return Fields(gregorian, n, v);
      case TReckoning::kJulian:
        return Fields(julian, n, v);
      case TReckoning::kEnglish:
        return Fields(english, n, v);
      case TReckoning::kRepublican:
        return Fields(republican, n, v);
      case TReckoning::kJewish:
        return Fields(jewish, n, v);
      case TReckoning::kIslamic:
        return Fields(islamic, n, v);
      case TReckoning::kEgyptian:
        return Fields(egyptian, n, v);
      case TReckoning::kCoptic:
        return Fields(coptic, n, v);
      case TReckoning::kSaka:
        return Fields(saka, n, v);
      case TReckoning::kBahai:
        return Fields(bahai, n, v);
      case TReckoning::kPersian:
        return Fields(persian, n, v);
      case TReckoning::kEthiopic:
        return Fields(ethiopic, n, v);
      case TReckoning::kUmmAlQura:
        return Fields(ummAlQura, n, v);
      case TReckoning::kArmenian:
        return Fields(armenian, n, v);
      case TReckoning::kByzantine:
        return Fields(byzantine, n, v);
      case TReckoning::kChinese:
        return Chinese(n, v);
      case TReckoning::kMayan:
        return Mayan(n, v);
      case TReckoning::kIsoWeek:
        return IsoWeek(n, v);
      case TReckoning::kJulianDay:
        v[0] = static_cast<int32_t>(int64_t{n} - JDOffset);
        return true;
      default:
        return false;
    }
  }

  const TReckoning id;
  const TValueSet set;

 private:
  template <typename Cal>
  static bool Fields(Cal& cal, DayNumber n, int32_t* v) {
    if (!cal.SetDayNumber(n) || !cal.IsDefined()) return false;
    FieldValues(cal, v);
    return true;
  }

  static bool Chinese(DayNumber n, int32_t* v) {
    // The engine keeps the month tables of the years it has met, so one
    // per thread serves every call.
    thread_local TCalChi chi;
    if (!chi.SetDayNumber(n) || !chi.IsDefined()) return false;
    v[0] = chi.day;
    v[1] = chi.month;
    v[2] = chi.leap;
    v[3] = static_cast<int32_t>(FloorMod<int64_t>(int64_t{chi.year} - 1, 60) + 1);
    v[4] = chi::CycleOf(chi.year);
    v[5] = chi::StemOf(chi.year);
    v[6] = chi::BranchOf(chi.year);
    v[7] = chi.year - chi::kYearOffset;
    return true;
  }

  bool Mayan(DayNumber n, int32_t* v) {
    if (!mayan.SetDayNumber(n) || !mayan.IsDefined()) return false;
    for (int i = 0; i < 5; ++i) v[i] = mayan.longCount[static_cast<std::size_t>(4 - i)];
    v[5] = mayan.tzolkinNumber;
    v[6] = mayan.tzolkinName;
    v[7] = mayan.day;
    v[8] = mayan.haabMonth;
    v[9] = mayan.LordOfTheNight();
    return true;
  }

  static bool IsoWeek(DayNumber n, int32_t* v) {
    const TCalISO iso(n);
    if (!iso.IsDefined()) return false;
    v[0] = iso.year;
    v[1] = iso.week;
    v[2] = iso.day;
    return true;
  }

  TCalGreg gregorian;
  TCalJul julian;
  TCalJG english;
  TCalFrr republican;
  TCalJew jewish;
  TCalIsl islamic;
  TCalEgy egyptian;
  TCalCop coptic;
  TCalSak saka;
  TCalBah bahai;
  TCalPer persian;
  TCalEth ethiopic;
  TCalUmq ummAlQura;
  TCalArm armenian;
  TCalByz byzantine;
  TCalMay mayan;
};

// The row of a name that vardex_values takes, or the status why not.
int ValueRow(const char* name, const TReckoningRow*& row, vardex_error* error) {
  if (!name) return Fail(error, VARDEX_E_ARGUMENT, "no reckoning given");
  row = RowNamed(name);
  if (!row) return Fail(error, VARDEX_E_RECKONING, "unknown reckoning '%.64s'", name);
  if (ValueSetOf(*row) == TValueSet::kNone)
    return Fail(error, VARDEX_E_UNSUPPORTED, "the %s reckoning has no values of a day", row->name);
  return VARDEX_OK;
}

int UndefinedDay(vardex_error* error, int64_t jd, const TReckoningRow& row) {
  return Fail(error, VARDEX_E_UNDEFINED, "Julian Day %lld lies outside the %s reckoning",
              static_cast<long long>(jd), row.name);
}

int CheckJulianDay(int64_t jd, vardex_error* error) {
  if (jd < kFirstJulianDay || jd > kLastJulianDay)
    return Fail(error, VARDEX_E_RANGE, "Julian Day %lld is outside %lld to %lld", static_cast<long long>(jd),
                static_cast<long long>(kFirstJulianDay), static_cast<long long>(kLastJulianDay));
  return VARDEX_OK;
}

int Deliver(const std::string& text, char* buffer, std::size_t size, std::size_t* needed,
            vardex_error* error) {
  if (needed) *needed = text.size() + 1;
  if (size < text.size() + 1 || !buffer) {
    if (buffer && size > 0) buffer[0] = '\0';
    return Fail(error, VARDEX_E_BUFFER, "the text needs %zu bytes, the buffer holds %zu", text.size() + 1,
                buffer ? size : std::size_t{0});
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return Ok(error);
}

void CopyText(const std::string& text, char* out, std::size_t size) {
  std::snprintf(out, size, "%s", text.c_str());
}

}  // namespace

}  // namespace vardex

using namespace vardex;

extern "C" {

VARDEX_API const char* vardex_version(void) { return kVersion; }

VARDEX_API int vardex_reckoning_count(void) { return static_cast<int>(kReckonings.size()); }

VARDEX_API const char* vardex_reckoning_name(int index) {
  const TReckoningRow* row = RowAt(index);
  return row ? row->name : nullptr;
}

VARDEX_API const char* vardex_reckoning_label(int index) {
  const TReckoningRow* row = RowAt(index);
  return row ? row->label : nullptr;
}

VARDEX_API int vardex_reckoning_features(int index) {
  const TReckoningRow* row = RowAt(index);
  if (!row) return 0;
  return (HasFields(*row) ? VARDEX_HAS_FIELDS : 0) | (row->Tabulates() ? VARDEX_TABULATES : 0) |
         (row->form != TInputForm::kNone ? VARDEX_CONVERT_READS : 0);
}

VARDEX_API int vardex_reckoning_years(int index, int32_t* first, int32_t* last) {
  const TReckoningRow* row = RowAt(index);
  if (!row || !HasFields(*row)) return 0;
  const TYears years = YearsOf(*row);
  if (first) *first = years.first;
  if (last) *last = years.last;
  return 1;
}

VARDEX_API int vardex_reckoning_tabulated_years(int index, int32_t* first, int32_t* last) {
  const TReckoningRow* row = RowAt(index);
  if (!row || !row->Tabulates()) return 0;
  if (first) *first = row->tabulated.first;
  if (last) *last = row->tabulated.last;
  return 1;
}

VARDEX_API int vardex_reckoning_field_count(int index) {
  const TReckoningRow* row = RowAt(index);
  return row && HasFields(*row) ? 3 : 0;
}

VARDEX_API const char* vardex_reckoning_field_name(int index, int field) {
  static constexpr const char* kFields[] = {"day", "month", "year"};
  if (field < 0 || field >= vardex_reckoning_field_count(index)) return nullptr;
  return kFields[field];
}

VARDEX_API const char* vardex_month_name(const char* reckoning, int32_t month, int32_t year) {
  const TReckoningRow* row = RowNamed(reckoning);
  if (!row || !HasFields(*row) || month < 1 || month > 20) return nullptr;
  const TYears years = YearsOf(*row);
  if (year < years.first || year > years.last) return nullptr;
  const char* name = nullptr;
  WithEngines(row->id, [&](TCalBase& cal, TCalBase&) {
    name = cal.MonthName(month, HasEras(*row) && year <= 0 ? 1 - year : year);
  });
  return name;
}

VARDEX_API int vardex_jd(const char* reckoning, int32_t day, int32_t month, int32_t year, int64_t* jd,
                         vardex_error* error) {
  if (!jd) return Fail(error, VARDEX_E_ARGUMENT, "no place for the Julian Day");
  return Guarded(error, [&] { return JulianDayOf(reckoning, day, month, year, jd, error); });
}

VARDEX_API int vardex_valid(const char* reckoning, int32_t day, int32_t month, int32_t year,
                            vardex_error* error) {
  return Guarded(error, [&] { return JulianDayOf(reckoning, day, month, year, nullptr, error); }) ==
         VARDEX_OK;
}

VARDEX_API int vardex_fields(const char* reckoning, int64_t jd, struct vardex_fields* out,
                             vardex_error* error) {
  if (!out) return Fail(error, VARDEX_E_ARGUMENT, "no place for the fields");
  return Guarded(error, [&] {
    const TReckoningRow* row = nullptr;
    if (const int status = FieldRow(reckoning, row, error)) return status;
    if (const int status = CheckJulianDay(jd, error)) return status;
    int status = VARDEX_OK;
    WithEngines(row->id, [&](TCalBase& cal, TCalBase&) {
      if (!cal.SetDayNumber(static_cast<DayNumber>(jd + JDOffset))) {
        status = Fail(error, VARDEX_E_UNDEFINED, "Julian Day %lld lies before the %s calendar's first day",
                      static_cast<long long>(jd), cal.Name());
        return;
      }
      const int32_t month = cal.MonthInYear();
      out->day = cal.day;
      out->month = month;
      out->era_year = cal.year;
      out->bc = cal.bc;
      out->year = cal.bc ? 1 - cal.year : cal.year;
      out->weekday = WeekdayOf(cal.dayNumber);
      out->leap_year = cal.IsLeapYear(cal.year, cal.bc) ? 1 : 0;
      out->days_in_month = cal.DaysInMonth(month, cal.year, jul::kStyleJanuary, cal.bc);
      out->month_name = cal.MonthName(month, cal.year);
    });
    return status ? status : Ok(error);
  });
}

VARDEX_API int vardex_report(int64_t jd, int flags, char* buffer, size_t size, size_t* needed,
                             vardex_error* error) {
  if (flags & ~VARDEX_JSON) return Fail(error, VARDEX_E_ARGUMENT, "unknown flags %d", flags);
  if (const int status = CheckJulianDay(jd, error)) return status;
  return Guarded(error, [&] {
    // As `vardex convert jd` makes it: New Year's Day style 1, UTF-8.
    host::TMemoryWindow window;
    TDisplay display(window);
    display.SetNewYearStyle(jul::kStyleJanuary, 0);
    display.SetOemText(false);
    display.ShowConversion(static_cast<DayNumber>(jd + JDOffset), LocalToday(), false);
    if (flags & VARDEX_JSON)
      return Deliver(formats::DumpJson(ConversionJson(display)), buffer, size, needed, error);
    std::ostringstream text;
    display.SaveText(text);
    return Deliver(text.str(), buffer, size, needed, error);
  });
}

VARDEX_API int vardex_tabulation(const char* reckoning, int32_t year, int flags, char* buffer, size_t size,
                                 size_t* needed, vardex_error* error) {
  if (flags & ~(VARDEX_JSON | VARDEX_ALMANAC))
    return Fail(error, VARDEX_E_ARGUMENT, "unknown flags %d", flags);
  if (!reckoning) return Fail(error, VARDEX_E_ARGUMENT, "no reckoning given");
  const TReckoningRow* row = RowNamed(reckoning);
  if (!row) return Fail(error, VARDEX_E_RECKONING, "unknown reckoning '%.64s'", reckoning);
  if (!row->Tabulates())
    return Fail(error, VARDEX_E_UNSUPPORTED, "the %s reckoning does not tabulate", row->name);
  if (year < row->tabulated.first || year > row->tabulated.last)
    return Fail(error, VARDEX_E_RANGE, "year %d is outside the years %d to %d the %s reckoning tabulates",
                year, row->tabulated.first, row->tabulated.last, row->name);
  return Guarded(error, [&] {
    host::TMemoryWindow window;
    TDisplay display(window);
    display.SetOemText(false);
    if (flags & VARDEX_ALMANAC) {
      display.ShowAlmanac(row->code, year, LocalToday());
    } else {
      display.ShowYearCalendar(row->code, year);
    }
    if (!window.messages.empty())
      return Fail(error, VARDEX_E_INPUT, "%s", window.messages.front().text.c_str());
    if (flags & VARDEX_JSON)
      return Deliver(formats::DumpJson(TabulationJson(display)), buffer, size, needed, error);
    std::ostringstream text;
    display.SaveText(text);
    return Deliver(text.str(), buffer, size, needed, error);
  });
}

VARDEX_API int vardex_parse_iso(const char* text, int64_t* jd, vardex_error* error) {
  if (!text || !jd) return Fail(error, VARDEX_E_ARGUMENT, "no text or no place for the Julian Day");
  return Guarded(error, [&] {
    *jd = int64_t{formats::ParseIsoDay(text)} - JDOffset;
    return Ok(error);
  });
}

VARDEX_API int vardex_parse_edtf(const char* text, vardex_edtf* out, vardex_error* error) {
  if (!text || !out) return Fail(error, VARDEX_E_ARGUMENT, "no text or no place for the value");
  return Guarded(error, [&] {
    const formats::TEdtfValue value = formats::ParseEdtf(text);
    auto bound = [](const std::optional<DayNumber>& day, formats::TEdtfBound b, int64_t& jd) {
      jd = day ? int64_t{*day} - JDOffset : 0;
      if (day) return VARDEX_BOUND_DAY;
      return b == formats::TEdtfBound::kOpen ? VARDEX_BOUND_OPEN : VARDEX_BOUND_UNKNOWN;
    };
    out->earliest_bound = bound(value.earliest, value.earliestBound, out->earliest);
    out->latest_bound = bound(value.latest, value.latestBound, out->latest);
    out->level = value.level;
    out->kind = static_cast<int32_t>(value.kind);
    return Ok(error);
  });
}

VARDEX_API int vardex_parse_gedcom(const char* value, int version, vardex_gedcom* out, vardex_error* error) {
  if (!value || !out) return Fail(error, VARDEX_E_ARGUMENT, "no value or no place for what it says");
  if (version != VARDEX_GEDCOM_551 && version != VARDEX_GEDCOM_70)
    return Fail(error, VARDEX_E_ARGUMENT, "unknown GEDCOM version %d", version);
  return Guarded(error, [&] {
    const formats::TGedcomDate date = formats::ParseGedcomDate(
        value, version == VARDEX_GEDCOM_70 ? formats::TGedcomVersion::k70 : formats::TGedcomVersion::k551,
        LocalToday());
    out->has_earliest = date.earliest ? 1 : 0;
    out->has_latest = date.latest ? 1 : 0;
    out->earliest = date.earliest ? int64_t{*date.earliest} - JDOffset : 0;
    out->latest = date.latest ? int64_t{*date.latest} - JDOffset : 0;
    out->calendar = formats::GedcomCalendarName(date.calendar);
    CopyText(date.qualifier, out->qualifier, sizeof out->qualifier);
    CopyText(date.note, out->note, sizeof out->note);
    if (!date.problem.empty()) return Fail(error, VARDEX_E_INPUT, "%s", date.problem.c_str());
    return Ok(error);
  });
}

}  // extern "C"

namespace vardex {
namespace {

// One row of an array call: where valid is given it records the row and
// the call goes on; else the first bad row ends the call, named.
struct TRows {
  uint8_t* valid;
  std::size_t good = 0;

  // Returns the status that ends the call, VARDEX_OK to go on.
  template <typename Retry>
  int Record(std::size_t i, int status, vardex_error* error, Retry&& retry) {
    if (valid) {
      valid[i] = status == VARDEX_OK ? 1 : 0;
      if (status == VARDEX_OK) ++good;
      return VARDEX_OK;
    }
    if (status == VARDEX_OK) {
      ++good;
      return VARDEX_OK;
    }
    // The message is made only now: a batch of bad rows formats none.
    vardex_error why{};
    retry(&why);
    return Fail(error, status, "row %zu: %s", i, why.message);
  }
};

// The eight arithmetic reckonings share the arithmetic of cal/calbase.h.
// Inlined here with each one's constants, and a date checked against its
// month's length instead of by converting it back, a column converts
// several times faster than through the engines' virtual calls; a test
// holds both paths to the same answers, every day of every month of years
// across the whole range.
template <typename Cal>
[[gnu::always_inline]] inline bool FastJulianDay(Cal& cal, const CalParams& p, bool saka,
                                                 const tab::Calendar* table, const TYears& years, int32_t d,
                                                 int32_t m, int32_t y, int64_t& jd) {
  if (y < years.first || y > years.last || d < 1 || d > 31 || m < 1 || m > 20) return false;
  if constexpr (std::is_same_v<Cal, TCalGreg> || std::is_same_v<Cal, TCalJul>) {
    static constexpr int32_t kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m > 12) return false;
    const bool leap =
        std::is_same_v<Cal, TCalGreg> ? y % 4 == 0 && (y % 100 != 0 || y % 400 == 0) : y % 4 == 0;
    if (d > kDays[m] + (m == 2 && leap ? 1 : 0)) return false;
  } else if constexpr (std::is_same_v<Cal, TCalFrr>) {
    if (d > (m <= 12 ? 30 : m == frr::kSansculottides ? (frr::IsLeapYear(y) ? 6 : 5) : 0)) return false;
  } else if constexpr (std::is_same_v<Cal, TCalBah>) {
    if (d > (m != bah::kAyyamiHa ? 19 : bah::IsLeapYear(y) ? 5 : 4)) return false;
  } else {
    // The tabular calendars' own month lengths, as tab::DaysInMonth has them.
    if (m > table->months) return false;
    const int32_t days = table->monthLengths[static_cast<std::size_t>(m - 1)];
    if (d > (m == table->leapMonth && table->isLeapYear(y) ? days + 1 : days)) return false;
  }
  // bc 0 with an astronomical year is the year as the arithmetic counts it.
  cal.day = d;
  cal.month = m;
  cal.year = y;
  cal.bc = 0;
  DateToDay(cal, p, saka);
  if (!cal.Cal::IsDefined()) return false;
  const int64_t julianDay = int64_t{cal.dayNumber} - JDOffset;
  if (julianDay < kFirstJulianDay || julianDay > kLastJulianDay) return false;
  jd = julianDay;
  return true;
}

// Runs f(engine, params, saka, table) for an arithmetic reckoning, the
// parameters (and a tabular calendar's data) named as constants; false for
// the others.
template <typename F>
bool WithArithmetic(TReckoning id, F&& f) {
  switch (id) {
    case TReckoning::kGregorian: {
      TCalGreg cal;
      f(cal, greg::kParams, false, nullptr);
      return true;
    }
    case TReckoning::kJulian: {
      TCalJul cal;
      f(cal, jul::kParams, false, nullptr);
      return true;
    }
    case TReckoning::kRepublican: {
      TCalFrr cal;
      f(cal, frr::kParams, false, nullptr);
      return true;
    }
    case TReckoning::kBahai: {
      TCalBah cal;
      f(cal, bah::kParams, false, nullptr);
      return true;
    }
    case TReckoning::kIslamic: {
      TCalIsl cal;
      f(cal, tab::kIslamic.params, tab::kIslamic.saka, &tab::kIslamic);
      return true;
    }
    case TReckoning::kEgyptian: {
      TCalEgy cal;
      f(cal, tab::kEgyptian.params, tab::kEgyptian.saka, &tab::kEgyptian);
      return true;
    }
    case TReckoning::kCoptic: {
      TCalCop cal;
      f(cal, tab::kCoptic.params, tab::kCoptic.saka, &tab::kCoptic);
      return true;
    }
    case TReckoning::kSaka: {
      TCalSak cal;
      f(cal, tab::kSaka.params, tab::kSaka.saka, &tab::kSaka);
      return true;
    }
    default:
      return false;
  }
}

std::string DateText(const TReckoningRow& row, int64_t jd) {
  const DayNumber n = static_cast<DayNumber>(jd + JDOffset);
  std::string text;
  if (row.id == TReckoning::kIso) {
    formats::AppendIsoText(n, text);
    return text;
  }
  if (const formats::TShortForm* form = formats::FindShortForm(row.name))
    form->append(n, {LocalToday(), jul::kStyleJanuary}, text);
  return text;
}

bool HasDateText(const TReckoningRow& row) {
  if (row.id == TReckoning::kIso) return true;
  return formats::FindShortForm(row.name) != nullptr;
}

bool ParsesDates(const TReckoningRow& row) {
  for (const TReckoning id : kColumnsFromOrder)
    if (id == row.id) return true;
  return false;
}

int ParseRow(const char* reckoning, const TReckoningRow*& row, vardex_error* error) {
  if (!reckoning) return Fail(error, VARDEX_E_ARGUMENT, "no reckoning given");
  row = RowNamed(reckoning);
  if (!row) return Fail(error, VARDEX_E_RECKONING, "unknown reckoning '%.64s'", reckoning);
  if (!ParsesDates(*row))
    return Fail(error, VARDEX_E_UNSUPPORTED, "the %s reckoning is not read from text by this call",
                row->name);
  return VARDEX_OK;
}

int ParseWith(formats::TDateCellReader& reader, const char* text, int64_t* jd, vardex_error* error) {
  if (!text) return Fail(error, VARDEX_E_ARGUMENT, "no text given");
  try {
    DayNumber day = 0;
    if (!reader.Read(text, day)) return Fail(error, VARDEX_E_INPUT, "no date: the text is empty");
    if (jd) *jd = int64_t{day} - JDOffset;
    return VARDEX_OK;
  } catch (const TInputError& e) {
    return Fail(error, VARDEX_E_INPUT, "%s", e.what());
  }
}

}  // namespace
}  // namespace vardex

extern "C" {

VARDEX_API int vardex_reckoning_value_count(int index) {
  const TReckoningRow* row = RowAt(index);
  return row ? ValueNames(ValueSetOf(*row)).second : 0;
}

VARDEX_API const char* vardex_reckoning_value_name(int index, int value) {
  const TReckoningRow* row = RowAt(index);
  if (!row) return nullptr;
  const auto [names, count] = ValueNames(ValueSetOf(*row));
  return value >= 0 && value < count ? names[value] : nullptr;
}

VARDEX_API int vardex_values(const char* reckoning, int64_t jd, int32_t* values, int count,
                             vardex_error* error) {
  return Guarded(error, [&] {
    const TReckoningRow* row = nullptr;
    if (const int status = ValueRow(reckoning, row, error)) return status;
    const int needed = ValueNames(ValueSetOf(*row)).second;
    if (!values || count < needed)
      return Fail(error, VARDEX_E_ARGUMENT, "the %s reckoning gives %d values", row->name, needed);
    if (const int status = CheckJulianDay(jd, error)) return status;
    TValueEngine engine(*row);
    if (!engine.Compute(static_cast<DayNumber>(jd + JDOffset), values)) return UndefinedDay(error, jd, *row);
    return Ok(error);
  });
}

VARDEX_API int vardex_jd_array(const char* reckoning, size_t n, const int32_t* day, const int32_t* month,
                               const int32_t* year, int64_t* jd, uint8_t* valid, size_t* good,
                               vardex_error* error) {
  if (good) *good = 0;
  if (n > 0 && (!day || !month || !year || !jd))
    return Fail(error, VARDEX_E_ARGUMENT, "a column or the place for the Julian Days is missing");
  return Guarded(error, [&] {
    const TReckoningRow* row = nullptr;
    if (const int status = FieldRow(reckoning, row, error)) return status;
    const TYears years = YearsOf(*row);
    // The first bad row of a call without a mask, checked again below by
    // the engines for its status and message.
    std::size_t bad = n;
    std::size_t goodRows = 0;
    const bool arithmetic =
        WithArithmetic(row->id, [&](auto& cal, const CalParams& p, bool saka, const tab::Calendar* table) {
          for (std::size_t i = 0; i < n; ++i) {
            int64_t out = 0;
            const bool ok = FastJulianDay(cal, p, saka, table, years, day[i], month[i], year[i], out);
            jd[i] = ok ? out : 0;
            goodRows += ok ? 1 : 0;
            if (valid) {
              valid[i] = ok ? 1 : 0;
            } else if (!ok) {
              bad = i;
              break;
            }
          }
        });
    TRows rows{valid};
    int status = VARDEX_OK;
    WithEngines(row->id, [&](TCalBase& cal, TCalBase& probe) {
      if (arithmetic) {
        rows.good = goodRows;
        if (bad < n) {
          const int s =
              CheckedJulianDay(*row, years, cal, probe, day[bad], month[bad], year[bad], nullptr, nullptr);
          status = rows.Record(bad, s ? s : VARDEX_E_INTERNAL, error, [&](vardex_error* why) {
            CheckedJulianDay(*row, years, cal, probe, day[bad], month[bad], year[bad], nullptr, why);
          });
        }
        return;
      }
      for (std::size_t i = 0; i < n && status == VARDEX_OK; ++i) {
        int64_t out = 0;
        const int s = CheckedJulianDay(*row, years, cal, probe, day[i], month[i], year[i], &out, nullptr);
        jd[i] = s == VARDEX_OK ? out : 0;
        status = rows.Record(i, s, error, [&](vardex_error* why) {
          CheckedJulianDay(*row, years, cal, probe, day[i], month[i], year[i], nullptr, why);
        });
      }
    });
    if (good) *good = rows.good;
    return status ? status : Ok(error);
  });
}

VARDEX_API int vardex_values_array(const char* reckoning, size_t n, const int64_t* jd,
                                   int32_t* const* columns, int ncolumns, uint8_t* valid, size_t* good,
                                   vardex_error* error) {
  if (good) *good = 0;
  if (n > 0 && !jd) return Fail(error, VARDEX_E_ARGUMENT, "no Julian Days given");
  if (ncolumns < 0 || (ncolumns > 0 && !columns))
    return Fail(error, VARDEX_E_ARGUMENT, "no columns for the values");
  return Guarded(error, [&] {
    const TReckoningRow* row = nullptr;
    if (const int status = ValueRow(reckoning, row, error)) return status;
    const int count = ValueNames(ValueSetOf(*row)).second;
    if (ncolumns > count)
      return Fail(error, VARDEX_E_ARGUMENT, "the %s reckoning gives %d values, not %d", row->name, count,
                  ncolumns);
    TValueEngine engine(*row);
    TRows rows{valid};
    int status = VARDEX_OK;
    for (std::size_t i = 0; i < n && status == VARDEX_OK; ++i) {
      int32_t values[kMostValues] = {};
      int s = VARDEX_OK;
      if (jd[i] < kFirstJulianDay || jd[i] > kLastJulianDay) {
        s = VARDEX_E_RANGE;
      } else if (!engine.Compute(static_cast<DayNumber>(jd[i] + JDOffset), values)) {
        s = VARDEX_E_UNDEFINED;
        std::fill(values, values + kMostValues, 0);
      }
      for (int k = 0; k < ncolumns; ++k)
        if (columns[k]) columns[k][i] = s == VARDEX_OK ? values[k] : 0;
      status = rows.Record(i, s, error, [&](vardex_error* why) {
        if (s == VARDEX_E_RANGE) {
          CheckJulianDay(jd[i], why);
        } else {
          UndefinedDay(why, jd[i], *row);
        }
      });
    }
    if (good) *good = rows.good;
    return status ? status : Ok(error);
  });
}

VARDEX_API int vardex_date_text(const char* reckoning, int64_t jd, char* buffer, size_t size, size_t* needed,
                                vardex_error* error) {
  if (!reckoning) return Fail(error, VARDEX_E_ARGUMENT, "no reckoning given");
  const TReckoningRow* row = RowNamed(reckoning);
  if (!row) return Fail(error, VARDEX_E_RECKONING, "unknown reckoning '%.64s'", reckoning);
  if (!HasDateText(*row))
    return Fail(error, VARDEX_E_UNSUPPORTED, "the %s reckoning has no short form of a day", row->name);
  if (const int status = CheckJulianDay(jd, error)) return status;
  return Guarded(error, [&] { return Deliver(DateText(*row, jd), buffer, size, needed, error); });
}

VARDEX_API int vardex_parse_date(const char* reckoning, const char* text, int64_t* jd, vardex_error* error) {
  if (!text || !jd) return Fail(error, VARDEX_E_ARGUMENT, "no text or no place for the Julian Day");
  return Guarded(error, [&] {
    const TReckoningRow* row = nullptr;
    if (const int status = ParseRow(reckoning, row, error)) return status;
    formats::TDateCellReader reader(row->name);
    const int status = ParseWith(reader, text, jd, error);
    return status ? status : Ok(error);
  });
}

VARDEX_API int vardex_parse_date_array(const char* reckoning, size_t n, const char* const* texts, int64_t* jd,
                                       uint8_t* valid, size_t* good, vardex_error* error) {
  if (good) *good = 0;
  if (n > 0 && (!texts || !jd))
    return Fail(error, VARDEX_E_ARGUMENT, "no texts or no place for the Julian Days");
  return Guarded(error, [&] {
    const TReckoningRow* row = nullptr;
    if (const int status = ParseRow(reckoning, row, error)) return status;
    formats::TDateCellReader reader(row->name);
    TRows rows{valid};
    int status = VARDEX_OK;
    for (std::size_t i = 0; i < n && status == VARDEX_OK; ++i) {
      int64_t out = 0;
      const int s = ParseWith(reader, texts[i], &out, nullptr);
      jd[i] = s == VARDEX_OK ? out : 0;
      status =
          rows.Record(i, s, error, [&](vardex_error* why) { ParseWith(reader, texts[i], nullptr, why); });
    }
    if (good) *good = rows.good;
    return status ? status : Ok(error);
  });
}

}  // extern "C"
