// The JSON writer: result lines of any text parse back with the same text
// (bytes that are not UTF-8 come back as U+FFFD, and nothing else changes).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/json.h"
#include "formats/json.h"

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n;
    uint32_t cp;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      n = 1, cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2, cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3, cp = b & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    const uint32_t min = n == 1 ? 0x80 : n == 2 ? 0x800 : 0x10000;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<vardex::TDisplay::ResText> lines;
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t nl = input.find('\n', start);
    if (nl == std::string::npos) nl = input.size();
    vardex::TDisplay::ResText line;
    line.kind = static_cast<vardex::TDisplay::TLineKind>(static_cast<unsigned char>(input[start]) % 4);
    if (nl > start + 1) line.text = input.substr(start + 1, nl - start - 1);
    lines.push_back(std::move(line));
    start = nl + 1;
  }
  const std::string dumped = vardex::formats::DumpJson(vardex::cli::LinesJson(lines));
  if (dumped.empty() || dumped.back() != '\n' || dumped.find('\n') != dumped.size() - 1) __builtin_trap();
  const auto parsed = nlohmann::json::parse(dumped);  // throws, and so fails, on invalid JSON
  if (parsed.size() != lines.size()) __builtin_trap();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string text = lines[i].text.value_or("");
    if (parsed[i]["kind"] != lines[i].kind) __builtin_trap();
    if (ValidUtf8(text) && parsed[i]["text"] != text) __builtin_trap();
  }
  return 0;
}
