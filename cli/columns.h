// `vardex columns`: the dates of one column of a CSV file converted into
// added columns, a row at a time.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/args.h"

namespace vardex::cli {

// Runs `vardex columns` with the words after the command. Returns 0, 1
// when a cell was not a date, or -1 when it asked for its usage; a usage or
// I/O error is a TUsageError.
// The options `columns` takes.
const std::vector<TFlagSpec>& ColumnsFlags();

int Columns(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vardex::cli
