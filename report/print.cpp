#include "report/print.h"

#include <algorithm>
#include <cmath>

#include "report/display.h"

namespace vardex {

TDisplayPrint::TDisplayPrint(TDisplay& d, std::string t) : display(d), title(std::move(t)) {}

void TDisplayPrint::GetDialogInfo(host::IDeviceContext& printerDC, int& minPage, int& maxPage,
                                  int& selFromPage, int& selToPage) {
  const host::TDeviceCaps caps = printerDC.Caps();
  margin = static_cast<int>(std::floor(static_cast<float>(caps.logPixelsX) * display.printMargin));
  SetPrintParams(printerDC, caps.horzRes, caps.vertRes);
  minPage = 1;
  maxPage = PageCount();
  selFromPage = selToPage = 0;
}

void TDisplayPrint::SetPrintParams(host::IDeviceContext& printDC, int pageWidth, int height) {
  dc = &printDC;
  pageHeight = height;
  const host::TFontSpec* font = display.printerFont ? &*display.printerFont : nullptr;
  printDC.SelectFont(font);
  const host::TTextMetrics m = printDC.TextMetrics();
  printDC.SelectFont(nullptr);
  lineHeight = std::max(1, m.height + m.externalLeading);

  // Lay the text out with the printer's metrics, then give the screen its
  // own back.
  const int screenLineHeight = display.lineHeight, screenCharWidth = display.charWidth;
  display.lineHeight = lineHeight;
  display.charWidth = std::max(1, m.aveCharWidth);
  const int available = std::max(display.charWidth, pageWidth - 2 * margin);
  const TDisplay::TExtent extent = display.Layout(printDC, font, available, pageHeight);
  display.lineHeight = screenLineHeight;
  display.charWidth = screenCharWidth;

  linesPerPage = std::max(1, pageHeight / lineHeight - 2);
  totalLines = extent.height / lineHeight;
  Paginate(pageHeight);

  if (available < extent.width && !warned) {
    warned = true;
    display.window.MessageBox("Text is too wide for Page. You may Cancel at the next Dialogue", "Vardex",
                              host::TMessageIcon::Information, host::TMessageButtons::Ok);
  }
}

void TDisplayPrint::Paginate(int height) {
  pages.clear();
  const auto& lines = display.lines;
  if (lines.empty()) return;
  // The title, a blank line's gap, then the page's lines; with less room
  // the gap goes, and on a page that holds a single line the title is an
  // ordinary line of the first page.
  const int titleBottom = lines[0].bottom;
  repeatTitle = true;
  if (titleBottom + 2 * lineHeight <= height) {
    bodyTop = titleBottom + lineHeight;
  } else if (titleBottom + lineHeight <= height) {
    bodyTop = titleBottom;
  } else {
    bodyTop = 0;
    repeatTitle = false;
  }
  const int64_t room = std::max(lineHeight, height - bodyTop);

  const std::size_t first = repeatTitle ? 1 : 0;
  if (first >= lines.size()) {
    pages.push_back({first, first, 0});  // the text is its title alone
    return;
  }
  TPage page{first, first, lines[first].top};
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (i > page.first && int64_t{lines[i].bottom} - page.top > room) {
      page.end = i;
      pages.push_back(page);
      page = {i, i, lines[i].top};
    }
  }
  page.end = lines.size();
  pages.push_back(page);
}

bool TDisplayPrint::HasPage(int page) { return page >= 1 && page <= PageCount(); }

void TDisplayPrint::PrintPage(int page) {
  if (!dc || !HasPage(page)) return;
  const TPage& p = pages[static_cast<std::size_t>(page - 1)];
  dc->SelectFont(display.printerFont ? &*display.printerFont : nullptr);
  if (repeatTitle) display.DrawLine(*dc, display.lines[0], margin, 0, pageHeight);
  const int dy = p.top - bodyTop;
  for (std::size_t i = p.first; i < p.end; ++i)
    display.DrawLine(*dc, display.lines[i], margin, dy, pageHeight);
  dc->SelectFont(nullptr);
}

}  // namespace vardex
