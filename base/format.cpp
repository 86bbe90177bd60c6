#include "base/format.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/text.h"

namespace vardex {

namespace {

// Formats one numeric conversion through the C library; `conversion` is
// exactly one printf conversion with its flags, width and precision.
template <typename T>
void AppendOne(std::string& out, const std::string& conversion, T value) {
  char buf[128];
  int n = std::snprintf(buf, sizeof buf, conversion.c_str(), value);
  if (n < 0) return;
  if (static_cast<std::size_t>(n) < sizeof buf) {
    out.append(buf, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), conversion.c_str(), value);
  big.resize(static_cast<std::size_t>(n));
  out += big;
}

// A signed decimal conversion (%d, %i) written without the C library,
// which dominated the reports' cost; the same text as printf gives.
void AppendDecimal(std::string& out, long long value, bool left, bool zero, char sign, int width,
                   int precision) {
  char digits[24];
  int n = 0;
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  while (magnitude != 0) {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (value == 0 && precision != 0) digits[n++] = '0';
  const char signChar = value < 0 ? '-' : sign;
  const int zeros = precision > n ? precision - n : 0;
  const int body = n + zeros + (signChar ? 1 : 0);
  const int pad = width > body ? width - body : 0;
  // The 0 flag pads between sign and digits, unless a precision or the -
  // flag is given.
  const bool padZeros = zero && !left && precision < 0;
  if (!left && !padZeros) out.append(static_cast<std::size_t>(pad), ' ');
  if (signChar) out += signChar;
  out.append(static_cast<std::size_t>(zeros + (padZeros ? pad : 0)), '0');
  while (n > 0) out += digits[--n];
  if (left) out.append(static_cast<std::size_t>(pad), ' ');
}

void AppendString(std::string& out, const char* s, bool left, int width, int precision) {
  std::string_view text = s ? std::string_view(s) : std::string_view();
  if (precision >= 0) text = text.substr(0, Utf8PrefixBytes(text, static_cast<std::size_t>(precision)));
  std::size_t chars = Utf8Length(text);
  std::size_t pad =
      (width > 0 && chars < static_cast<std::size_t>(width)) ? static_cast<std::size_t>(width) - chars : 0;
  if (!left) out.append(pad, ' ');
  out.append(text);
  if (left) out.append(pad, ' ');
}

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatV(const char* fmt, va_list args) {
  std::string out;
  if (!fmt) return out;
  va_list ap;
  va_copy(ap, args);
  const char* p = fmt;
  while (*p) {
    if (*p != '%') {
      const char* q = std::strchr(p, '%');
      std::size_t n = q ? static_cast<std::size_t>(q - p) : std::strlen(p);
      out.append(p, n);
      p += n;
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    std::string conversion = "%";
    bool left = false, zero = false;
    char sign = 0;
    while (IsFlag(*p)) {
      if (*p == '-') left = true;
      if (*p == '0') zero = true;
      if (*p == '+') sign = '+';
      if (*p == ' ' && sign == 0) sign = ' ';
      conversion += *p++;
    }
    int width = -1;
    if (*p == '*') {
      width = va_arg(ap, int);
      if (width < 0) {
        left = true;
        conversion += '-';
        width = width == INT32_MIN ? 0 : -width;
      }
      conversion += std::to_string(width);
      ++p;
    } else if (IsDigit(*p)) {
      width = 0;
      while (IsDigit(*p)) {
        if (width < 100000) width = width * 10 + (*p - '0');
        conversion += *p++;
      }
    }
    int precision = -1;
    if (*p == '.') {
      conversion += *p++;
      precision = 0;
      if (*p == '*') {
        precision = va_arg(ap, int);
        // A negative precision counts as none, as in C.
        if (precision < 0) {
          conversion.pop_back();
          precision = -1;
        } else {
          conversion += std::to_string(precision);
        }
        ++p;
      } else {
        while (IsDigit(*p)) {
          if (precision < 100000) precision = precision * 10 + (*p - '0');
          conversion += *p++;
        }
      }
    }
    std::string length;
    while (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'z' || *p == 'j' || *p == 't') length += *p++;
    char conv = *p;
    if (conv == '\0') {
      out.append(start);
      break;
    }
    ++p;
    conversion += length;
    conversion += conv;
    switch (conv) {
      case 'd':
      case 'i':
        if (length == "l")
          AppendOne(out, conversion, va_arg(ap, long));
        else if (length == "ll")
          AppendOne(out, conversion, va_arg(ap, long long));
        else if (length == "z" || length == "t")
          AppendOne(out, conversion, va_arg(ap, std::ptrdiff_t));
        else if (length == "j")
          AppendOne(out, conversion, va_arg(ap, intmax_t));
        else if (length.empty() && width < 100000 && precision < 100000)
          AppendDecimal(out, va_arg(ap, int), left, zero, sign, width, precision);
        else
          AppendOne(out, conversion, va_arg(ap, int));
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        if (length == "l")
          AppendOne(out, conversion, va_arg(ap, unsigned long));
        else if (length == "ll")
          AppendOne(out, conversion, va_arg(ap, unsigned long long));
        else if (length == "z" || length == "t")
          AppendOne(out, conversion, va_arg(ap, std::size_t));
        else if (length == "j")
          AppendOne(out, conversion, va_arg(ap, uintmax_t));
        else
          AppendOne(out, conversion, va_arg(ap, unsigned));
        break;
      case 'c':
        AppendOne(out, conversion, va_arg(ap, int));
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (length == "L")
          AppendOne(out, conversion, va_arg(ap, long double));
        else
          AppendOne(out, conversion, va_arg(ap, double));
        break;
      case 's':
        AppendString(out, va_arg(ap, const char*), left, width, precision);
        break;
      case 'p':
        AppendOne(out, conversion, va_arg(ap, void*));
        break;
      default:
        // %n and unknown conversions write nothing and consume nothing.
        out.append(start, static_cast<std::size_t>(p - start));
        break;
    }
  }
  va_end(ap);
  return out;
}

std::string Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = FormatV(fmt, ap);
  va_end(ap);
  return s;
}

}  // namespace vardex
