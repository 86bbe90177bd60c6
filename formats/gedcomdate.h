// The date values of GEDCOM 5.5.1 and 7.0: a calendar, a qualifier, and
// the earliest and latest day the value allows.
//
// How the days are read:
// - A year or a month and year allows its first to its last day; a
//   qualifier widens nothing (ABT 1900 allows 1 January to 31 December).
// - BEF x allows any day up to the day before x's first, AFT x any day from
//   the day after x's last: "before 1900" excludes 1900 itself. BET a AND b
//   and FROM a TO b allow a's first to b's last; a lone FROM or TO leaves
//   the other end open.
// - A dual year (5.5.1) counts the year from 25 March, so 10 FEB 1750/51 is
//   10 February 1751; without a calendar escape it is read as Julian, the
//   English Old Style, and the note says so.
// - The ROMAN and UNKNOWN calendars, 7.0's extension calendars and a
//   phrase name no day: both ends are none.
// - A date with no calendar before 15 October 1582 is read as Gregorian,
//   as both versions say, with a note beginning "likely Julian:" — a
//   warning, not a problem, since the value is valid as written.
// - A value with a problem names no day: both ends are none.
// Each form is read only in the version that has it; the other version's
// forms come back with a problem that names the version they belong to.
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

// "Gregorian", "Julian", "Hebrew", "French Republican", "Roman", "unknown":
// as a sentence names it.
const char* GedcomCalendarLabel(TGedcomCalendar calendar);

// Reads one DATE value; never throws for bad input: a value that is not a
// GEDCOM date comes back with a problem and no days. `today` marks a day in
// the future as a problem.
TGedcomDate ParseGedcomDate(std::string_view value, TGedcomVersion version, DayNumber today);

// A day written in a GEDCOM calendar: "14 September 1752", "1 Tishri 5760",
// "18 Brumaire 8", "44 B.C." after the year where it is one. The calendars
// that name no day write it as Gregorian.
std::string GedcomDayText(DayNumber day, TGedcomCalendar calendar);

}  // namespace vardex::formats
