#include "base/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vardex {
namespace {

TEST(Format, DateFormatsPadWithZeros) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  EXPECT_EQ(Format("%2.2d/%02.2d/%4.4d %s", 1, 1, 2000, "A.D."), "01/01/2000 A.D.");
  EXPECT_EQ(Format("%2.2d/%02.2d/%4.4d %s", 31, 12, 12001, "B.C."), "31/12/12001 B.C.");
#pragma GCC diagnostic pop
  EXPECT_EQ(Format("%4.4d", 800), "0800");
  EXPECT_EQ(Format("%4.4d", -5), "-0005");
  EXPECT_EQ(Format("%04d", 7), "0007");
  EXPECT_EQ(Format("%ld", -1234567L), "-1234567");
  EXPECT_EQ(Format("%d%%", 50), "50%");
}

TEST(Format, StringPrecisionCountsCharactersNotBytes) {
  struct Case {
    const char* fmt;
    const char* arg;
    const char* want;
  };
  const Case cases[] = {
      {"%.3s", "Saturday", "Sat"},    {"%.3s", "Vendémiaire", "Ven"},
      {"%.4s", "Bahá’í", "Bahá"},     {"%.5s", "Bahá’í", "Bahá’"},
      {"%.3s", "Éé", "Éé"},           {"%10s", "2 451 545", " 2 451 545"},
      {"%-6s|", "Nivôse", "Nivôse|"}, {"%8s|", "Nivôse", "  Nivôse|"},
      {"%-8s|", "é", "é       |"},    {"[%s]", "", "[]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.fmt, c.arg), c.want) << c.fmt << " with " << c.arg;
}

TEST(Format, StarWidthAndPrecision) {
  EXPECT_EQ(Format("%*d", 5, 42), "   42");
  EXPECT_EQ(Format("%-*d|", 4, 42), "42  |");
  EXPECT_EQ(Format("%.*s", 2, "Bahá"), "Ba");
  EXPECT_EQ(Format("%*s|", -3, "a"), "a  |");
}

TEST(Format, NullStringPrintsNothing) {
  // Hidden from the compiler, which would otherwise warn about the call.
  const char* none = std::getenv("VARDEX_TEST_SURELY_UNSET");
  EXPECT_EQ(Format("a%sb", none), "ab");
  EXPECT_EQ(Format("%.3s|", none), "|");
}

TEST(Format, OtherConversions) {
  EXPECT_EQ(Format("%c%c", 'o', 'k'), "ok");
  EXPECT_EQ(Format("%x %X %o %u", 255u, 255u, 8u, 7u), "ff FF 10 7");
  EXPECT_EQ(Format("%.1f", 0.5), "0.5");
  EXPECT_EQ(Format("%lld", LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(Format("%d", INT_MIN), "-2147483648");
  EXPECT_EQ(Format("%zu", static_cast<std::size_t>(3)), "3");
}

TEST(Format, LongOutputIsNotTruncated) {
  const std::string wide = Format("%300d|", 1);
  EXPECT_EQ(wide.size(), 301u);
  EXPECT_EQ(wide.substr(299), "1|");
}

}  // namespace
}  // namespace vardex

namespace vardex {
namespace {

// Decimal conversions are written without the C library; they must read as
// snprintf writes them for every flag, width and precision.
TEST(Format, DecimalsAgreeWithTheCLibrary) {
  const int values[] = {0, 1, -1, 7, -42, 999, 1000, -99999, 123456789, INT_MAX, INT_MIN};
  const char* flags[] = {"", "-", "0", "+", " ", "-0", "+0", " 0", "-+", "- ", "#"};
  const char* widths[] = {"", "1", "2", "4", "12"};
  const char* precisions[] = {"", ".", ".0", ".1", ".3", ".12"};
  for (const char* flag : flags)
    for (const char* width : widths)
      for (const char* precision : precisions)
        for (const char* conv : {"d", "i"}) {
          const std::string pattern = std::string("[%") + flag + width + precision + conv + "]";
          for (int v : values) {
            char expected[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            std::snprintf(expected, sizeof expected, pattern.c_str(), v);
            EXPECT_EQ(Format(pattern.c_str(), v), expected) << pattern << " " << v;
#pragma GCC diagnostic pop
          }
        }
  EXPECT_EQ(Format("%*.*d|", -6, 3, 5), "005   |");
  EXPECT_EQ(Format("%.*d|", -1, 0), "0|");  // a negative precision is none
  EXPECT_EQ(Format("%.*d|", 0, 0), "|");
}

}  // namespace
}  // namespace vardex
