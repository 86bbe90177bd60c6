// The --as and --in options of `today` and `convert`: each day in one line
// in a form other programs read, instead of the report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cal/calbase.h"
#include "cli/args.h"
#include "formats/writeas.h"

namespace vardex::cli {

struct TAsOption {
  formats::TWriteAs format;
  formats::TWriteIn in = formats::TWriteIn::kUsual;
};

// --as FORMAT and --in CALENDAR.
const std::vector<TFlagSpec>& AsFlags();

// None without --as. An unknown format or calendar, --in without a format
// written in a calendar, and an option of the report given with --as
// (--json, --short, --place, --mark, --style) are TUsageErrors.
std::optional<TAsOption> ReadAsOption(const TArgs& args);

// Appends the day's line and its line end, in code page 850 with `oem`; a
// TUsageError when the format or the calendar cannot hold the day.
void AppendAsLine(const TAsOption& as, DayNumber day, bool oem, std::string& out);

}  // namespace vardex::cli
