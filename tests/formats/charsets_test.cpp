// The character sets of GEDCOM files decoded to UTF-8: letters of each set,
// ANSEL's marks moved after their letter, and each refusal with where it
// stopped.
#include "formats/charsets.h"

#include <gtest/gtest.h>

#include <string>

namespace vardex::formats {
namespace {

std::string Decoded(std::string_view bytes, TCharset charset) {
  std::string out;
  const std::optional<TDecodeFault> fault = DecodeToUtf8(bytes, charset, out);
  EXPECT_FALSE(fault) << CharsetName(charset) << ": " << (fault ? fault->what : "");
  return out;
}

struct TDecoded {
  TCharset charset;
  std::string_view bytes;
  const char* utf8;
};

const TDecoded kDecoded[] = {
    {TCharset::kUtf8, "Z\xC3\xBCrich \xF0\x9F\x93\x9C", "Zürich 📜"},
    {TCharset::kAscii, "1 JAN 1900\r\n", "1 JAN 1900\r\n"},
    {TCharset::kIbmPc, "n\x82 \x85 Z\x81rich \x9B\xE1\xFF", "né à Zürich ¢ß\u00A0"},
    {TCharset::kAnsi, "n\xE9 \xE0 Z\xFCrich \x80\x93\x9F", "né à Zürich €“Ÿ"},
    // Special letters.
    {TCharset::kAnsel, "\xA1\xB1\xA2\xB2\xA5\xB5\xB8\xC7\xC8\xCF", "ŁłØøÆæıß€ß"},
    // A mark comes before its letter in ANSEL and after it in Unicode.
    {TCharset::kAnsel,
     "Ren\xE2"
     "e",
     "Rene\u0301"},
    {TCharset::kAnsel, "\xE8U", "U\u0308"},
    // Two marks on one letter keep their order.
    {TCharset::kAnsel,
     "\xE2\xE8"
     "a",
     "a\u0301\u0308"},
    // A mark on a special letter.
    {TCharset::kAnsel, "\xE2\xB2", "ø\u0301"},
    // A mark with no letter before the line end or the end goes on a space.
    {TCharset::kAnsel, "a\xE2\r\nb\xE3", "a \u0301\r\nb \u0302"},
    {TCharset::kUtf16Le, std::string_view("1\0 \0\x3D\xD8\xDC\xDC", 8), "1 📜"},
    {TCharset::kUtf16Be, std::string_view("\0n\0\xE9\0\n", 6), "né\n"},
};

TEST(Charsets, DecodesEachSet) {
  for (const TDecoded& c : kDecoded) EXPECT_EQ(Decoded(c.bytes, c.charset), c.utf8) << CharsetName(c.charset);
}

struct TRefused {
  TCharset charset;
  std::string_view bytes;
  std::size_t offset;
  int64_t line;
  const char* what;
};

const TRefused kRefused[] = {
    {TCharset::kAscii, "0 HEAD\n1 NAME Ren\xE9", 17, 2, "0xE9, which is not ASCII"},
    {TCharset::kUtf8, "0 HEAD\r\n1 NAME Ren\xE9 X", 18, 2, "0xE9, which is not UTF-8 there"},
    {TCharset::kUtf8, "\xC0\xAF", 0, 1, "0xC0, which is not UTF-8 there"},            // overlong
    {TCharset::kUtf8, "a\r\rb\xED\xA0\x80", 4, 3, "0xED, which is not UTF-8 there"},  // a surrogate
    {TCharset::kUtf8, "\xF4\x90\x80\x80", 0, 1, "0xF4, which is not UTF-8 there"},    // past U+10FFFF
    {TCharset::kUtf8, "ab\xE2\x82", 2, 1, "0xE2, which is not UTF-8 there"},          // cut short
    {TCharset::kUtf8, std::string_view("a\0", 2), 1, 1, "a NUL byte"},
    {TCharset::kAnsel, "\n\n\x80", 2, 3, "0x80, which ANSEL does not define"},
    {TCharset::kAnsel, "\xFF", 0, 1, "0xFF, which ANSEL does not define"},
    {TCharset::kAnsel,
     "\xFC"
     "a",
     0, 1, "0xFC, which ANSEL does not define"},
    {TCharset::kAnsi, "ab\x81", 2, 1, "0x81, which Windows-1252 does not define"},
    {TCharset::kIbmPc, std::string_view("\r\0", 2), 1, 2, "a NUL byte"},
    {TCharset::kUtf16Le, std::string_view("a\0\0\xDC", 4), 2, 1, "0xDC00, a low surrogate with no high one"},
    {TCharset::kUtf16Le,
     std::string_view("\n\0\0\xD8"
                      "a\0",
                      6),
     2, 2, "0xD800, a high surrogate with no low"},
    {TCharset::kUtf16Be, std::string_view("\0a\0", 3), 2, 1, "half a UTF-16 character at the end"},
};

TEST(Charsets, RefusalsSayWhereAndWhat) {
  for (const TRefused& c : kRefused) {
    std::string out;
    const std::optional<TDecodeFault> fault = DecodeToUtf8(c.bytes, c.charset, out);
    ASSERT_TRUE(fault) << CharsetName(c.charset) << " " << c.what;
    EXPECT_EQ(fault->offset, c.offset) << c.what;
    EXPECT_EQ(fault->line, c.line) << c.what;
    EXPECT_EQ(fault->what.rfind(c.what, 0), 0u) << fault->what;
  }
}

// Each byte of an 8-bit set is one character or a refusal, never anything
// else; the upper halves defined are those the tables cite.
TEST(Charsets, EveryByteIsOneCharacterOrRefused) {
  struct TSet {
    TCharset charset;
    int undefined;  // bytes 0x80-0xFF with no character
  };
  for (const TSet set : {TSet{TCharset::kIbmPc, 0}, TSet{TCharset::kAnsi, 5}, TSet{TCharset::kAnsel, 60},
                         TSet{TCharset::kAscii, 128}}) {
    int refused = 0;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const std::string bytes = std::string(1, static_cast<char>(b)) + "a";
      std::string out;
      if (DecodeToUtf8(bytes, set.charset, out)) {
        ++refused;
        continue;
      }
      // One code point of two or three UTF-8 bytes, and the letter.
      const bool mark = set.charset == TCharset::kAnsel && b >= 0xE0;
      const std::string one = mark ? out.substr(1) : out.substr(0, out.size() - 1);
      EXPECT_TRUE(one.size() == 2 || one.size() == 3) << CharsetName(set.charset) << " " << b;
      EXPECT_EQ(mark ? out.front() : out.back(), 'a') << CharsetName(set.charset) << " " << b;
    }
    EXPECT_EQ(refused, set.undefined) << CharsetName(set.charset);
  }
}

}  // namespace
}  // namespace vardex::formats
