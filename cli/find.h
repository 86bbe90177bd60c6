// `vardex find CLUE...`: the days that fit what a document says of a day.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/args.h"

namespace vardex::cli {

// The options `find` takes.
const std::vector<TFlagSpec>& FindFlags();

// The usage text of `find`.
std::string FindUsage();

// Runs `vardex find` with the words after the command. Returns 0 when some
// day fits, 1 when none does, -1 when it asked for its usage; a clue that
// cannot be read is a TUsageError.
int Find(const std::vector<std::string>& words, std::ostream& out);

}  // namespace vardex::cli
