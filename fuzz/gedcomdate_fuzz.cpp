// The GEDCOM date value reader: any bytes, in both versions, give a result
// whose days lie in the program's range in order, and a problem-free value
// naming one day reads back as that day when written plainly in its
// calendar.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cal/gregorian.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/registry.h"
#include "cal/republican.h"
#include "formats/gedcomdate.h"

namespace {

using vardex::DayNumber;
using namespace vardex::formats;

constexpr DayNumber kToday = 2461388 + vardex::JDOffset;  // 13 December 2026

bool InRange(DayNumber n) {
  const int64_t jd = int64_t{n} - vardex::JDOffset;
  return jd >= vardex::kFirstJulianDay && jd <= vardex::kLastJulianDay;
}

// The day written as a plain value of its calendar, as 7.0 writes it.
std::string PlainValue(DayNumber n, TGedcomCalendar calendar) {
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  static constexpr const char* kHebrew[] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                            "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
  static constexpr const char* kFrench[] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                            "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};
  if (calendar == TGedcomCalendar::kHebrew) {
    const vardex::TCalJew h(n);
    return "HEBREW " + std::to_string(h.day) + " " + kHebrew[h.month - 1] + " " + std::to_string(h.year);
  }
  if (calendar == TGedcomCalendar::kFrench) {
    const vardex::TCalFrr f(n);
    return "FRENCH_R " + std::to_string(f.day) + " " + kFrench[f.month - 1] + " " + std::to_string(f.year);
  }
  const bool julian = calendar == TGedcomCalendar::kJulian;
  const vardex::TCalJul j(n, vardex::jul::kStyleJanuary);
  const vardex::TCalGreg g(n);
  const vardex::TCalGreg& d = julian ? static_cast<const vardex::TCalGreg&>(j) : g;
  return std::string(julian ? "JULIAN " : "GREGORIAN ") + std::to_string(d.day) + " " + kMonths[d.month - 1] +
         " " + std::to_string(d.year) + (d.bc ? " BCE" : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const TGedcomVersion version : {TGedcomVersion::k551, TGedcomVersion::k70}) {
    const TGedcomDate d = ParseGedcomDate(text, version, kToday);
    if (d.earliest && !InRange(*d.earliest)) std::abort();
    if (d.latest && !InRange(*d.latest)) std::abort();
    if (d.earliest && d.latest && *d.earliest > *d.latest) std::abort();
    if (!d.problem.empty() && (d.earliest || d.latest)) std::abort();
    (void)GedcomCalendarName(d.calendar);
    if (!d.problem.empty() || !d.earliest || !d.latest || *d.earliest != *d.latest) continue;
    const TGedcomDate back =
        ParseGedcomDate(PlainValue(*d.earliest, d.calendar), TGedcomVersion::k70, kToday);
    if (!back.problem.empty() || back.earliest != d.earliest || back.latest != d.latest) std::abort();
    (void)GedcomDayText(*d.earliest, d.calendar);
  }
  return 0;
}
