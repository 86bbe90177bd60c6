// ICU's calendars as the benchmarks compare against them: one for a locale
// keyword, in UTC, and the instant of a day's midnight.
#pragma once

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

#include "cal/calbase.h"

namespace vardex::bench {

// ICU's calendar for a locale such as "en@calendar=japanese", in UTC; with
// `pureGregorian` a Gregorian calendar switches before every date. Null
// when ICU has no such calendar.
inline std::unique_ptr<icu::Calendar> IcuCalendar(const char* locale, bool pureGregorian = false) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(
      icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale(locale), status));
  if (U_FAILURE(status)) return nullptr;
  if (pureGregorian) {
    auto* greg = dynamic_cast<icu::GregorianCalendar*>(cal.get());
    if (!greg) return nullptr;
    greg->setGregorianChange(-8.64e15, status);
    if (U_FAILURE(status)) return nullptr;
  }
  return cal;
}

// Midnight UTC of a day number, in ICU's milliseconds from 1970.
inline UDate ToUDate(DayNumber d) { return (static_cast<double>(d) - (2440588 + JDOffset)) * 86400000.0; }

}  // namespace vardex::bench
