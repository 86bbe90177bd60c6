// The reader of dual dates and O.S./N.S.: any text is a date or a refusal,
// and a day accepted holds the day and month written in the reckoning it
// was read in, and the Gregorian half of a dual day.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/input.h"
#include "cal/gregorian.h"
#include "cal/julian.h"
#include "formats/dualdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vardex::formats;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)HasDualDateForm(text);
  TDualDate date;
  try {
    date = ParseDualDate(text);
  } catch (const vardex::TInputError&) {
    return 0;
  }
  if (date.day < 1 || date.day > 31 || date.month < 1 || date.month > 12 || date.januaryYear < 1 ||
      date.januaryYear > 9999)
    std::abort();
  if (date.dualYear && (date.januaryYear != date.year + 1 || date.month > 3)) std::abort();
  for (const TDualReading reading : {TDualReading::kJulian, TDualReading::kGregorian}) {
    try {
      const vardex::DayNumber n = DualDateDay(date, reading, false);
      const bool julian = date.gregorianDay != 0 || date.marker == TStyleMarker::kOldStyle ||
                          (date.marker == TStyleMarker::kNone && reading == TDualReading::kJulian);
      const vardex::TCalGreg g(n);
      const vardex::TCalJul j(n, vardex::jul::kStyleJanuary);
      const vardex::TCalGreg& held = julian ? static_cast<const vardex::TCalGreg&>(j) : g;
      if (held.day != date.day || held.month != date.month || held.year != date.januaryYear) std::abort();
      if (date.gregorianDay != 0 && g.day != date.gregorianDay) std::abort();
    } catch (const vardex::TInputError&) {
    }
  }
  return 0;
}
