// The host in memory: fixed text metrics (7 pixels a character, 14 a
// line), so that layouts are exact numbers, and a record of what was asked
// of the window. The command line and the tests run on it.
#pragma once

#include <string>
#include <vector>

#include "base/text.h"
#include "host/host.h"
#include "host/scroller.h"

namespace vardex::host {

class TMemoryDC : public IDeviceContext {
 public:
  static constexpr int kCharWidth = 7;
  static constexpr int kLineHeight = 14;

  struct TDrawn {
    int x, y;
    std::string text;
    bool alignRight;
  };
  std::vector<TDrawn> drawn;
  const TFontSpec* font = nullptr;
  TDeviceCaps caps{640, 480, 96, 96};

  TDeviceCaps Caps() override { return caps; }
  void SelectFont(const TFontSpec* f) override { font = f; }
  TTextMetrics TextMetrics() override { return {kLineHeight, 0, kCharWidth}; }
  int TextWidth(std::string_view text) override { return kCharWidth * static_cast<int>(Utf8Length(text)); }

  // Greedy wrapping at spaces; a word wider than the line stands alone.
  int WrappedHeight(std::string_view text, int width) override {
    const std::size_t perLine = width > kCharWidth ? static_cast<std::size_t>(width / kCharWidth) : 1;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
      const std::size_t nl = text.find('\n', start);
      const std::string_view para = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
      lines += WrappedLines(para, perLine);
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
    return lines * kLineHeight;
  }

  void DrawText(int x, int y, std::string_view text, bool alignRight) override {
    drawn.push_back({x, y, std::string(text), alignRight});
  }
  void DrawWrapped(const TRect& rect, std::string_view text) override {
    drawn.push_back({rect.left, rect.top, std::string(text), false});
  }

 private:
  static int WrappedLines(std::string_view para, std::size_t perLine) {
    int lines = 1;
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < para.size()) {
      const std::size_t sp = para.find(' ', i);
      const std::string_view word = para.substr(i, sp == std::string_view::npos ? sp : sp - i);
      const std::size_t len = Utf8Length(word);
      if (used > 0 && used + 1 + len > perLine) {
        ++lines;
        used = len;
      } else {
        used += (used > 0 ? 1 : 0) + len;
      }
      if (sp == std::string_view::npos) break;
      i = sp + 1;
    }
    return lines;
  }
};

class TMemoryWindow : public virtual IWindow {
 public:
  struct TMessage {
    std::string text, title;
    TMessageIcon icon;
  };

  int clientWidth = 640;
  int clientHeight = 480;
  int unitX = 0, unitY = 0, rangeX = 0, rangeY = 0, totalWidth = 0, totalHeight = 0;
  int scrolledToTop = 0, invalidated = 0, updated = 0;
  // The cursor shown and how often it changed; a count, not a history,
  // so that a long run of reports keeps the same memory.
  TCursor cursor = TCursor::Arrow;
  long cursorChanges = 0;
  std::vector<TMessage> messages;
  TMessageResult answer = TMessageResult::Ok;
  TMemoryDC dc;
  // Scroll requests also go to the scroller when there is one.
  TScroller* scroller = nullptr;

  int ClientWidth() const override { return clientWidth; }
  int ClientHeight() const override { return clientHeight; }
  IDeviceContext& ScreenDC() override { return dc; }
  void SetScrollUnits(int x, int y) override {
    unitX = x, unitY = y;
    if (scroller) scroller->SetUnits(x, y);
  }
  void SetScrollRange(int x, int y) override {
    rangeX = x, rangeY = y;
    if (scroller) scroller->SetClientSize(clientWidth, clientHeight), scroller->SetRange(x, y);
  }
  void SetTotalExtent(int w, int h) override {
    totalWidth = w, totalHeight = h;
    if (scroller) scroller->SetTotalExtent(w, h);
  }
  void ScrollToTop() override {
    ++scrolledToTop;
    if (scroller) scroller->ScrollTo(scroller->XPos(), 0);
  }
  void Invalidate() override { ++invalidated; }
  void UpdateNow() override { ++updated; }
  void SetCursor(TCursor c) override {
    if (c == cursor) return;
    cursor = c;
    ++cursorChanges;
  }
  TMessageResult MessageBox(std::string_view text, std::string_view title, TMessageIcon icon,
                            TMessageButtons) override {
    messages.push_back({std::string(text), std::string(title), icon});
    return answer;
  }
};

}  // namespace vardex::host
