// What the conversion report says of a day, kept beside its lines so the
// command line can give it as data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cal/calbase.h"

namespace vardex {

struct TStyleEntry {
  std::string caption;
  std::string shortText;
  std::string longText;
};

struct TCalendarEntry {
  std::string name;
  std::optional<std::string> shortText;  // none: the day lies outside the calendar
  std::optional<std::string> longText;   // none: the calendar has no long line
  std::optional<TStyleEntry> style;      // the Julian date in another New Year's Day style
};

struct TConversion {
  DayNumber julianDay = 0;
  bool today = false;
  std::array<std::string, 5> weekday;  // English, Latin, Italian, French, German
  std::optional<std::string> events;
  std::optional<std::string> ecclesiastical;
  std::vector<TCalendarEntry> calendars;  // in report order
};

// Groups the digits of a number's text in threes with single spaces:
// 2451545 → "2 451 545", -123456 → "-123 456"; shorter numbers unchanged.
std::string GroupDigits(std::string_view text);

}  // namespace vardex
