// Dates as English and colonial archives wrote them around the calendar
// change: a dual day "10/21 February" (Julian/Gregorian), a dual year
// "1750/51" (the year from 25 March / the year from 1 January, for days
// from 1 January to 24 March), and "O.S." or "N.S." after the year.
#pragma once

#include <cstdint>
#include <string_view>

#include "cal/calbase.h"
#include "cal/places.h"

namespace vardex::formats {

enum class TStyleMarker { kNone, kOldStyle, kNewStyle };

// The reckoning a date is read in when neither a dual day nor a marker says.
enum class TDualReading { kJulian, kGregorian };

// A date as written: a dual day or year keeps both parts.
struct TDualDate {
  int32_t day = 0;           // the day, or the Julian half of a dual day
  int32_t gregorianDay = 0;  // the Gregorian half of a dual day; 0 when not dual
  int32_t month = 0;
  int32_t year = 0;         // as written: the first part of a dual year
  int32_t januaryYear = 0;  // by the 1 January count: the second part of a dual year
  bool dualYear = false;
  TStyleMarker marker = TStyleMarker::kNone;
};

// Whether `text` holds a form of this reader that the plain DAY MONTH YEAR
// reader does not take: a '/' in a word, or an O.S./N.S. marker.
bool HasDualDateForm(std::string_view text);

// DAY MONTH YEAR [MARKER] with words separated by blanks; DAY may be D/D,
// YEAR may be Y/Y (the second part replaces the trailing digits of the
// first: 1750/51, 1750/1, 1699/700), MONTH is a number or an English name
// or its first three letters or more, with or without a dot; MARKER is
// O.S. or N.S. with or without dots or parentheses, in any case. Years run
// from 1 to 9999. Refusals are TInputError: a dual year whose parts do not
// follow each other or that is given for a day after 24 March, O.S. and
// N.S. together, a marker with a dual day.
TDualDate ParseDualDate(std::string_view text);

// The day of `date`: a dual day and O.S. are Julian, N.S. is Gregorian,
// and any other date is read as `reading` says. A date that does not exist
// or a dual day whose halves are different days is a TInputError naming
// both days; `bc` is refused with a dual day or year.
DayNumber DualDateDay(const TDualDate& date, TDualReading reading, bool bc);

// The same where the year is numbered as a place numbered it on that day
// (its New Year's Day and era), a dual year being the place's year and the
// January year. A date the place never wrote so, or wrote twice, is a
// TInputError naming why or both days.
DayNumber DualDateDayIn(const TDualDate& date, TDualReading reading, const place::TPlace& where);

}  // namespace vardex::formats
