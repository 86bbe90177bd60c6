// `vardex ical`: the feasts, festivals and astronomical events of a
// Gregorian year as an iCalendar file (formats/ical.h writes it).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/args.h"

namespace vardex::cli {

// The options `ical` takes.
const std::vector<TFlagSpec>& IcalFlags();

// Runs `vardex ical` with the words after the command; -1 when it asked for
// its usage; bad input or an output error is a TUsageError.
int Ical(const std::vector<std::string>& words, std::ostream& out);

}  // namespace vardex::cli
