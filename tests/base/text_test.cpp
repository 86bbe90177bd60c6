#include "base/text.h"

#include <gtest/gtest.h>

namespace vardex {
namespace {

TEST(Utf8, LengthCountsCharacters) {
  EXPECT_EQ(Utf8Length(""), 0u);
  EXPECT_EQ(Utf8Length("abc"), 3u);
  EXPECT_EQ(Utf8Length("Bahá’í"), 6u);
  EXPECT_EQ(Utf8Length("中文"), 2u);
  EXPECT_EQ(Utf8Length("😀x"), 2u);
}

TEST(Utf8, StrayBytesCountAsOneCharacterEach) {
  EXPECT_EQ(Utf8Length("\xff\xfe"), 2u);
  EXPECT_EQ(Utf8Length("a\xc3"), 2u);         // truncated sequence at the end
  EXPECT_EQ(Utf8Length("\xe2\x80x"), 3u);     // truncated in the middle
  EXPECT_EQ(Utf8Length("\xc0\xaf"), 2u);      // overlong form
  EXPECT_EQ(Utf8Length("\xed\xa0\x80"), 3u);  // surrogate
}

TEST(Utf8, CutNeverSplitsACharacter) {
  EXPECT_EQ(Utf8Cut("Vendémiaire", 4), "Vend");
  EXPECT_EQ(Utf8Cut("Vendémiaire", 5), "Vendé");
  EXPECT_EQ(Utf8Cut("Bahá’í", 4), "Bahá");
  EXPECT_EQ(Utf8Cut("abc", 10), "abc");
  EXPECT_EQ(Utf8Cut("abc", 0), "");
  EXPECT_EQ(Utf8PrefixBytes("é", 1), 2u);
}

TEST(Utf8, UpperCasesAccentedLetters) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"Vendémiaire", "VENDÉMIAIRE"},
      {"Nivôse", "NIVÔSE"},
      {"Floréal", "FLORÉAL"},
      {"Thermidor", "THERMIDOR"},
      {"çàèìòùâêîôûëïüÿ", "ÇÀÈÌÒÙÂÊÎÔÛËÏÜŸ"},
      {"ß÷µ", "ß÷µ"},
      {"ąčęłńőřśšűžŀ", "ĄČĘŁŃŐŘŚŠŰŽĿ"},
      {"1st, 2nd!", "1ST, 2ND!"},
      {"Bahá’í", "BAHÁ’Í"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Upper(c.in), c.want) << c.in;
  EXPECT_EQ(Utf8Upper("a\xffz"), "A\xffZ");  // stray bytes kept as they were
}

TEST(Cp850, ConvertsLatin1AndFallsBackToAscii) {
  EXPECT_EQ(Utf8ToCp850("plain text\t1"), "plain text\t1");
  EXPECT_EQ(Utf8ToCp850("é"), "\x82");
  EXPECT_EQ(Utf8ToCp850("Bahá’í"), "Bah\xa0'\xa1");
  EXPECT_EQ(Utf8ToCp850("Nivôse"), "Niv\x93se");
  EXPECT_EQ(Utf8ToCp850("ÉÇü£×ß°"), "\x90\x80\x81\x9c\x9e\xe1\xf8");
  EXPECT_EQ(Utf8ToCp850("“a”–b—c…"), "\"a\"-b-c...");
  EXPECT_EQ(Utf8ToCp850("Łódź"),
            "L\xa2"
            "dz");
  EXPECT_EQ(Utf8ToCp850("中"), "?");
  EXPECT_EQ(Utf8ToCp850("\xff"), "?");
}

TEST(FoldName, IgnoresCaseAccentsApostrophesAndAFinalStop) {
  struct Case {
    const char* name;
    const char* folded;
  };
  const Case cases[] = {
      {"Gregorian", "gregorian"},
      {"BAHÁ’Í", "bahai"},
      {"Bahá'í", "bahai"},
      {"Vendémiaire", "vendemiaire"},
      {"Rabî‘ I", "rabi i"},
      {"Dhu`l-qu'da", "dhul-quda"},
      {"Ian.", "ian"},
      {"Ian..", "ian."},
      {"Œuvre", "Œuvre"},  // past Latin-1: kept as it is
      {"", ""},
      {"\xC3", "\xC3"},  // a cut character stays a byte
  };
  for (const Case& c : cases) EXPECT_EQ(FoldName(c.name), c.folded) << c.name;
}

TEST(AsciiCase, LeavesEveryOtherByteAlone) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(AsciiLower(c), b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : c) << b;
    EXPECT_EQ(AsciiUpper(c), b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : c) << b;
  }
}

TEST(PrintableText, ShowsControlsAndStrayBytesAsHex) {
  struct Case {
    const char* text;
    const char* kept;  // newlines kept
    const char* oneLine;
  };
  const Case cases[] = {
      {"plain text", "plain text", "plain text"},
      {"Vendémiaire ’ €", "Vendémiaire ’ €", "Vendémiaire ’ €"},
      {"a\nb", "a\nb", "a\\x0ab"},
      {"\x1b[2J\x1b]0;t\x07", "\\x1b[2J\\x1b]0;t\\x07", "\\x1b[2J\\x1b]0;t\\x07"},
      {"tab\there\r\x7f", "tab\\x09here\\x0d\\x7f", "tab\\x09here\\x0d\\x7f"},
      {"\xc2\x9b"
       "31m \xc2\x80 \xc2\xa0",
       "\\xc2\\x9b31m \\xc2\\x80 \xc2\xa0", "\\xc2\\x9b31m \\xc2\\x80 \xc2\xa0"},
      {"\xff\xfe", "\\xff\\xfe", "\\xff\\xfe"},
      {"cut \xe2\x82", "cut \\xe2\\x82", "cut \\xe2\\x82"},
      {"\xef\xbf\xbd", "\xef\xbf\xbd", "\xef\xbf\xbd"},        // U+FFFD itself is text
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},  // a surrogate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintableText(c.text), c.kept) << c.text;
    EXPECT_EQ(PrintableText(c.text, false), c.oneLine) << c.text;
  }
  EXPECT_EQ(PrintableText(std::string("a\0b", 3)), "a\\x00b");
}

}  // namespace
}  // namespace vardex
