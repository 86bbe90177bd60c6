// The command line: NUL-separated words are the arguments; after a word
// "-" the rest of the input is standard input. Output files, and input
// files named by an absolute path, are left out so that a run never
// writes outside memory nor waits on a device.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::string stdinText;
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t nul = input.find('\0', start);
    const std::string word = input.substr(start, nul == std::string::npos ? std::string::npos : nul - start);
    if (word == "-") {
      args.push_back(word);
      if (nul != std::string::npos) stdinText = input.substr(nul + 1);
      break;
    }
    if (word == "-o" || word == "--output") {
      start = nul == std::string::npos ? input.size() + 1 : input.find('\0', nul + 1);
      if (start != std::string::npos) ++start;
      continue;
    }
    if (word.rfind("--output=", 0) != 0 && word.rfind('/', 0) != 0) args.push_back(word);
    if (nul == std::string::npos) break;
    start = nul + 1;
  }
  // Reproducible: today is fixed.
  args.push_back("--today");
  args.push_back("2026-12-13");
  std::istringstream in(stdinText);
  std::ostringstream out, err;
  const int status = vardex::cli::Run(args, in, out, err);
  // 1 is the status of a column with a cell that is not a date, and of a
  // search no day fits.
  const bool mayFindNone = !args.empty() && (args[0] == "columns" || args[0] == "find");
  if (status != 0 && status != 2 && !(status == 1 && mayFindNone)) __builtin_trap();
  if (status == 2 && err.str().rfind("vardex: ", 0) != 0) __builtin_trap();
  return 0;
}
