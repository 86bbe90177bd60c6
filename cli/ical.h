// `vardex ical`: the feasts, festivals and astronomical events of a
// Gregorian year as an iCalendar (RFC 5545) file of all-day events.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vardex::cli {

// The years an iCalendar file is written for: its dates are Gregorian.
inline constexpr int64_t kFirstIcalYear = 1583;
inline constexpr int64_t kLastIcalYear = 9999;

// A content line as RFC 5545 writes it: folded after at most 75 octets
// (never inside a UTF-8 character), each piece ended by CRLF.
std::string FoldContentLine(std::string_view line);

// TEXT with its backslashes, semicolons, commas and line ends escaped.
std::string EscapeText(std::string_view text);

// Runs `vardex ical` with the words after the command; -1 when it asked for
// its usage; bad input or an output error is a TUsageError.
int Ical(const std::vector<std::string>& words, std::ostream& out);

}  // namespace vardex::cli
