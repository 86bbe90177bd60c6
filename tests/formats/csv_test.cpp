// RFC 4180 records read and fields written.
#include "formats/csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/input.h"

namespace vardex::formats {
namespace {

std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::istringstream in(text);
  TCsvReader reader(in);
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::size_t count = 0;
  while (reader.Next(fields, count)) records.emplace_back(fields.begin(), fields.begin() + count);
  return records;
}

using Records = std::vector<std::vector<std::string>>;

TEST(Csv, RecordsOfTheEdgeCases) {
  const std::pair<std::string, Records> cases[] = {
      {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},        // no line end at the end
      {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},  // CRLF
      {"\xEF\xBB\xBF"
       "a,b\n",
       {{"a", "b"}}},                                                    // byte order mark
      {"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},         // quotes
      {"\"two\nlines\",b\r\nc,d\n", {{"two\nlines", "b"}, {"c", "d"}}},  // embedded newline
      {"\"crlf\r\ninside\",b\n", {{"crlf\r\ninside", "b"}}},
      {"a,,c\n,\n", {{"a", "", "c"}, {"", ""}}},  // empty cells
      {"a\n\nb\n", {{"a"}, {""}, {"b"}}},         // a blank line
      {"\"\"\n", {{""}}},
      {"ab\"c,d\n", {{"ab\"c", "d"}}},  // a stray quote stays
      {"\"ab\"c,d\n", {{"abc", "d"}}},  // text after the closing quote
      {"", {}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ReadCsv(text), want) << text;
}

TEST(Csv, FieldsLongerThanTheReadBlock) {
  const std::string big(200000, 'x');
  const std::string quoted = "\"" + std::string(100000, ',') + "\"\"" + std::string(100000, '\n') + "\"";
  const Records got = ReadCsv("a," + big + "\n" + quoted + ",z\n");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0][1], big);
  EXPECT_EQ(got[1][0], std::string(100000, ',') + "\"" + std::string(100000, '\n'));
  EXPECT_EQ(got[1][1], "z");
}

TEST(Csv, AnUnclosedQuoteIsAnError) {
  std::istringstream in("a,b\n1,\"open\n2,3\n");
  TCsvReader reader(in);
  std::vector<std::string> fields;
  std::size_t count = 0;
  EXPECT_TRUE(reader.Next(fields, count));
  EXPECT_THROW(reader.Next(fields, count), TInputError);
}

// Memory stays bounded whatever the input: a file of one endless field
// (/dev/zero, say) stops at the limit.
TEST(Csv, AFieldPastTheLimitIsAnError) {
  for (const std::string& field : {std::string(TCsvReader::kMaxField + 1, '\0'),
                                   "\"" + std::string(TCsvReader::kMaxField + 1, 'x') + "\""}) {
    std::istringstream in("a\n" + field + "\n");
    TCsvReader reader(in);
    std::vector<std::string> fields;
    std::size_t count = 0;
    EXPECT_TRUE(reader.Next(fields, count));
    EXPECT_THROW(reader.Next(fields, count), TInputError);
  }
  EXPECT_EQ(ReadCsv("a\n" + std::string(TCsvReader::kMaxField, 'x') + "\n").size(), 2u);
}

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"", ""},
  };
  for (const auto& [field, want] : cases) {
    std::string out;
    AppendCsvField(field, out);
    EXPECT_EQ(out, want);
    EXPECT_EQ(ReadCsv(out + "\n"), Records{{field}});
  }
}

}  // namespace
}  // namespace vardex::formats
