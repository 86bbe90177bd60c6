#include "base/text.h"

#include <array>
#include <cstdint>

namespace vardex {

namespace {

// Decodes one UTF-8 character at s[i]. Returns its code point and sets
// `len` to the bytes it takes; an invalid or truncated sequence takes one
// byte and decodes as U+FFFD.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  len = 1;
  if (b0 < 0x80) return b0;
  std::size_t need;
  char32_t cp;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    need = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0xFFFD;
  }
  if (i + need >= s.size()) return 0xFFFD;
  for (std::size_t k = 1; k <= need; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  len = need + 1;
  return cp;
}

void Encode(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  // Latin Extended-A pairs each capital with the small letter after it, the
  // pairing shifting by one at U+0139 and again at U+014A and U+0179.
  if (c >= 0x100 && c <= 0x137 && c != 0x131) return (c % 2) ? c - 1 : c;
  if (c >= 0x139 && c <= 0x148) return (c % 2) ? c : c - 1;
  if (c >= 0x14A && c <= 0x177) return (c % 2) ? c - 1 : c;
  if (c >= 0x179 && c <= 0x17E) return (c % 2) ? c : c - 1;
  return c;
}

// Code page 850, bytes 0x80..0xFF, as Unicode code points.
constexpr std::array<char16_t, 128> kCp850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Base letters of Latin Extended-A (U+0100..U+017F), for the characters
// code page 850 lacks.
constexpr std::string_view kLatinExtABase =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTt"
    "UuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatinExtABase.size() == 0x80);

// Nearest ASCII text for typographic characters outside code page 850.
const char* AsciiFallback(char32_t c) {
  switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
    case 0x02BC:
      return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
      return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
      return "-";
    case 0x2026:
      return "...";
    case 0x2022:
      return "*";
    case 0x2039:
      return "<";
    case 0x203A:
      return ">";
    case 0x20AC:
      return "EUR";
    case 0x2002:
    case 0x2003:
    case 0x2009:
    case 0x202F:
      return " ";
    default:
      return nullptr;
  }
}

}  // namespace

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0, len = 0; i < s.size(); i += len, ++n) Decode(s, i, len);
  return n;
}

std::size_t Utf8PrefixBytes(std::string_view s, std::size_t chars) {
  std::size_t i = 0;
  for (std::size_t len = 0; i < s.size() && chars > 0; i += len, --chars) Decode(s, i, len);
  return i;
}

std::string Utf8Cut(std::string_view s, std::size_t chars) {
  return std::string(s.substr(0, Utf8PrefixBytes(s, chars)));
}

std::string PrintableText(std::string_view s, bool keepNewlines) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0, len = 0; i < s.size(); i += len) {
    const char32_t c = Decode(s, i, len);
    const bool invalid = c == 0xFFFD && len == 1;
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    if ((!invalid && !control) || (c == '\n' && keepNewlines)) {
      out.append(s.substr(i, len));
      continue;
    }
    for (std::size_t k = i; k < i + len; ++k) {
      const auto b = static_cast<unsigned char>(s[k]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

std::string Utf8Upper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0, len = 0; i < s.size(); i += len) {
    char32_t c = Decode(s, i, len);
    if (c == 0xFFFD && len == 1 && static_cast<unsigned char>(s[i]) >= 0x80) {
      out += s[i];  // keep stray bytes as they were
      continue;
    }
    Encode(out, ToUpper(c));
  }
  return out;
}

std::string Utf8ToCp850(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0, len = 0; i < s.size(); i += len) {
    const char32_t c = Decode(s, i, len);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    bool done = false;
    for (std::size_t k = 0; k < kCp850.size(); ++k) {
      if (kCp850[k] == c) {
        out += static_cast<char>(0x80 + k);
        done = true;
        break;
      }
    }
    if (done) continue;
    if (c >= 0x100 && c <= 0x17F) {
      out += kLatinExtABase[c - 0x100];
    } else if (const char* a = AsciiFallback(c)) {
      out += a;
    } else {
      out += '?';
    }
  }
  return out;
}

std::string FoldName(std::string_view name) {
  // Latin-1 letters from U+00C0 to U+00FF without their accents.
  static constexpr std::string_view kLatin1 =
      "aaaaaaaceeeeiiiidnooooo*ouuuuyts"
      "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (b < 0x80) {
      if (b == '\'' || b == '`') continue;
      out += AsciiLower(static_cast<char>(b));
      continue;
    }
    // Two-byte characters of Latin-1; the right single quotation mark.
    if ((b == 0xC3) && i + 1 < name.size()) {
      const auto c = static_cast<unsigned char>(name[i + 1]);
      if (c >= 0x80 && c <= 0xBF) {
        out += kLatin1[c - 0x80];
        ++i;
        continue;
      }
    }
    if (b == 0xE2 && i + 2 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(name[i + 2]) == 0x98 ||
         static_cast<unsigned char>(name[i + 2]) == 0x99)) {
      i += 2;
      continue;
    }
    out += static_cast<char>(b);
  }
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

}  // namespace vardex
