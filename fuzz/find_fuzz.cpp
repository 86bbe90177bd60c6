// `vardex find`: NUL-separated words are its clues and options. Output
// files are left out so that a run never writes outside memory. Every run
// ends with a day found (0), none (1) or a refusal that says why (2).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args = {"find"};
  bool skip = false;
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t nul = input.find('\0', start);
    const std::string word = input.substr(start, nul == std::string::npos ? std::string::npos : nul - start);
    if (skip) {
      skip = false;
    } else if (word == "-o" || word == "--output") {
      skip = true;
    } else if (word.rfind("--output=", 0) != 0) {
      args.push_back(word);
    }
    if (nul == std::string::npos) break;
    start = nul + 1;
  }
  // Reproducible: today is fixed.
  args.push_back("--today");
  args.push_back("2026-12-13");
  std::istringstream in;
  std::ostringstream out, err;
  const int status = vardex::cli::Run(args, in, out, err);
  if (status != 0 && status != 1 && status != 2) __builtin_trap();
  if (status == 2 && err.str().rfind("vardex: ", 0) != 0) __builtin_trap();
  if (status != 2 && !err.str().empty()) __builtin_trap();
  return 0;
}
