// The character sets GEDCOM files are written in, decoded to UTF-8 as they
// are declared: nothing here guesses a set from the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardex::formats {

enum class TCharset : uint8_t {
  kUtf8,
  kUtf16Le,
  kUtf16Be,
  kAscii,
  kAnsel,  // ANSI/NISO Z39.47 with the additions of GEDCOM 5.5
  kIbmPc,  // IBM PC code page 437
  kAnsi,   // Windows-1252
};

// "UTF-8", "UTF-16LE", "UTF-16BE", "ASCII", "ANSEL", "IBM437", "Windows-1252".
const char* CharsetName(TCharset charset);

// Where and why bytes are not text of the set they were decoded as.
struct TDecodeFault {
  std::size_t offset = 0;  // of the first bad byte, from 0
  int64_t line = 1;        // from 1; CR, LF and CRLF each end a line
  std::string what;        // "0xE9, which is not ASCII"
};

// Appends `bytes` (without a byte order mark) decoded from `charset` to
// `out` as UTF-8. ANSEL's combining marks come before their letter and
// Unicode's after it, so they are moved; a mark with no letter after it on
// its line is put on a space. A NUL, or a byte or sequence the set does not
// define, stops the decoding: the fault says where.
std::optional<TDecodeFault> DecodeToUtf8(std::string_view bytes, TCharset charset, std::string& out);

}  // namespace vardex::formats
