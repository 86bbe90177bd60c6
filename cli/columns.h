// `vardex columns`: the dates of one column of a CSV file converted into
// added columns, a row at a time.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cal/calbase.h"

namespace vardex::cli {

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
  // TUsageError: memory stays bounded whatever the input.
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

// Appends `field` to `out` as CSV writes it: in quotes, its quotes doubled,
// when it holds a comma, a quote or a line end.
void AppendCsvField(std::string_view field, std::string& out);

// The reckonings `--from` takes, as a usage lists them: their names
// separated by blanks.
std::string ColumnInputs();

// Reads the dates of cells in one reckoning: day, month (a number or a
// name) and year separated by blanks, '/', '.' or '-', or year, month and
// day when the year comes first, with a trailing BC where the calendar has
// eras; ISO 8601 dates for iso, Julian Day numbers for jd.
class TDateCellReader {
 public:
  // A TUsageError for a reckoning that is not one of ColumnInputs().
  explicit TDateCellReader(const std::string& from);
  ~TDateCellReader();
  TDateCellReader(const TDateCellReader&) = delete;
  TDateCellReader& operator=(const TDateCellReader&) = delete;

  // False for an empty cell; a TUsageError naming the problem when the
  // cell is not a date.
  bool Read(std::string_view cell, DayNumber& day);

 private:
  enum class TKind { kJulianDay, kIso, kDayMonthYear };
  DayNumber ReadDayMonthYear(std::string_view cell);

  TKind kind = TKind::kDayMonthYear;
  bool eras = false;       // a trailing BC is read
  bool gregorian = false;  // ISO and EDTF forms are read too
  std::unique_ptr<TCalBase> cal;
  std::unique_ptr<TCalBase> probe;
};

// Runs `vardex columns` with the words after the command. Returns 0, 1
// when a cell was not a date, or -1 when it asked for its usage; a usage or
// I/O error is a TUsageError.
int Columns(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vardex::cli
