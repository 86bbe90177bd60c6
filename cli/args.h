// Splitting a command line into options and positional words, and reading
// the numbers and names in them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace vardex::cli {

// Bad input: the message names the problem; the run ends with status 2.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TFlagSpec {
  const char* name;  // "--bc"
  int values;        // words that follow the flag: 0, 1, or more
};

struct TArgs {
  std::vector<std::string> positional;
  // The words after each flag given; none for a flag that takes none.
  std::map<std::string, std::vector<std::string>> flags;

  bool Has(const std::string& flag) const { return flags.count(flag) > 0; }
  // The (first) value of a flag, or null when it is absent.
  const std::string* Value(const std::string& flag) const;
};

// Splits words into positional words and the flags in `known`. A negative
// number and "-" alone are positional; "--" ends the flags; "--flag=value"
// and "--flag value" both give a value. An unknown flag is a TUsageError.
TArgs SplitArgs(const std::vector<std::string>& words, const std::vector<TFlagSpec>& known);

// A whole decimal number within [lo, hi]; `what` names it in the message.
int64_t ParseInteger(std::string_view text, int64_t lo, int64_t hi, const std::string& what);

// 1-based index of `text` among `names` (folded, whole names, or the first
// three letters and more of a name when `prefixes`), or 0.
int MatchName(std::string_view text, const std::vector<const char*>& names, bool prefixes);

// User text as a message shows it: at most 40 characters, with "..." after
// a longer one, and bytes that are not UTF-8 or are control characters
// shown as '?'.
std::string Shown(std::string_view text);

// Splits a line into words at blanks.
std::vector<std::string> SplitWords(std::string_view line);

}  // namespace vardex::cli
