// Checked printf-style formatting into std::string.
#pragma once

#include <cstdarg>
#include <string>

namespace vardex {

// Formats like snprintf, but a width or precision on %s counts characters
// of UTF-8 text, not bytes, and a null %s argument prints as nothing.
// The format attribute lets the compiler check every call against its
// arguments.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace vardex
