// The reckonings `vardex convert` reads: one table entry each.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cal/calbase.h"
#include "cal/registry.h"
#include "cli/args.h"
#include "formats/cells.h"

namespace vardex::cli {

struct TInputContext {
  DayNumber today;
  // Where a reader says what it assumed ("vardex: note: ..."); none: unsaid.
  std::ostream* notes = nullptr;
};

// A reckoning `convert` reads: its registry row and the reader of its
// input form.
struct TInputReader {
  const TReckoningRow* row;
  const char* name;              // as typed after `convert`
  const char* usage;             // the words after the name
  std::vector<TFlagSpec> flags;  // the calendar's own flags
  bool eachFieldIsADate;         // `convert jd 1 2 3` gives three reports
  std::vector<DayNumber> (*parse)(const TReckoningRow& row, const TArgs& args, const TInputContext& context);

  // The day numbers of the date(s) in `args`; TUsageError when there is no
  // such date or it lies outside the program's range of days.
  std::vector<DayNumber> Parse(const TArgs& args, const TInputContext& context) const;
};

// In the order of kConvertOrder.
const std::vector<TInputReader>& InputReaders();
const TInputReader* FindInput(const std::string& name);

// The accepted range of `convert jd` and of every other input.
using vardex::kFirstJulianDay;
using vardex::kLastJulianDay;

// The date exists when the engine, set to it, reads back the same fields
// from its day number, and that day lies in the calendar. `probe` is a
// second engine of the same kind; `text` names the date in the message.
DayNumber CheckedDate(TCalBase& cal, TCalBase& probe, int32_t day, int32_t month, int32_t year, int32_t style,
                      int32_t a5, int32_t bc, const std::string& text);

// The years whose festivals of the English church can be listed.
inline constexpr int64_t kFirstFestivalYear = Reckoning(TReckoning::kFestival).years.first;
inline constexpr int64_t kLastFestivalYear = Reckoning(TReckoning::kFestival).years.last;

// The festival names of a year, in the chooser's order.
std::vector<std::string> FestivalNamesOf(int32_t year);

// A Gregorian date of the years 1-9999, "YYYY-MM-DD" or another EDTF level
// 0 form of a day (for --today).
DayNumber ParseIsoDate(const std::string& text);

// The date of this computer's clock.
using vardex::LocalToday;

}  // namespace vardex::cli
