// Extended Date/Time Format (EDTF, the Library of Congress profile of
// ISO 8601-2, 2019), levels 0 to 2: a value read into dates, intervals and
// sets, each with the earliest and latest day it allows in the proleptic
// Gregorian calendar with astronomical years (year 0 is 1 B.C.).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cal/calbase.h"

namespace vardex::formats {

// The parts of a date a qualifier or an unspecified digit may touch.
enum class TEdtfPart { kYear, kMonth, kDay };

enum class TEdtfPrecision { kYear, kMonth, kDay, kGrouping };

// '?', '~' or '%' as it bears on one part.
struct TEdtfQualifier {
  bool uncertain = false;
  bool approximate = false;
  bool Any() const { return uncertain || approximate; }
};

// One date as written, with the days it allows.
struct TEdtfDate {
  std::string text;
  int level = 0;
  TEdtfPrecision precision = TEdtfPrecision::kYear;
  // The year as written: "1985", "-156X", "Y-17E7S3".
  std::string year;
  int64_t firstYear = 0;  // the years the digits allow, astronomical
  int64_t lastYear = 0;
  int32_t significantDigits = 0;  // 0 when not given
  int32_t month = 0;              // 1-12, or 0 when absent or unspecified
  int32_t grouping = 0;           // 21-41: seasons, quarters, quadrimesters, semesters
  TEdtfQualifier qualifiers[3];   // by TEdtfPart
  bool unspecified[3] = {};       // an X in that part
  std::string time;               // "23:20:30Z" of a date and time; the day is the date as written
  DayNumber earliest = 0;
  DayNumber latest = 0;
};

// Where an end of an interval or a set stops: at a date, nowhere (open,
// "..") or at an end not known (an empty end of an interval).
enum class TEdtfBound { kDay, kOpen, kUnknown };

// A member of a set: a date, or a range a..b (either end may be open).
struct TEdtfMember {
  std::string text;
  std::optional<TEdtfDate> from;  // the date itself when not a range
  std::optional<TEdtfDate> to;    // set only for a range
  bool range = false;
};

enum class TEdtfKind { kDate, kInterval, kOneOf, kAllOf };

struct TEdtfValue {
  std::string text;
  int level = 0;
  TEdtfKind kind = TEdtfKind::kDate;
  std::optional<TEdtfDate> date;             // kDate; an interval's start
  std::optional<TEdtfDate> end;              // an interval's end
  TEdtfBound startBound = TEdtfBound::kDay;  // an interval's ends
  TEdtfBound endBound = TEdtfBound::kDay;
  std::vector<TEdtfMember> members;  // sets
  // The earliest and latest day the value allows; none when that end is
  // open or unknown, as earliestBound and latestBound say.
  std::optional<DayNumber> earliest;
  std::optional<DayNumber> latest;
  TEdtfBound earliestBound = TEdtfBound::kDay;
  TEdtfBound latestBound = TEdtfBound::kDay;
};

// Reads an EDTF value. Text that is not EDTF is a TInputError naming the
// character where it fails; a value that is EDTF but reaches past the days
// the program reckons (Julian Days -1930711 to 5373557), a day that does
// not exist or an interval that ends before it begins is a TInputError
// saying so.
TEdtfValue ParseEdtf(std::string_view text);

// A sub-year grouping: its name and the months it spans, the first month
// and how many (a span past December runs into the next year).
struct TEdtfGrouping {
  int32_t code;
  const char* name;
  int32_t firstMonth;
  int32_t months;
};
const TEdtfGrouping* EdtfGrouping(int32_t code);

const char* EdtfPartName(TEdtfPart part);

}  // namespace vardex::formats
