// Dates as the cells of a spreadsheet or CSV file hold them, in one of the
// reckonings a column can be read in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cal/calbase.h"
#include "cal/registry.h"

namespace vardex::formats {

// The Julian Day numbers read: the program's range.
using vardex::kFirstJulianDay;
using vardex::kLastJulianDay;

// The reckonings a column can be read in, as a usage lists them: their
// names separated by blanks.
std::string ColumnInputs();

// Reads the dates of cells in one reckoning: day, month (a number or a
// name) and year separated by blanks, '/', '.' or '-', or year, month and
// day when the year comes first, with a trailing BC where the calendar has
// eras; ISO 8601 dates for iso, Julian Day numbers for jd.
class TDateCellReader {
 public:
  // A TInputError for a reckoning that is not one of ColumnInputs().
  explicit TDateCellReader(const std::string& from);
  ~TDateCellReader();
  TDateCellReader(const TDateCellReader&) = delete;
  TDateCellReader& operator=(const TDateCellReader&) = delete;

  // False for an empty cell; a TInputError naming the problem when the
  // cell is not a date.
  bool Read(std::string_view cell, DayNumber& day);

 private:
  enum class TKind { kJulianDay, kIso, kDayMonthYear };
  DayNumber ReadDayMonthYear(std::string_view cell);

  TKind kind = TKind::kDayMonthYear;
  bool eras = false;       // a trailing BC is read
  bool gregorian = false;  // ISO and EDTF forms are read too
  bool japanese = false;   // an era name ends the date
  std::unique_ptr<TCalBase> cal;
  std::unique_ptr<TCalBase> probe;
};

}  // namespace vardex::formats
