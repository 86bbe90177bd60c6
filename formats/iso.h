// ISO 8601 calendar dates and the dates of EDTF level 0, read and written
// in the proleptic Gregorian calendar with astronomical year numbering
// (year 0 is 1 B.C., -1 is 2 B.C.).
#pragma once

#include <string>
#include <string_view>

#include "cal/calbase.h"

namespace vardex::formats {

// The Gregorian years, astronomically numbered, that are read unless a
// caller asks for others: those the program's range of days touches, of
// which the first and the last are read only in part.
inline constexpr int64_t kFirstIsoYear = -9999;
inline constexpr int64_t kLastIsoYear = 10000;

// The day of "YYYY-MM-DD", of a date and time "YYYY-MM-DDThh:mm:ss" with an
// optional "Z" or "+hh:mm" (the date as written), with a signed year
// ("-0044-03-15"; more than four digits only after a sign). A year or a
// month alone, an interval, a fraction of a second, a date that does not
// exist or a day outside the program's range is a TInputError naming the
// problem.
DayNumber ParseIsoDay(std::string_view text, int64_t firstYear = kFirstIsoYear,
                      int64_t lastYear = kLastIsoYear);

// Whether `text` begins as an ISO date does: a signed or four-digit year
// followed by '-'.
bool LooksLikeIsoDate(std::string_view text);

// "2000-01-01", "-0044-03-15", "0000-12-31"; years past 9999 as "+10000-...".
std::string IsoText(DayNumber n);
void AppendIsoText(DayNumber n, std::string& out);

}  // namespace vardex::formats
