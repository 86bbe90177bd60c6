#include "formats/charsets.h"

#include <array>

#include "base/format.h"

namespace vardex::formats {

namespace {

// The upper halves of the 8-bit sets: the code point of bytes 0x80-0xFF,
// 0 where the set defines none.
using THighHalf = std::array<char16_t, 128>;

// IBM PC code page 437, from the Unicode Consortium's mapping
// MAPPINGS/VENDORS/MICSFT/PC/CP437.TXT.
constexpr THighHalf kCp437 = {
    // 0x80
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00EC,
    0x00C4,
    0x00C5,
    // 0x90
    0x00C9,
    0x00E6,
    0x00C6,
    0x00F4,
    0x00F6,
    0x00F2,
    0x00FB,
    0x00F9,
    0x00FF,
    0x00D6,
    0x00DC,
    0x00A2,
    0x00A3,
    0x00A5,
    0x20A7,
    0x0192,
    // 0xA0
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x00BA,
    0x00BF,
    0x2310,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    // 0xB0
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,
    // 0xC0
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,
    // 0xD0
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,
    // 0xE0
    0x03B1,
    0x00DF,
    0x0393,
    0x03C0,
    0x03A3,
    0x03C3,
    0x00B5,
    0x03C4,
    0x03A6,
    0x0398,
    0x03A9,
    0x03B4,
    0x221E,
    0x03C6,
    0x03B5,
    0x2229,
    // 0xF0
    0x2261,
    0x00B1,
    0x2265,
    0x2264,
    0x2320,
    0x2321,
    0x00F7,
    0x2248,
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x207F,
    0x00B2,
    0x25A0,
    0x00A0,
};

// Windows-1252, from the Unicode Consortium's mapping
// MAPPINGS/VENDORS/MICSFT/WINDOWS/CP1252.TXT: 0xA0-0xFF are Latin-1;
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined.
constexpr THighHalf kCp1252 = [] {
  THighHalf t{};
  constexpr char16_t k80[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
  };
  for (std::size_t i = 0; i < 32; ++i) t[i] = k80[i];
  for (std::size_t i = 32; i < 128; ++i) t[i] = static_cast<char16_t>(0x80 + i);
  return t;
}();

// ANSEL, ANSI/NISO Z39.47-1993, as the Library of Congress maps its MARC-8
// "Extended Latin (ANSEL)" set to Unicode (MARC 21 Specifications for Record
// Structure, Character Sets, and Exchange Media, code table "Extended
// Latin"), with 0xC7 ß and 0xC8 € of its 2004 revision and the additions of
// GEDCOM 5.5, appendix D: 0xBE □, 0xBF ■, 0xCF ß. 0xA1-0xCF are spacing
// characters; 0xE0-0xFE are combining marks, written before their letter.
// The halves of the ligature and the double tilde (0xEB/0xEC, 0xFA/0xFB)
// keep their half-mark code points, so that each stays on its own letter.
constexpr THighHalf kAnsel = [] {
  THighHalf t{};
  constexpr struct {
    unsigned char byte;
    char16_t code;
  } kRows[] = {
      // Spacing characters.
      {0xA1, 0x0141},  // Ł
      {0xA2, 0x00D8},  // Ø
      {0xA3, 0x0110},  // Đ
      {0xA4, 0x00DE},  // Þ
      {0xA5, 0x00C6},  // Æ
      {0xA6, 0x0152},  // Œ
      {0xA7, 0x02B9},  // ʹ soft sign
      {0xA8, 0x00B7},  // · middle dot
      {0xA9, 0x266D},  // ♭ musical flat
      {0xAA, 0x00AE},  // ®
      {0xAB, 0x00B1},  // ±
      {0xAC, 0x01A0},  // Ơ
      {0xAD, 0x01AF},  // Ư
      {0xAE, 0x02BC},  // ʼ alif
      {0xB0, 0x02BB},  // ʻ ayn
      {0xB1, 0x0142},  // ł
      {0xB2, 0x00F8},  // ø
      {0xB3, 0x0111},  // đ
      {0xB4, 0x00FE},  // þ
      {0xB5, 0x00E6},  // æ
      {0xB6, 0x0153},  // œ
      {0xB7, 0x02BA},  // ʺ hard sign
      {0xB8, 0x0131},  // ı dotless i
      {0xB9, 0x00A3},  // £
      {0xBA, 0x00F0},  // ð
      {0xBC, 0x01A1},  // ơ
      {0xBD, 0x01B0},  // ư
      {0xBE, 0x25A1},  // □ empty box (GEDCOM)
      {0xBF, 0x25A0},  // ■ black box (GEDCOM)
      {0xC0, 0x00B0},  // ° degree
      {0xC1, 0x2113},  // ℓ script small l
      {0xC2, 0x2117},  // ℗ sound recording copyright
      {0xC3, 0x00A9},  // ©
      {0xC4, 0x266F},  // ♯ musical sharp
      {0xC5, 0x00BF},  // ¿
      {0xC6, 0x00A1},  // ¡
      {0xC7, 0x00DF},  // ß
      {0xC8, 0x20AC},  // €
      {0xCF, 0x00DF},  // ß es zet (GEDCOM)
      // Combining marks.
      {0xE0, 0x0309},  // hook above (low rising tone)
      {0xE1, 0x0300},  // grave
      {0xE2, 0x0301},  // acute
      {0xE3, 0x0302},  // circumflex
      {0xE4, 0x0303},  // tilde
      {0xE5, 0x0304},  // macron
      {0xE6, 0x0306},  // breve
      {0xE7, 0x0307},  // dot above
      {0xE8, 0x0308},  // diaeresis
      {0xE9, 0x030C},  // caron (hacek)
      {0xEA, 0x030A},  // ring above
      {0xEB, 0xFE20},  // ligature, left half
      {0xEC, 0xFE21},  // ligature, right half
      {0xED, 0x0315},  // comma above right (high comma, off centre)
      {0xEE, 0x030B},  // double acute
      {0xEF, 0x0310},  // candrabindu
      {0xF0, 0x0327},  // cedilla
      {0xF1, 0x0328},  // ogonek (right hook)
      {0xF2, 0x0323},  // dot below
      {0xF3, 0x0324},  // diaeresis below
      {0xF4, 0x0325},  // ring below
      {0xF5, 0x0333},  // double low line
      {0xF6, 0x0332},  // low line
      {0xF7, 0x0326},  // comma below (left hook)
      {0xF8, 0x031C},  // left half ring below (right cedilla)
      {0xF9, 0x032E},  // breve below
      {0xFA, 0xFE22},  // double tilde, left half
      {0xFB, 0xFE23},  // double tilde, right half
      {0xFE, 0x0313},  // comma above (high comma, centred)
  };
  for (const auto& row : kRows) t[row.byte - 0x80] = row.code;
  return t;
}();

constexpr bool IsAnselMark(unsigned char b) { return b >= 0xE0 && b <= 0xFE; }

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Counts the lines as the bytes go by: CR, LF and CRLF each end one.
class TLineCount {
 public:
  void See(char32_t c) {
    if (c == '\n' && !afterCr) ++line;
    if (c == '\r') ++line;
    afterCr = c == '\r';
  }
  int64_t line = 1;

 private:
  bool afterCr = false;
};

TDecodeFault Fault(std::size_t offset, int64_t line, std::string what) {
  return {offset, line, std::move(what)};
}

TDecodeFault NulFault(std::size_t offset, int64_t line) { return Fault(offset, line, "a NUL byte"); }

// The length of the UTF-8 sequence at `i`, 0 when it is not one: no
// overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  const unsigned lead = b(0);
  const auto cont = [&](std::size_t k) { return (b(k) & 0xC0) == 0x80; };
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned second = b(1);
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second > 0x9F) return 0;
    return cont(1) && cont(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned second = b(1);
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
    return cont(1) && cont(2) && cont(3) ? 4 : 0;
  }
  return 0;
}

std::optional<TDecodeFault> DecodeUtf8(std::string_view bytes, std::string& out) {
  TLineCount lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) return NulFault(i, lines.line);
    if (c < 0x80) {
      lines.See(c);
      ++i;
      continue;
    }
    const std::size_t len = Utf8SequenceLength(bytes, i);
    if (len == 0)
      return Fault(i, lines.line, Format("0x%02X, which is not UTF-8 there", static_cast<unsigned>(c)));
    i += len;
  }
  out.append(bytes);
  return std::nullopt;
}

std::optional<TDecodeFault> DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  };
  TLineCount lines;
  out.reserve(out.size() + bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t u = unit(i);
    char32_t c = u;
    if (u == 0) return NulFault(i, lines.line);
    if (u >= 0xDC00 && u <= 0xDFFF)
      return Fault(i, lines.line,
                   Format("0x%04X, a low surrogate with no high one before it", static_cast<unsigned>(u)));
    if (u >= 0xD800 && u <= 0xDBFF) {
      const char16_t low = i + 3 < bytes.size() ? unit(i + 2) : 0;
      if (low < 0xDC00 || low > 0xDFFF)
        return Fault(i, lines.line,
                     Format("0x%04X, a high surrogate with no low one after it", static_cast<unsigned>(u)));
      c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    lines.See(c);
    AppendUtf8(c, out);
  }
  if (bytes.size() % 2 != 0)
    return Fault(bytes.size() - 1, lines.line, "half a UTF-16 character at the end (an odd number of bytes)");
  return std::nullopt;
}

std::optional<TDecodeFault> DecodeAscii(std::string_view bytes, std::string& out) {
  TLineCount lines;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) return NulFault(i, lines.line);
    if (c >= 0x80)
      return Fault(i, lines.line, Format("0x%02X, which is not ASCII", static_cast<unsigned>(c)));
    lines.See(c);
  }
  out.append(bytes);
  return std::nullopt;
}

std::optional<TDecodeFault> DecodeTable(std::string_view bytes, const THighHalf& table, const char* name,
                                        std::string& out) {
  TLineCount lines;
  out.reserve(out.size() + bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) return NulFault(i, lines.line);
    lines.See(c);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const char16_t code = table[c - 0x80];
    if (code == 0)
      return Fault(i, lines.line, Format("0x%02X, which %s does not define", static_cast<unsigned>(c), name));
    AppendUtf8(code, out);
  }
  return std::nullopt;
}

std::optional<TDecodeFault> DecodeAnsel(std::string_view bytes, std::string& out) {
  TLineCount lines;
  out.reserve(out.size() + bytes.size());
  // The marks read and not yet placed, already as UTF-8.
  std::string marks;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) return NulFault(i, lines.line);
    lines.See(c);
    if (IsAnselMark(c)) {
      const char16_t code = kAnsel[c - 0x80];
      if (code == 0)
        return Fault(i, lines.line, Format("0x%02X, which ANSEL does not define", static_cast<unsigned>(c)));
      AppendUtf8(code, marks);
      continue;
    }
    char32_t base = c;
    if (c >= 0x80) {
      base = kAnsel[c - 0x80];
      if (base == 0)
        return Fault(i, lines.line, Format("0x%02X, which ANSEL does not define", static_cast<unsigned>(c)));
    }
    // A control character (a line end) is no letter: the marks before it
    // go on a space.
    if (!marks.empty() && base < 0x20) {
      out += ' ';
      out += marks;
      marks.clear();
    }
    AppendUtf8(base, out);
    if (!marks.empty()) {
      out += marks;
      marks.clear();
    }
  }
  if (!marks.empty()) out += ' ' + marks;
  return std::nullopt;
}

}  // namespace

const char* CharsetName(TCharset charset) {
  switch (charset) {
    case TCharset::kUtf8:
      return "UTF-8";
    case TCharset::kUtf16Le:
      return "UTF-16LE";
    case TCharset::kUtf16Be:
      return "UTF-16BE";
    case TCharset::kAscii:
      return "ASCII";
    case TCharset::kAnsel:
      return "ANSEL";
    case TCharset::kIbmPc:
      return "IBM437";
    case TCharset::kAnsi:
      return "Windows-1252";
  }
  return "";
}

std::optional<TDecodeFault> DecodeToUtf8(std::string_view bytes, TCharset charset, std::string& out) {
  switch (charset) {
    case TCharset::kUtf8:
      return DecodeUtf8(bytes, out);
    case TCharset::kUtf16Le:
    case TCharset::kUtf16Be:
      return DecodeUtf16(bytes, charset == TCharset::kUtf16Be, out);
    case TCharset::kAscii:
      return DecodeAscii(bytes, out);
    case TCharset::kAnsel:
      return DecodeAnsel(bytes, out);
    case TCharset::kIbmPc:
      return DecodeTable(bytes, kCp437, "IBM437", out);
    case TCharset::kAnsi:
      return DecodeTable(bytes, kCp1252, "Windows-1252", out);
  }
  return std::nullopt;
}

}  // namespace vardex::formats
