#include "base/input.h"

#include <charconv>

#include "base/format.h"
#include "base/text.h"

namespace vardex {

int64_t ParseInteger(std::string_view text, int64_t lo, int64_t hi, const std::string& what) {
  std::string_view digits = text;
  if (digits.size() > 1 && digits[0] == '+' && digits[1] >= '0' && digits[1] <= '9') digits.remove_prefix(1);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  const bool allDigits = !digits.empty() && end == digits.data() + digits.size();
  if (!allDigits || (ec != std::errc() && ec != std::errc::result_out_of_range))
    throw TInputError(what + " '" + Shown(text) + "' is not a number");
  if (ec == std::errc::result_out_of_range || v < lo || v > hi)
    throw TInputError(Format("%s %s is outside the accepted range %lld to %lld", what.c_str(),
                             Shown(text).c_str(), static_cast<long long>(lo), static_cast<long long>(hi)));
  return v;
}

int MatchName(std::string_view text, const std::vector<const char*>& names, bool prefixes) {
  const std::string t = FoldName(text);
  if (t.empty()) return 0;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] && FoldName(names[i]) == t) return static_cast<int>(i + 1);
  if (!prefixes || t.size() < 3) return 0;
  int found = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] && FoldName(names[i]).rfind(t, 0) == 0) {
      if (found) return 0;  // ambiguous
      found = static_cast<int>(i + 1);
    }
  }
  return found;
}

std::string Shown(std::string_view text) {
  constexpr std::size_t kMaxChars = 40;
  std::string out;
  std::size_t chars = 0;
  while (!text.empty() && chars < kMaxChars) {
    const std::size_t n = Utf8PrefixBytes(text, 1);
    const auto b = static_cast<unsigned char>(text[0]);
    const bool c1 = n == 2 && b == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
    if ((n == 1 && b >= 0x80) || b < 0x20 || b == 0x7f || c1) {
      out += '?';
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
    ++chars;
  }
  if (!text.empty()) out += "...";
  return out;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace vardex
