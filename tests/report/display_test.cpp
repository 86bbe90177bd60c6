#include "report/display.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/memory/window.h"

namespace vardex {
namespace {

std::vector<std::string> SavedLines(const TDisplay& d) {
  std::ostringstream out;
  d.SaveText(out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

constexpr TColumn kTwoColumns[] = {{kAlignLeft, 0, 0}, {kAlignRightEdge, 0, 0}, {kAlignEnd, 0, 0}};

class DisplayTest : public ::testing::Test {
 protected:
  host::TMemoryWindow window;
  TDisplay display{window};
};

TEST_F(DisplayTest, EmptyTextHasNoHeight) {
  EXPECT_EQ(display.LineCount(), 0);
  const auto ext = display.Layout(window.dc, nullptr, 640, 480);
  EXPECT_EQ(ext.height, 0);
  EXPECT_TRUE(SavedLines(display).empty());
}

TEST_F(DisplayTest, LayoutPlacesColumnsInPixels) {
  display.SetColumns(kTwoColumns);
  display.AddLine("Gregorian Calendar:\t01/01/2000 A.D.", TDisplay::kTabbed);  // 19 + 15 characters
  display.AddLine("", TDisplay::kTabbed);
  display.AddLine("A title longer than any column\tx", TDisplay::kTitle);
  // 640 px wide: W = 630 (90 characters of 7 px), paragraph inset by 63.
  const auto ext = display.Layout(window.dc, nullptr, 640, 480);
  const auto& cols = display.Columns();
  EXPECT_EQ(cols[0].pixelPos, 7);  // one character from the left
  EXPECT_EQ(cols[1].pixelPos, 630 - 7);
  EXPECT_EQ(cols[1].charPos, 80);
  EXPECT_EQ(display.ParagraphRect().left, 63);
  EXPECT_EQ(display.ParagraphRect().right, 567);
  EXPECT_EQ(ext.width, 630);
  EXPECT_EQ(ext.height, 3 * 14);
  const auto& lines = display.Lines();
  EXPECT_EQ(lines[1].top, 14);
  EXPECT_EQ(lines[2].bottom, 42);
}

TEST_F(DisplayTest, NarrowWindowKeepsColumnsApartAndScrolls) {
  display.SetColumns(kTwoColumns);
  display.AddLine("Gregorian Calendar:\t01/01/2000 A.D.", TDisplay::kTabbed);
  window.clientWidth = 140;  // W = 140, narrower than the text
  window.clientHeight = 10;
  display.Relayout();
  const auto& cols = display.Columns();
  // Column 1 ends where both texts fit with one character between them.
  EXPECT_EQ(cols[1].pixelPos, 7 + (19 + 1 + 15) * 7);
  EXPECT_EQ(window.totalWidth, cols[1].pixelPos + 7);
  EXPECT_EQ(window.rangeX, window.totalWidth / 7);
  EXPECT_EQ(window.rangeY, 1);
  EXPECT_GT(window.invalidated, 0);
}

TEST_F(DisplayTest, ParagraphHeightFollowsTheWrap) {
  display.AddLine(std::string(100, 'x') + " " + std::string(10, 'y'), TDisplay::kParagraph);
  display.AddLine("after", TDisplay::kTabbed);
  // 640 px: the paragraph is 504 px = 72 characters wide, so two lines.
  display.Layout(window.dc, nullptr, 640, 480);
  EXPECT_EQ(display.Lines()[0].bottom, 28);
  EXPECT_EQ(display.Lines()[1].top, 28);
}

TEST_F(DisplayTest, SelectedTableIsACopy) {
  display.SetColumns(kTwoColumns);
  display.AddLine("a\tb", TDisplay::kTabbed);
  display.Layout(window.dc, nullptr, 640, 480);
  EXPECT_EQ(kTwoColumns[1].pixelPos, 0);
  EXPECT_EQ(kTwoColumns[1].charPos, 0);
}

TEST_F(DisplayTest, SavedColumnsEndAtCharacter80) {
  display.SetColumns(kTwoColumns);
  display.AddLine("Gregorian Calendar:\t01/01/2000 A.D.", TDisplay::kTabbed);
  display.AddLine("Bahá’í Calendar:\t01/01/0157 E.B.", TDisplay::kTabbed);
  const auto lines = SavedLines(display);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Gregorian Calendar:" + std::string(80 - 19 - 15, ' ') + "01/01/2000 A.D.");
  EXPECT_EQ(Utf8Length(lines[1]), 80u);
  EXPECT_EQ(lines[1].rfind("01/01/0157 E.B."), lines[1].size() - 15);
}

TEST_F(DisplayTest, SavedColumnsPastTheEdgeMoveOutNotOver) {
  display.SetColumns(kTwoColumns);
  const std::string left(75, 'L');
  display.AddLine(left + "\tRIGHT", TDisplay::kTabbed);
  display.AddLine("a\tb", TDisplay::kTabbed);
  const auto lines = SavedLines(display);
  EXPECT_EQ(lines[0], left + " RIGHT");
  EXPECT_EQ(lines[1], "a" + std::string(79, ' ') + "b");  // "b" ends at 81 too
}

TEST_F(DisplayTest, OverlongTabbedLineIsWrittenWhole) {
  constexpr TColumn kThree[] = {
      {kAlignLeft, 0, 0}, {kAlignLeft, 0, 0}, {kAlignRight, 0, 0}, {kAlignEnd, 0, 0}};
  display.SetColumns(kThree);
  const std::string a(100, 'a'), b(60, 'b');
  display.AddLine(a + "\t" + b + "\tend", TDisplay::kTabbed);
  const auto lines = SavedLines(display);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], a + " " + b + " end");
}

TEST_F(DisplayTest, SegmentsBeyondTheTableJoinTheLastColumn) {
  display.SetColumns(kTwoColumns);
  display.AddLine("a\tb\tc", TDisplay::kTabbed);
  const auto lines = SavedLines(display);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 3), "b\tc");
}

TEST_F(DisplayTest, ParagraphsWrapAt64AfterAnIndentOf8) {
  std::string text;
  while (text.size() < 150) text += "word" + std::to_string(text.size()) + " ";
  text.pop_back();
  display.AddLine(text, TDisplay::kParagraph);
  const auto lines = SavedLines(display);
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.substr(0, 8), std::string(8, ' '));
    EXPECT_NE(line[8], ' ');
    EXPECT_LE(line.size(), 72u);
    EXPECT_NE(line.back(), ' ');
    joined += (joined.empty() ? "" : " ") + line.substr(8);
  }
  EXPECT_EQ(joined, text);
}

TEST_F(DisplayTest, ParagraphBreaks) {
  struct Case {
    std::string text;
    std::vector<std::string> want;
  };
  const std::string w64(64, 'w');
  const std::string pad(8, ' ');
  std::string e63;
  for (int i = 0; i < 63; ++i) e63 += "é";
  const Case cases[] = {
      {"one\ntwo", {pad + "one", pad + "two"}},
      {"one\n\ntwo", {pad + "one", "", pad + "two"}},
      {"end\n", {pad + "end", ""}},
      {std::string(70, 'x'), {pad + std::string(64, 'x'), pad + "xxxxxx"}},
      {w64 + " next", {pad + w64, pad + "next"}},
      {"a " + std::string(70, 'x'), {pad + "a", pad + std::string(64, 'x'), pad + "xxxxxx"}},
      {e63 + " èè", {pad + e63, pad + "èè"}},
  };
  for (const Case& c : cases) {
    TDisplay d(window);
    d.AddLine(c.text, TDisplay::kParagraph);
    EXPECT_EQ(SavedLines(d), c.want) << c.text;
  }
}

TEST_F(DisplayTest, OemOptionWritesCodePage850) {
  display.AddLine("Bahá’í", TDisplay::kParagraph);
  display.SetOemText(true);
  const auto lines = SavedLines(display);
  EXPECT_EQ(lines[0], std::string(8, ' ') + "Bah\xa0'\xa1");
}

TEST_F(DisplayTest, ClearTextKeepsTheMarkUnlessAsked) {
  display.ShowConversion(5113122, 5113122, false);
  EXPECT_FALSE(display.LineCount() == 0);
  EXPECT_TRUE(display.CanMark());
  EXPECT_TRUE(display.MarkCurrentDay());
  EXPECT_EQ(display.MarkedJulianDay(), 2451545);
  display.ClearText(false);
  EXPECT_EQ(display.LineCount(), 0);
  EXPECT_EQ(display.MarkedJulianDay(), 2451545);
  display.ClearText(true);
  EXPECT_EQ(display.MarkedJulianDay(), NoJulianDay);
  EXPECT_TRUE(display.CanMark());  // the current day stays set
  EXPECT_EQ(display.CurrentJulianDay(), 2451545);
}

TEST_F(DisplayTest, NothingToMarkBeforeTheFirstReport) { EXPECT_FALSE(display.CanMark()); }

TEST_F(DisplayTest, NewYearStyleFromTheOptionWins) {
  display.SetNewYearStyle(2, 0);
  EXPECT_EQ(display.NewYearStyle(), 2);
  display.SetNewYearStyle(2, 4);
  EXPECT_EQ(display.NewYearStyle(), 4);
}

}  // namespace
}  // namespace vardex
