// The command-line front end.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vardex::cli {

// Runs one command line (without the program name). Returns the exit
// status: 0 success, 1 when cells or lines were passed over (columns,
// --keep-going), 2 bad input or an input or output error.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vardex::cli
