#include "report/print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/memory/mainwindow.h"
#include "report/display.h"

namespace vardex {
namespace {

using host::TMemoryPrinter;

constexpr TColumn kTwoColumns[] = {{kAlignLeft, 0, 0}, {kAlignRightEdge, 0, 0}, {kAlignEnd, 0, 0}};

// The fake printer: 600 x 700 pixels at 100 per inch, 14 px a line, so 50
// lines a page and 48 below the title and its gap. The margin of half an
// inch is 50 px.
class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override { display.SetColumns(kTwoColumns); }

  // A title and n numbered lines.
  void Fill(int n) {
    display.AddLine("Title\tright", TDisplay::kTitle);
    for (int i = 1; i <= n; ++i) display.AddLine("line " + std::to_string(i), TDisplay::kTabbed);
  }
  // Every text printed, in order, titles left out.
  std::vector<std::string> BodyTexts() const {
    std::vector<std::string> texts;
    for (const auto& page : printer.pages)
      for (const auto& d : page)
        if (d.text != "Title" && d.text != "right") texts.push_back(d.text);
    return texts;
  }

  host::TMemoryWindow window;
  TMemoryPrinter printer;
  TDisplay display{window, &printer, nullptr};
};

TEST_F(PrintTest, PagesHoldTheTitleAndLinesPerPage) {
  Fill(100);
  TDisplayPrint printout(display, "Calendar");
  EXPECT_EQ(printout.Title(), "Calendar");
  int minPage = 0, maxPage = 0, from = -1, to = -1;
  printout.GetDialogInfo(printer.dc, minPage, maxPage, from, to);
  EXPECT_EQ(printout.Margin(), 50);
  EXPECT_EQ(printout.LineHeight(), 14);
  EXPECT_EQ(printout.LinesPerPage(), 700 / 14 - 2);
  EXPECT_EQ(printout.TotalLines(), 101);
  EXPECT_EQ(minPage, 1);
  EXPECT_EQ(maxPage, 3);  // 48 + 48 + 4
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 0);
  EXPECT_FALSE(printout.HasPage(0));
  EXPECT_TRUE(printout.HasPage(3));
  EXPECT_FALSE(printout.HasPage(4));
}

TEST_F(PrintTest, TitleStandsAtTheTopOfEveryPage) {
  Fill(100);
  display.Print();
  ASSERT_EQ(printer.pages.size(), 3u);
  for (const auto& page : printer.pages) {
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[0].text, "Title");
    EXPECT_EQ(page[0].x, 50 + 7);  // the margin, then column 0
    EXPECT_EQ(page[0].y, 0);
    EXPECT_EQ(page[1].text, "right");
    EXPECT_TRUE(page[1].alignRight);
    EXPECT_EQ(page[2].y, 2 * 14);  // below the title and a blank line
  }
  EXPECT_EQ(printer.pages[0][2].text, "line 1");
  EXPECT_EQ(printer.pages[1][2].text, "line 49");
  EXPECT_EQ(printer.pages[0].back().y, 49 * 14);  // the last line ends at the page's bottom
  EXPECT_EQ(printer.pages[2].back().text, "line 100");
}

TEST_F(PrintTest, TwiceLinesPerPageNeedsNoTitleOnlyPage) {
  Fill(2 * 48 - 1);  // the title makes it 96 printed lines
  display.Print();
  ASSERT_EQ(printer.pages.size(), 2u);
  EXPECT_EQ(printer.pages[1].back().text, "line 95");
  const auto texts = BodyTexts();
  ASSERT_EQ(texts.size(), 95u);
  for (int i = 0; i < 95; ++i) EXPECT_EQ(texts[static_cast<std::size_t>(i)], "line " + std::to_string(i + 1));
}

TEST_F(PrintTest, ATitleAloneIsOnePage) {
  display.AddLine("Title\tright", TDisplay::kTitle);
  display.Print();
  ASSERT_EQ(printer.pages.size(), 1u);
  EXPECT_EQ(printer.pages[0].size(), 2u);
}

TEST_F(PrintTest, HugeFontsStillPrintEveryLine) {
  struct Case {
    int pageHeight;
    bool titleRepeated;
    int bodyY;
  };
  // Room for the title and one line without the gap; then room for one
  // line only, so the title is printed once, as the first page's line.
  for (const Case c : {Case{30, true, 14}, Case{20, false, 0}, Case{5, false, 0}}) {
    printer.dc.caps.vertRes = c.pageHeight;
    display.ClearText(false);
    Fill(5);
    display.Print();
    const std::size_t pages = c.titleRepeated ? 5 : 6;
    ASSERT_EQ(printer.pages.size(), pages) << c.pageHeight;
    for (std::size_t p = 0; p < pages; ++p) {
      const auto& page = printer.pages[p];
      ASSERT_FALSE(page.empty());
      EXPECT_EQ(page.back().y, c.titleRepeated || p > 0 ? c.bodyY : 0) << c.pageHeight;
      if (c.titleRepeated) {
        EXPECT_EQ(page.front().text, "Title");
      }
    }
    EXPECT_EQ(BodyTexts().size(), 5u) << c.pageHeight;
  }
}

TEST_F(PrintTest, AParagraphThatWouldCrossTheBottomStartsTheNextPage) {
  display.AddLine("Title\tright", TDisplay::kTitle);
  for (int i = 1; i <= 46; ++i) display.AddLine("line " + std::to_string(i), TDisplay::kTabbed);
  // Three printed lines at 72 characters a line: it would end below the
  // page's 48 lines.
  const std::string paragraph =
      std::string(60, 'a') + " " + std::string(60, 'b') + " " + std::string(60, 'c');
  display.AddLine(paragraph, TDisplay::kParagraph);
  display.AddLine("after", TDisplay::kTabbed);
  display.Print();
  ASSERT_EQ(printer.pages.size(), 2u);
  EXPECT_EQ(printer.pages[0].back().text, "line 46");
  const auto& second = printer.pages[1];
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second[2].text, paragraph);
  EXPECT_EQ(second[2].y, 28);
  EXPECT_EQ(second[2].x, 50 + 500 / 10);  // the paragraph's indent on the printed line
  EXPECT_EQ(second[3].text, "after");
  EXPECT_EQ(second[3].y, 28 + 3 * 14);
}

TEST_F(PrintTest, TooWideIsSaidOncePerJob) {
  display.AddLine("Title\tright", TDisplay::kTitle);
  display.AddLine(std::string(100, 'w') + "\tend", TDisplay::kTabbed);  // 700 px on a 500 px line
  display.Print();
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "Text is too wide for Page. You may Cancel at the next Dialogue");
  EXPECT_EQ(window.messages[0].title, "Vardex");
  EXPECT_EQ(window.messages[0].icon, host::TMessageIcon::Information);
  EXPECT_EQ(printer.pages.size(), 1u);
  display.Print();
  EXPECT_EQ(window.messages.size(), 2u);  // a new job warns again
}

TEST_F(PrintTest, MarginAndScreenLayoutAfterTheJob) {
  Fill(3);
  display.SetPrintMargin(0.75f);
  window.clientWidth = 300;
  display.Relayout();
  const int screenRight = display.Columns()[1].pixelPos;
  printer.cancel = true;  // the layout comes back even when cancelled
  display.Print();
  EXPECT_TRUE(printer.pages.empty());
  EXPECT_EQ(display.Columns()[1].pixelPos, screenRight);
  printer.cancel = false;
  display.Print();
  EXPECT_EQ(display.Columns()[1].pixelPos, screenRight);
  // 75 px margin; the right column ends one character before the printable
  // width of 600 - 2 * 75.
  EXPECT_EQ(printer.pages[0][1].x, 75 + 450 - 7);
}

TEST_F(PrintTest, PaintDrawsOnlyWhatMeetsTheArea) {
  Fill(100);
  window.clientWidth = 630;
  display.Relayout();
  window.dc.drawn.clear();
  display.Paint(window.dc, {0, 14 * 10, 630, 14 * 20});
  ASSERT_FALSE(window.dc.drawn.empty());
  EXPECT_EQ(window.dc.drawn.front().text, "line 9");  // bottom on the area's top
  EXPECT_EQ(window.dc.drawn.back().text, "line 21");  // one line below the bottom
  EXPECT_EQ(window.dc.drawn.front().y, 9 * 14);
}

TEST_F(PrintTest, EmptyTextPaintsNothing) {
  display.Paint(window.dc, {0, 0, 640, 480});
  EXPECT_TRUE(window.dc.drawn.empty());
}

}  // namespace
}  // namespace vardex
