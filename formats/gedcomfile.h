// A GEDCOM file read for its dates: the bytes decoded as the header
// declares, the lines split into LEVEL [@XREF@] TAG [VALUE], and every DATE
// line given with its record, its tag path and the reading of its value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cal/calbase.h"
#include "formats/charsets.h"
#include "formats/gedcomdate.h"

namespace vardex::formats {

struct TGedcomDateLine {
  int64_t line = 0;    // from 1
  std::string record;  // the level-0 line's xref ("@I12@"), else its tag ("HEAD")
  std::string path;    // the tags from level 0 down: "INDI.BIRT.DATE"
  std::string value;   // as written, its CONT lines joined by '\n' and CONC lines run on
  TGedcomDate date;    // the value read; a line out of place adds its problem
};

// The CSV of the date lines (RFC 4180, LF line ends): the header row
// line,record,path,value,calendar,qualifier,earliest,latest,earliestIso,
// latestIso,note,problem with its line end, and a row with its line end;
// the days as Julian Days and proleptic Gregorian ISO dates, empty when
// open.
std::string GedcomCsvHeader();
void AppendGedcomCsvRow(const TGedcomDateLine& d, std::string& out);

class TGedcomReader {
 public:
  // Decodes the whole file. Bytes that are not text of the character set
  // the header declares (or implies: UTF-8 for GEDCOM 7.0, ANSEL for the
  // others, UTF-8 or UTF-16 for a file beginning with that byte order mark
  // and no CHAR line), or a byte order mark that contradicts it, are a
  // TInputError that names the declaration, the line and the byte offset.
  explicit TGedcomReader(std::string_view bytes);

  TCharset Charset() const { return charset; }
  // HEAD.GEDC.VERS as written, or "5.5.1" when the header gives none.
  const std::string& Version() const { return version; }
  TGedcomVersion DateVersion() const { return dateVersion; }

  // The next DATE line, its value read against `today`; false at the end.
  // A DATE line that cannot be split, or that skips a level, comes with
  // that problem; other such lines are only counted.
  bool Next(TGedcomDateLine& out, DayNumber today);

  // Lines other than DATE lines that cannot be split or skip a level, so
  // far, and the first of them (0 when none).
  int64_t MalformedLines() const { return malformed; }
  int64_t FirstMalformedLine() const { return firstMalformed; }

 private:
  std::string text;  // UTF-8
  std::size_t at = 0;
  int64_t line = 0;  // of the line last taken
  TCharset charset = TCharset::kAnsel;
  std::string version = "5.5.1";
  TGedcomVersion dateVersion = TGedcomVersion::k551;
  // The tag of each level down to the line last taken; "?" for a level
  // that a line skipped.
  std::vector<std::string_view> tags;
  std::string record;
  int64_t malformed = 0;
  int64_t firstMalformed = 0;
};

}  // namespace vardex::formats
