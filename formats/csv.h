// CSV as RFC 4180 writes it, read a record at a time and written a field
// at a time.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vardex::formats {

// Reads the records of RFC 4180 CSV from a stream, a block at a time:
// quoted fields with doubled quotes, commas and line ends inside quotes,
// CRLF or LF line ends, a UTF-8 byte order mark at the start skipped. A
// quote inside an unquoted field, or text after a closing quote, is kept
// as it stands.
class TCsvReader {
 public:
  explicit TCsvReader(std::istream& in);

  // The next record into fields[0..count); the strings are reused from
  // record to record. False at the end of the input. A quoted field still
  // open at the end, or a field longer than kMaxField bytes, is a
  // TInputError: memory stays bounded whatever the input.
  bool Next(std::vector<std::string>& fields, std::size_t& count);

  // Line of the input on which the last record began, from 1.
  int64_t RecordLine() const { return recordLine; }
  bool HadByteOrderMark() const { return byteOrderMark; }
  // Whether the first record ended with CRLF.
  bool UsesCrLf() const { return crlf; }

  static constexpr std::size_t kMaxField = std::size_t{16} << 20;

 private:
  void CheckLength(const std::string& field) const;
  int Peek();
  int Get();

  std::istream& in;
  std::array<char, 1 << 16> buffer;
  std::size_t at = 0;
  std::size_t size = 0;
  int64_t line = 1;
  int64_t recordLine = 0;
  bool byteOrderMark = false;
  bool crlf = false;
  bool firstRecord = true;
};

// Whether a field must be quoted: it holds a comma, a quote or a line end.
bool CsvNeedsQuotes(std::string_view field);

// Appends `field` to `out` as CSV writes it: in quotes, its quotes doubled,
// when CsvNeedsQuotes.
void AppendCsvField(std::string_view field, std::string& out);

}  // namespace vardex::formats
