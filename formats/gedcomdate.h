// The date values of GEDCOM 5.5.1 and 7.0: a calendar, a qualifier, and
// the earliest and latest day the value allows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cal/calbase.h"

namespace vardex::formats {

enum class TGedcomVersion : uint8_t { k551, k70 };

enum class TGedcomCalendar : uint8_t { kGregorian, kJulian, kHebrew, kFrench, kRoman, kUnknown };

struct TGedcomDate {
  TGedcomCalendar calendar = TGedcomCalendar::kGregorian;
  // "" for a plain date, else the keyword as GEDCOM writes it: ABT, CAL,
  // EST, BEF, AFT, BET, FROM, TO, INT; "phrase" for a value that is a
  // phrase alone.
  std::string qualifier;
  // None where the value leaves that end open or names no day.
  std::optional<DayNumber> earliest, latest;
  std::string phrase;   // the text of INT ... (phrase) or (phrase)
  std::string note;     // what the reader assumed or let pass; "" when none
  std::string problem;  // what is wrong with the value; "" when none
};

// "gregorian", "julian", "hebrew", "french republican", "roman", "unknown".
const char* GedcomCalendarName(TGedcomCalendar calendar);

// Reads one DATE value; never throws for bad input: a value that is not a
// GEDCOM date comes back with a problem and no days. `today` marks a day in
// the future as a problem.
TGedcomDate ParseGedcomDate(std::string_view value, TGedcomVersion version, DayNumber today);

}  // namespace vardex::formats
