// The command line run in the test process: arguments and standard input
// in, exit status and both outputs back.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace vardex::testing {

struct CliResult {
  int status = -1;
  std::string out, err;
};

inline CliResult CallCli(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  CliResult r;
  r.status = cli::Run(args, in, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace vardex::testing
