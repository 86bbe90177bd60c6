// Reading what people type or files hold: whole numbers, names, and user
// text as a message quotes it. The command line and the readers of other
// formats share these, so their refusals read alike.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vardex {

// Bad input: the message names the problem.
class TInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A whole decimal number within [lo, hi]; `what` names it in the message.
int64_t ParseInteger(std::string_view text, int64_t lo, int64_t hi, const std::string& what);

// 1-based index of `text` among `names` (folded, whole names, or the first
// three letters and more of a name when `prefixes`), or 0.
int MatchName(std::string_view text, const std::vector<const char*>& names, bool prefixes);

// User text as a message shows it: at most 40 characters, with "..." after
// a longer one, and bytes that are not UTF-8 or are control characters
// shown as '?'.
std::string Shown(std::string_view text);

// Whether text is one or more ASCII digits and nothing else.
bool AllDigits(std::string_view s);

// Text without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view s);

}  // namespace vardex
