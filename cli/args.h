// Splitting a command line into options and positional words; the numbers
// and names in them are read as base/input.h reads them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/input.h"
#include "base/text.h"

namespace vardex::cli {

// Bad input: the message names the problem; the run ends with status 2.
using TUsageError = TInputError;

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
// and "--flag value" both give a value. An unknown flag is a TUsageError;
// one of `others`, which other commands take, is refused as not applying
// to `command`.
TArgs SplitArgs(const std::vector<std::string>& words, const std::vector<TFlagSpec>& known,
                const std::string& command = {}, const std::vector<TFlagSpec>& others = {});

// Every option some command takes (made with the commands), so that one
// given to a command that does not take it is refused naming both.
const std::vector<TFlagSpec>& AllFlags();

// Splits a line into words at blanks.
std::vector<std::string> SplitWords(std::string_view line);

}  // namespace vardex::cli
