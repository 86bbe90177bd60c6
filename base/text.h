// UTF-8 helpers for the few operations defined on characters rather than
// bytes, and the conversion of saved text to the PC character set.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vardex {

// Number of characters (code points) in UTF-8 text. A byte that does not
// start a valid sequence counts as one character.
std::size_t Utf8Length(std::string_view s);

// Byte length of the first `chars` characters of s (all of s when shorter).
std::size_t Utf8PrefixBytes(std::string_view s, std::size_t chars);

// The first `chars` characters of s, never splitting a character.
std::string Utf8Cut(std::string_view s, std::size_t chars);

// Upper case for ASCII, Latin-1 and Latin Extended-A letters; every other
// character is copied unchanged.
std::string Utf8Upper(std::string_view s);

// Lower case for ASCII letters; every other byte unchanged, whatever the
// locale.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The one name normaliser: names of reckonings, months, days and columns
// match when their folds are equal. Lower case, the accents of Latin-1
// letters and apostrophes (' ` ‘ ’) removed, a trailing full stop dropped.
std::string FoldName(std::string_view name);

// Text as a terminal may show it without harm: each byte of a control
// character (C0, DEL, C1) or of a sequence that is not UTF-8 becomes "\xNN",
// so that user text a message echoes can neither move the cursor nor change
// colours; a newline stays when `keepNewlines`.
std::string PrintableText(std::string_view s, bool keepNewlines = true);

// Converts UTF-8 text to code page 850. Characters the code page lacks
// become their nearest ASCII form (’ becomes '), or '?' when there is none.
std::string Utf8ToCp850(std::string_view s);

}  // namespace vardex
