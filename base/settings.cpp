#include "base/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>

#include "base/atomicfile.h"
#include "base/text.h"

namespace vardex {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The name of a "[name]" line, or nothing.
std::optional<std::string_view> HeaderName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return !line.empty() && (line.front() == ';' || line.front() == '#');
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Not an errno value: the path names a device, a pipe or a socket.
constexpr int kNotRegular = -1;

// Reads at most kMaxBytes + 1 bytes of the file into `content`, enough to
// tell that it is too large. 0, kNotRegular or an errno value; a folder
// reads as ENOENT, as if nothing were there.
int ReadSettingsText(const std::string& path, std::string& content) {
  // Without O_NONBLOCK a pipe would wait here for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  int err = 0;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (S_ISDIR(st.st_mode)) {
    err = ENOENT;
  } else if (!S_ISREG(st.st_mode)) {
    err = kNotRegular;
  } else {
    char buf[65536];
    while (content.size() <= TSettingsFile::kMaxBytes) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) err = errno;
      if (n <= 0) break;
      content.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return err;
}

std::string OneLine(std::string_view value) {
  std::string s(value);
  for (char& ch : s)
    if (ch == '\n' || ch == '\r') ch = ' ';
  return s;
}

}  // namespace

TSettingsFile::TSettingsFile(std::string p) : path(std::move(p)) {
  std::string content;
  const int err = ReadSettingsText(path, content);
  if (err == ENOENT || err == ENOTDIR) return;
  if (err != 0) {
    usable = false;
    readError = err == kNotRegular ? "Not a regular file" : std::strerror(err);
    return;
  }
  Parse(content);
}

TSettingsFile TSettingsFile::FromText(std::string path, std::string_view content) {
  TSettingsFile file;
  file.path = std::move(path);
  file.Parse(content);
  return file;
}

void TSettingsFile::Parse(std::string_view content) {
  if (content.size() > kMaxBytes) {
    usable = false;
    readError = "Larger than " + std::to_string(kMaxBytes) + " bytes";
    return;
  }
  if (content.find('\0') != std::string::npos) {
    usable = false;
    readError = "Not text: it holds a NUL byte";
    return;
  }
  if (content.starts_with(kByteOrderMark)) {
    byteOrderMark = true;
    content.remove_prefix(kByteOrderMark.size());
  }
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t nl = content.find('\n', start);
    if (nl == std::string::npos) nl = content.size();
    std::string line(content.substr(start, nl - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = nl + 1;
  }
}

std::string TSettingsFile::DefaultPath() {
  if (const char* own = std::getenv("VARDEX_SETTINGS"); own && *own) return own;
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    config = std::string(home && *home ? home : ".") + "/.config";
  }
  return config + "/vardex/vardex.ini";
}

std::size_t TSettingsFile::FindSection(std::string_view section) const {
  if (!usable) return std::string::npos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = HeaderName(lines[i]);
    if (name && SameName(*name, section)) return i;
  }
  return std::string::npos;
}

std::size_t TSettingsFile::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines.size() && !HeaderName(lines[i])) ++i;
  return i;
}

std::size_t TSettingsFile::FindKey(std::size_t header, std::string_view key) const {
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (IsComment(lines[i])) continue;
    const std::size_t eq = lines[i].find('=');
    if (eq != std::string::npos && SameName(Trim(std::string_view(lines[i]).substr(0, eq)), key)) return i;
  }
  return std::string::npos;
}

std::optional<std::string_view> TSettingsFile::Value(std::string_view section, std::string_view key) const {
  const std::size_t header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  const std::size_t at = FindKey(header, key);
  if (at == std::string::npos) return std::nullopt;
  const std::string_view line = lines[at];
  return Trim(line.substr(line.find('=') + 1));
}

std::string TSettingsFile::ReadString(std::string_view section, std::string_view key, std::size_t size,
                                      std::string_view def) const {
  const auto value = Value(section, key);
  return Utf8Cut(value ? *value : def, size > 0 ? size - 1 : 0);
}

int32_t TSettingsFile::ReadInt(std::string_view section, std::string_view key, int32_t def) const {
  const auto value = Value(section, key);
  return value ? LeadingInteger(*value) : def;
}

int32_t TSettingsFile::ReadRemembered(std::string_view section, std::string_view key, int32_t def) const {
  const std::string text = ReadString(section, key, 10, "");
  return text.empty() ? def : LeadingInteger(text);
}

void TSettingsFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (!usable) return;
  const std::string line = std::string(key) + "=" + OneLine(value);
  std::size_t header = FindSection(section);
  if (header == std::string::npos) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(line);
    return;
  }
  const std::size_t at = FindKey(header, key);
  if (at != std::string::npos) {
    lines[at] = line;
    return;
  }
  // After the section's last line that is not blank, so the blank line
  // that separates it from the next section stays where it is.
  std::size_t insert = SectionEnd(header);
  while (insert > header + 1 && Trim(lines[insert - 1]).empty()) --insert;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), line);
}

void TSettingsFile::WriteInt(std::string_view section, std::string_view key, int64_t value) {
  WriteString(section, key, std::to_string(value));
}

bool TSettingsFile::Save(std::string* error) const {
  if (error) error->clear();
  if (!usable || path.empty()) return false;
  std::string content(byteOrderMark ? kByteOrderMark : std::string_view());
  for (const std::string& line : lines) content += line + "\n";
  // A folder that cannot be made shows as the write's own failure.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::string reason;
  const bool ok = WriteFileAtomically(path, content, reason);
  if (error) *error = std::move(reason);
  return ok;
}

int32_t LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

double LeadingDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Only plain decimals: digits, one point, digits.
  std::size_t end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  }
  double value = 0;
  const std::string_view number = text.substr(i, end - i);
  if (number.empty() || number == ".") return 0;
#ifdef __EMSCRIPTEN__
  // Its C++ library has no floating-point from_chars; the C locale, the
  // only one there, reads the same.
  value = std::strtod(std::string(number).c_str(), nullptr);
#else
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc()) return 0;
#endif
  return negative ? -value : value;
}

std::string OneDecimal(double value) {
  char buf[64];
#ifdef __EMSCRIPTEN__
  const int n = std::snprintf(buf, sizeof buf, "%.1f", value);
  if (n < 0 || n >= static_cast<int>(sizeof buf)) return "0.0";
  return std::string(buf, static_cast<std::size_t>(n));
#else
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
  if (result.ec != std::errc()) return "0.0";
  return std::string(buf, result.ptr);
#endif
}

}  // namespace vardex
