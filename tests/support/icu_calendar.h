// ICU's calendar for a locale keyword, for the tests that hold the engines
// to it. For the test programs that link ICU only.
#pragma once

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

namespace vardex::testing {

// The calendar of a locale such as "en@calendar=japanese", in UTC so that a
// day is one civil day; null when ICU has none.
inline std::unique_ptr<icu::Calendar> IcuCalendar(const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(
      icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale(locale), status));
  if (U_FAILURE(status)) return nullptr;
  return cal;
}

}  // namespace vardex::testing
