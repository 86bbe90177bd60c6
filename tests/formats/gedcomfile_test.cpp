// GEDCOM files read for their dates: each character set decoded as the
// header declares it, the files whose bytes disagree refused with where, the
// line ends, CONT and CONC, records and tag paths, and lines out of place.
#include "formats/gedcomfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/input.h"
#include "formats/iso.h"
#include "support/read_file.h"

namespace vardex::formats {
namespace {

const DayNumber kToday = ParseIsoDay("2026-12-13");

std::vector<TGedcomDateLine> Dates(TGedcomReader& reader) {
  std::vector<TGedcomDateLine> dates;
  for (TGedcomDateLine d; reader.Next(d, kToday);) dates.push_back(d);
  return dates;
}

std::vector<TGedcomDateLine> Dates(std::string_view bytes) {
  TGedcomReader reader(bytes);
  return Dates(reader);
}

std::string DataFile(const std::string& name) {
  const std::string bytes = testing::ReadFile(std::string(VARDEX_TEST_DATA) + "/gedcom/" + name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

// UTF-16 of ASCII-only text with its byte order mark.
std::string Utf16(std::string_view ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    out += bigEndian ? '\0' : c;
    out += bigEndian ? c : '\0';
  }
  return out;
}

// The data files hold the same three dates, the second with a phrase in
// the letters of their set.
struct TEncodedFile {
  const char* name;
  TCharset charset;
  const char* phrase;  // the DEAT.DATE value, decoded
};

const TEncodedFile kEncodedFiles[] = {
    {"utf8.ged", TCharset::kUtf8, "INT 1850 (né à Zürich)"},
    {"ascii.ged", TCharset::kAscii, "INT 1850 (ne a Zurich)"},
    {"ansel.ged", TCharset::kAnsel, "INT 1850 (ne\u0301 a\u0300 Zu\u0308rich Ł)"},
    {"ibmpc.ged", TCharset::kIbmPc, "INT 1850 (né à Zürich)"},
    {"ansi.ged", TCharset::kAnsi, "INT 1850 (né à Zürich €)"},
};

void ExpectTheThreeDates(const std::vector<TGedcomDateLine>& dates, const std::string& phrase,
                         const std::string& label) {
  ASSERT_EQ(dates.size(), 3u) << label;
  EXPECT_EQ(dates[0].line, 8) << label;
  EXPECT_EQ(dates[0].record, "@I1@") << label;
  EXPECT_EQ(dates[0].path, "INDI.BIRT.DATE") << label;
  EXPECT_EQ(dates[0].value, "14 JUL 1789") << label;
  EXPECT_EQ(dates[0].date.earliest, ParseIsoDay("1789-07-14")) << label;
  EXPECT_EQ(dates[1].line, 10) << label;
  EXPECT_EQ(dates[1].path, "INDI.DEAT.DATE") << label;
  EXPECT_EQ(dates[1].value, phrase) << label;
  EXPECT_EQ(dates[2].line, 13) << label;
  EXPECT_EQ(dates[2].record, "@F1@") << label;
  EXPECT_EQ(dates[2].path, "FAM.MARR.DATE") << label;
  EXPECT_EQ(dates[2].date.qualifier, "ABT") << label;
  for (const TGedcomDateLine& d : dates) EXPECT_EQ(d.date.problem, "") << label << " line " << d.line;
}

TEST(GedcomFile, EachCharacterSetAsDeclared) {
  for (const TEncodedFile& f : kEncodedFiles) {
    TGedcomReader reader(DataFile(f.name));
    EXPECT_EQ(reader.Charset(), f.charset) << f.name;
    EXPECT_EQ(reader.Version(), "5.5.1") << f.name;
    ExpectTheThreeDates(Dates(reader), f.phrase, f.name);
  }
  // UTF-16 of the ASCII file, declared as GEDCOM declares it, both ways round.
  std::string ascii = DataFile("ascii.ged");
  ascii.replace(ascii.find("CHAR ASCII"), 10, "CHAR UNICODE");
  for (const bool bigEndian : {false, true}) {
    TGedcomReader reader(Utf16(ascii, bigEndian));
    EXPECT_EQ(reader.Charset(), bigEndian ? TCharset::kUtf16Be : TCharset::kUtf16Le);
    ExpectTheThreeDates(Dates(reader), "INT 1850 (ne a Zurich)", bigEndian ? "UTF-16BE" : "UTF-16LE");
  }
}

TEST(GedcomFile, WithoutACharLine) {
  struct Case {
    std::string bytes;
    TCharset charset;
    TGedcomVersion version;
  };
  const Case cases[] = {
      // GEDCOM 7.0 is UTF-8.
      {"0 HEAD\n1 GEDC\n2 VERS 7.0.14\n0 @I1@ INDI\n1 BIRT\n2 DATE 1 JAN 1900", TCharset::kUtf8,
       TGedcomVersion::k70},
      // Older files are ANSEL, unless a byte order mark says otherwise.
      {"0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE 1 JAN 1900", TCharset::kAnsel, TGedcomVersion::k551},
      {"\xEF\xBB\xBF"
       "0 HEAD\n1 GEDC\n2 VERS 5.5.5\n0 @I1@ INDI\n1 BIRT\n2 DATE 1 JAN 1900",
       TCharset::kUtf8, TGedcomVersion::k551},
      {Utf16("0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE 1 JAN 1900", false), TCharset::kUtf16Le,
       TGedcomVersion::k551},
  };
  for (const Case& c : cases) {
    TGedcomReader reader(c.bytes);
    EXPECT_EQ(reader.Charset(), c.charset) << c.bytes;
    EXPECT_EQ(reader.DateVersion(), c.version) << c.bytes;
    const std::vector<TGedcomDateLine> dates = Dates(reader);
    ASSERT_EQ(dates.size(), 1u) << c.bytes;
    EXPECT_EQ(dates[0].date.earliest, ParseIsoDay("1900-01-01")) << c.bytes;
  }
  EXPECT_EQ(TGedcomReader("0 HEAD\n1 GEDC\n2 VERS 5.5.5\n").Version(), "5.5.5");
  EXPECT_EQ(TGedcomReader("0 HEAD\n").Version(), "5.5.1");
}

// What the header declares and what the bytes hold disagree: refused,
// naming the declaration and where.
TEST(GedcomFile, RefusesBytesThatDisagreeWithTheDeclaration) {
  struct Case {
    std::string bytes;
    const char* message;
  };
  const std::string head = "0 HEAD\n1 CHAR ";
  const Case cases[] = {
      {DataFile("ascii-declared-holds-latin1.ged"),
       "it declares CHAR ASCII, but line 10 (byte offset 124) holds 0xE9, which is not ASCII"},
      {head + "UTF-8\n0 @I1@ INDI\n1 NAME Ren\xE9",
       "it declares CHAR UTF-8, but line 4 (byte offset 42) holds 0xE9, which is not UTF-8 there"},
      {"\xEF\xBB\xBF" + head + "UTF-8\r\n\xFF",
       "it declares CHAR UTF-8, but line 3 (byte offset 24) holds 0xFF"},
      {head + "ANSEL\n1 NOTE \x80",
       "it declares CHAR ANSEL, but line 3 (byte offset 27) holds 0x80, which ANSEL"},
      {"0 HEAD\n1 NOTE \x81", "it has no CHAR line, so it is ANSEL, the GEDCOM 5.5.1 default, but line 2"},
      {head + "UNICODE\n", "it declares CHAR UNICODE, but has no UTF-16 byte order mark"},
      {"\xEF\xBB\xBF" + head + "ANSEL\n", "it declares CHAR ANSEL, but begins with a UTF-8 byte order mark"},
      {Utf16(head + "UTF-8\n", true), "it declares CHAR UTF-8, but begins with a UTF-16BE byte order mark"},
      {Utf16(head + "UNICODE\n", false) + "x",
       "it declares CHAR UNICODE, but line 3 (byte offset 46) holds half a UTF-16 character"},
      {Utf16("0 HEAD\n1 GEDC\n2 VERS 7.0\n", false),
       "it is GEDCOM 7.0, which is always UTF-8, but begins with a UTF-16LE byte order mark"},
      {"0 HEAD\n1 GEDC\n2 VERS 7.0\n1 CHAR ANSI\n",
       "it is GEDCOM 7.0, which is always UTF-8, but declares CHAR ANSI"},
      {"0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI \xC3", "it is GEDCOM 7.0, which is always UTF-8, but line 4"},
      {head + "LATIN1\n", "it declares CHAR LATIN1, a character set GEDCOM does not define"},
      {std::string("0\0 \0H\0E\0A\0D\0", 12), "it begins as UTF-16 without a byte order mark"},
  };
  for (const Case& c : cases) {
    try {
      TGedcomReader reader(c.bytes);
      ADD_FAILURE() << "read: " << c.message;
    } catch (const TInputError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(GedcomFile, LineEndsCrLfAndCrlfAlike) {
  const std::vector<std::string> lines = {
      "0 HEAD", "1 CHAR UTF-8", "0 @I7@ INDI", "1 BIRT", "2 DATE 2 FEB 1902", "1 DEAT", "2 DATE 3 MAR 1903"};
  for (const char* end : {"\n", "\r", "\r\n"}) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + end;
    const std::vector<TGedcomDateLine> dates = Dates(bytes);
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0].line, 5);
    EXPECT_EQ(dates[0].value, "2 FEB 1902");
    EXPECT_EQ(dates[1].line, 7);
    EXPECT_EQ(dates[1].path, "INDI.DEAT.DATE");
  }
  // Mixed, and a last line without an end; LF CR is two line ends.
  const std::vector<TGedcomDateLine> mixed = Dates("0 HEAD\r\n0 @I1@ INDI\n\r1 BIRT\r2 DATE 1900");
  ASSERT_EQ(mixed.size(), 1u);
  EXPECT_EQ(mixed[0].line, 5);
  EXPECT_EQ(mixed[0].value, "1900");
}

TEST(GedcomFile, ContAndConcCarryOnTheValue) {
  const std::vector<TGedcomDateLine> dates = Dates(
      "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE BET 1800\n3 CONC  AND 1810\n3 SOUR @S1@\n1 DEAT\n2 DATE ABT\n3 "
      "CONT "
      "1900\n2 PLAC Paris\n3 CONC more\n1 BURI\n2 DATE 1901\n");
  ASSERT_EQ(dates.size(), 3u);
  EXPECT_EQ(dates[0].line, 4);
  EXPECT_EQ(dates[0].value, "BET 1800 AND 1810");
  EXPECT_EQ(dates[0].date.qualifier, "BET");
  EXPECT_EQ(dates[0].date.latest, ParseIsoDay("1810-12-31"));
  EXPECT_EQ(dates[1].line, 8);
  EXPECT_EQ(dates[1].value, "ABT\n1900");
  // The line after the continuation is counted.
  EXPECT_EQ(dates[2].line, 13);
  EXPECT_EQ(dates[2].path, "INDI.BURI.DATE");
}

TEST(GedcomFile, RecordsAndPaths) {
  const std::vector<TGedcomDateLine> dates = Dates(
      "0 HEAD\n1 DATE 1 JAN 2000\n0 @F2@ FAM\n1 MARR\n2 DATE 1850\n1 _MILT\n2 DATE 1860\n0 _PLAC\n1 DATE "
      "1870\n0 @S1@ SOUR\n1 DATA\n2 EVEN\n3 DATE FROM 1800 TO 1810\n0 @N1@ NOTE a DATE 1900\n1 CONT DATE "
      "1901\n0 TRLR\n");
  struct Expected {
    int64_t line;
    const char* record;
    const char* path;
  };
  const Expected expected[] = {{2, "HEAD", "HEAD.DATE"},
                               {5, "@F2@", "FAM.MARR.DATE"},
                               {7, "@F2@", "FAM._MILT.DATE"},
                               {9, "_PLAC", "_PLAC.DATE"},
                               {13, "@S1@", "SOUR.DATA.EVEN.DATE"}};
  ASSERT_EQ(dates.size(), std::size(expected));
  for (std::size_t i = 0; i < dates.size(); ++i) {
    EXPECT_EQ(dates[i].line, expected[i].line);
    EXPECT_EQ(dates[i].record, expected[i].record);
    EXPECT_EQ(dates[i].path, expected[i].path);
  }
}

// A DATE line out of place is listed with the problem; other such lines are
// counted.
TEST(GedcomFile, LinesOutOfPlace) {
  TGedcomReader reader(
      "0 HEAD\n0 @I1@ INDI\n1 BIRT\n3 DATE 1900\nDATE 1901\n1 DEAT\n2 DATE 1902\nnot a line\n1\n4 NOTE x\n  "
      "1 "
      "BURI\n2 DATE 1903\n0 @I2 INDI\n");
  const std::vector<TGedcomDateLine> dates = Dates(reader);
  ASSERT_EQ(dates.size(), 4u);
  EXPECT_EQ(dates[0].line, 4);
  EXPECT_EQ(dates[0].path, "INDI.BIRT.?.DATE");
  EXPECT_EQ(dates[0].date.problem.rfind("level 3 follows level 1, so its place in the record is unknown", 0),
            0u)
      << dates[0].date.problem;
  EXPECT_EQ(dates[0].date.earliest, ParseIsoDay("1900-01-01"));
  EXPECT_EQ(dates[1].line, 5);
  EXPECT_EQ(dates[1].record, "@I1@");
  EXPECT_EQ(dates[1].value, "1901");
  EXPECT_EQ(dates[1].date.problem.rfind("the line has no level number", 0), 0u) << dates[1].date.problem;
  EXPECT_EQ(dates[2].path, "INDI.DEAT.DATE");
  EXPECT_EQ(dates[2].date.problem, "");
  // Leading blanks are tolerated.
  EXPECT_EQ(dates[3].line, 12);
  EXPECT_EQ(dates[3].path, "INDI.BURI.DATE");
  EXPECT_EQ(dates[3].date.problem, "");
  // "not a line", "1", "4 NOTE x" and "0 @I2 INDI".
  EXPECT_EQ(reader.MalformedLines(), 4);
  EXPECT_EQ(reader.FirstMalformedLine(), 8);
}

TEST(GedcomFile, EmptyAndHeaderOnly) {
  for (const char* bytes : {"", "\n\n", "0 HEAD\n0 TRLR\n"}) {
    TGedcomReader reader(bytes);
    EXPECT_TRUE(Dates(reader).empty());
    EXPECT_EQ(reader.MalformedLines(), 0);
  }
}

// A family file of 100 000 people, made here: every date found. Its speed
// is measured by hand, never asserted.
TEST(GedcomFile, ALargeFile) {
  std::string bytes = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n";
  for (int i = 1; i <= 100000; ++i) {
    const std::string year = std::to_string(1600 + i % 350);
    bytes += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Ann /Smith/\n1 BIRT\n2 DATE " +
             std::to_string(1 + i % 28) + " MAR " + year + "\n2 PLAC Bath\n1 DEAT\n2 DATE ABT " + year +
             "\n1 BURI\n2 DATE AFT " + year + "\n";
  }
  bytes += "0 TRLR\n";
  TGedcomReader reader(bytes);
  int64_t count = 0, problems = 0, lastLine = 0;
  for (TGedcomDateLine d; reader.Next(d, kToday);) {
    ++count;
    if (!d.date.problem.empty()) ++problems;
    EXPECT_GT(d.line, lastLine);
    lastLine = d.line;
  }
  EXPECT_EQ(count, 300000);
  EXPECT_EQ(problems, 0);
  EXPECT_EQ(lastLine, 4 + 100000 * 9);
}

}  // namespace
}  // namespace vardex::formats
