// `vardex gedcom FILE`: every DATE line of a GEDCOM file with the days its
// value allows, as text, JSON or CSV.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/args.h"

namespace vardex::cli {

// The options `gedcom` takes.
const std::vector<TFlagSpec>& GedcomFlags();

// Runs `vardex gedcom` with the words after the command. Returns 0 when
// every date was read, 1 when a date or a line has a problem, -1 when it
// asked for its usage; a file that cannot be read, bad input or an output
// error is a TUsageError.
int Gedcom(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vardex::cli
