#include "lib/vardex.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <sstream>
#include <string>

#include "base/input.h"
#include "base/version.h"
#include "cal/registry.h"
#include "formats/edtf.h"
#include "formats/gedcomdate.h"
#include "formats/iso.h"
#include "formats/json.h"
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
    // A reckoning that begins inside the range begins with its year 1.
    years.first = cal.SetDayNumber(static_cast<DayNumber>(kFirstJulianDay + JDOffset)) ? cal.year : 1;
    if (cal.bc) years.first = 1 - years.first;
    cal.SetDayNumber(static_cast<DayNumber>(kLastJulianDay + JDOffset));
    years.last = cal.year;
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

int JulianDayOf(const char* reckoning, int32_t day, int32_t month, int32_t year, int64_t* jd,
                vardex_error* error) {
  const TReckoningRow* row = nullptr;
  if (const int status = FieldRow(reckoning, row, error)) return status;
  const TYears years = YearsOf(*row);
  if (year < years.first || year > years.last)
    return Fail(error, VARDEX_E_RANGE, "year %d is outside the years %d to %d of the %s reckoning", year,
                years.first, years.last, row->name);
  if (day < 1 || day > 31) return Fail(error, VARDEX_E_DATE, "day %d is not a day of a month", day);
  int status = VARDEX_OK;
  WithEngines(row->id, [&](TCalBase& cal, TCalBase& probe) {
    const bool bc = HasEras(*row) && year <= 0;
    const int32_t eraYear = bc ? 1 - year : year;
    const char* monthName = month >= 1 && month <= 20 ? cal.MonthName(month, eraYear) : nullptr;
    if (!monthName) {
      status = Fail(error, VARDEX_E_DATE, "month %d is not a month of year %d of the %s calendar", month,
                    eraYear, cal.Name());
      return;
    }
    cal.SetDate(day, month, eraYear, jul::kStyleJanuary, 0, bc ? 1 : 0);
    const DayNumber n = cal.dayNumber;
    const int64_t julianDay = int64_t{n} - JDOffset;
    if (!probe.SetDayNumber(n)) {
      status = Fail(error, VARDEX_E_UNDEFINED, "%d %s %d lies outside the %s calendar", day, monthName,
                    eraYear, cal.Name());
    } else if (probe.day != day || probe.MonthInYear() != month || probe.year != eraYear ||
               probe.bc != (bc ? 1 : 0)) {
      status = Fail(error, VARDEX_E_DATE, "%d %s %d%s is not a date of the %s calendar", day, monthName,
                    eraYear, bc ? " B.C." : "", cal.Name());
    } else if (julianDay < kFirstJulianDay || julianDay > kLastJulianDay) {
      status = Fail(error, VARDEX_E_RANGE, "%d %s %d%s lies outside Julian Days %lld to %lld", day, monthName,
                    eraYear, bc ? " B.C." : "", static_cast<long long>(kFirstJulianDay),
                    static_cast<long long>(kLastJulianDay));
    } else if (jd) {
      *jd = julianDay;
    }
  });
  return status ? status : Ok(error);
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
