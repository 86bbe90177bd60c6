// The printout of the result text. Pages are found by one walk over the
// laid-out lines: a line that would cross the bottom of a page starts the
// next one, every page holds at least one line, no line is lost and no
// page holds only the title. The title line stands at the top of every
// page when the page has room for it and one more line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/host.h"

namespace vardex {

class TDisplay;

class TDisplayPrint : public host::IPrintout {
 public:
  struct TPage {
    std::size_t first;  // the page's lines: [first, end)
    std::size_t end;
    int top;  // where the first of them stands in the laid-out text
  };

  TDisplayPrint(TDisplay& display, std::string title);

  std::string Title() const override { return title; }
  void GetDialogInfo(host::IDeviceContext& dc, int& minPage, int& maxPage, int& selFromPage,
                     int& selToPage) override;
  void SetPrintParams(host::IDeviceContext& dc, int pageWidth, int pageHeight) override;
  bool HasPage(int page) override;
  void PrintPage(int page) override;

  int LineHeight() const { return lineHeight; }
  // The page height in lines less two (the title and the gap below it),
  // at least one.
  int LinesPerPage() const { return linesPerPage; }
  int TotalLines() const { return totalLines; }
  int PageCount() const { return static_cast<int>(pages.size()); }
  int Margin() const { return margin; }
  bool RepeatsTitle() const { return repeatTitle; }
  const std::vector<TPage>& Pages() const { return pages; }

 private:
  void Paginate(int pageHeight);

  TDisplay& display;
  std::string title;
  host::IDeviceContext* dc = nullptr;
  int lineHeight = 1;
  int linesPerPage = 1;
  int totalLines = 0;
  int margin = 0;
  int pageHeight = 0;
  // Where a page's first line below the title is drawn.
  int bodyTop = 0;
  bool repeatTitle = true;
  bool warned = false;
  std::vector<TPage> pages;
};

}  // namespace vardex
