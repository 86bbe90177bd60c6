// The settings file: sections in square brackets holding key=value lines.
// Section and key names compare without regard to ASCII case; every read
// has a default, so a missing file, section or key is never an error.
// Writes change only the lines they concern and replace the file in one
// step, so comments, unknown keys and unknown sections survive and a crash
// never leaves half a file behind. A file that is there but cannot be read
// is never written: writing it would replace what the user keeps there with
// defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardex {

class TSettingsFile {
 public:
  // A file larger than this, or one holding a NUL byte, is not a settings
  // file: it reads as absent and is never overwritten.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // No file: every read gives its default and Save writes nothing.
  TSettingsFile() = default;
  // Reads the file at `path` once. A missing file, or a folder in its
  // place, is an empty one (saving it says why it failed); a file that
  // cannot be read reads as absent and is not Usable().
  explicit TSettingsFile(std::string path);

  // The settings a file at `path` would hold if it held `content`; nothing
  // is read from disk.
  static TSettingsFile FromText(std::string path, std::string_view content);

  // $VARDEX_SETTINGS, else $XDG_CONFIG_HOME/vardex/vardex.ini, else
  // ~/.config/vardex/vardex.ini.
  static std::string DefaultPath();

  const std::string& Path() const { return path; }
  // False for a file that could not be read or is not a settings file
  // (see kMaxBytes); such a file is never written.
  bool Usable() const { return usable; }
  // Why the file is not Usable(), briefly; empty when it is.
  const std::string& ReadError() const { return readError; }

  // At most size - 1 characters of the value (as a buffer of `size`
  // characters holds), else the default when the key is absent.
  std::string ReadString(std::string_view section, std::string_view key, std::size_t size,
                         std::string_view def) const;
  // The number the value's leading characters form (0 when there are
  // none), clamped into int32; the default when the key is absent.
  int32_t ReadInt(std::string_view section, std::string_view key, int32_t def) const;
  // A remembered dialog value: at most 9 characters read as ReadInt reads
  // them; absent or empty gives the default.
  int32_t ReadRemembered(std::string_view section, std::string_view key, int32_t def) const;

  // Creates the section and the key as needed. Line breaks in the value
  // become spaces, so a value never adds lines to the file.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInt(std::string_view section, std::string_view key, int64_t value);

  // Writes the file through a temporary file beside it and a rename,
  // creating its folder when needed. On failure the file stays as it was,
  // false is returned and `error`, when given, says why. A file that is not
  // Usable(), or one without a path, is never written: false with no reason.
  bool Save(std::string* error = nullptr) const;

 private:
  void Parse(std::string_view content);
  // Index of the section's header line, or npos.
  std::size_t FindSection(std::string_view section) const;
  // Index of the key's line within the section starting at `header`, or npos.
  std::size_t FindKey(std::size_t header, std::string_view key) const;
  // End of the section: the next header or the end of the file.
  std::size_t SectionEnd(std::size_t header) const;
  // The key's value with blanks trimmed, or null when the key is absent.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

  std::string path;
  std::vector<std::string> lines;
  bool usable = true;
  std::string readError;
  // The file began with a UTF-8 byte-order mark; it is written back.
  bool byteOrderMark = false;
};

// The number the leading characters of text form: blanks, an optional
// sign, digits. 0 when there are none; clamped into int32.
int32_t LeadingInteger(std::string_view text);
// The decimal number the leading characters of text form, independent of
// the locale ("0.5" everywhere); 0 when there is none.
double LeadingDecimal(std::string_view text);
// value with one decimal, rounded as "%.1f" rounds, independent of the
// locale.
std::string OneDecimal(double value);

}  // namespace vardex
