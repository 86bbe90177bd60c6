// In-memory stand-ins for the frame window, the printer and the common
// dialogs, recording what the presenters asked of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/memory.h"
#include "host/scroller.h"

namespace vardex::testing {

class TFakeMainWindow : public host::TMemoryWindow, public host::IMainWindow {
 public:
  host::IMainWindowEvents* events = nullptr;
  std::vector<host::TMenu> menus;
  std::vector<host::TAccelerator> accelerators;
  host::TRect frame{100, 50, 740, 530};
  host::TRect screen{0, 0, 1920, 1080};
  std::vector<host::TRect> moves;
  bool minimized = false, maximized = false;
  int closeRequests = 0, commandUpdates = 0;
  std::vector<std::vector<host::TMenuItem>> popups;
  int popupAnswer = 0;
  std::vector<host::TAboutInfo> abouts;
  std::string clipboard;

  void SetEvents(host::IMainWindowEvents* e) override { events = e; }
  void SetScroller(host::TScroller* s) override {
    scroller = s;
    if (s) s->SetClientSize(clientWidth, clientHeight);
  }
  void SetMenu(const std::vector<host::TMenu>& m, const std::vector<host::TAccelerator>& a) override {
    menus = m;
    accelerators = a;
  }
  void UpdateCommands() override { ++commandUpdates; }
  host::TRect FrameRect() const override { return frame; }
  void MoveFrame(const host::TRect& r) override {
    frame = r;
    moves.push_back(r);
  }
  bool OnSomeScreen(const host::TRect& r) const override {
    return r.left < screen.right && r.right > screen.left && r.top < screen.bottom && r.bottom > screen.top;
  }
  bool IsMinimized() const override { return minimized; }
  bool IsMaximized() const override { return maximized; }
  void RequestClose() override {
    ++closeRequests;
    if (events) events->CanClose(false);
  }
  int PopupMenu(const std::vector<host::TMenuItem>& items, int, int) override {
    popups.push_back(items);
    return popupAnswer;
  }
  void AboutBox(const host::TAboutInfo& about) override { abouts.push_back(about); }
  void SetClipboardText(std::string_view text) override { clipboard = std::string(text); }

  // Resizes the client area as the toolkit would, and tells the presenter.
  void Resize(int width, int height) {
    clientWidth = width;
    clientHeight = height;
    if (scroller) scroller->SetClientSize(width, height);
    if (events) events->Size();
  }
};

// A printer whose pages are recorded: each page is what was drawn on it.
class TFakePrinter : public host::IPrinter {
 public:
  bool hasDevice = true;
  bool cancel = false;
  int setups = 0;
  host::TMemoryDC dc;
  std::vector<std::vector<host::TMemoryDC::TDrawn>> pages;
  int dialogMinPage = 0, dialogMaxPage = 0;

  TFakePrinter() { dc.caps = {600, 700, 100, 100}; }

  bool HasDevice() const override { return hasDevice; }
  void Setup() override { ++setups; }
  bool Print(host::IPrintout& printout) override {
    int from = 0, to = 0;
    printout.GetDialogInfo(dc, dialogMinPage, dialogMaxPage, from, to);
    if (cancel) return false;
    printout.SetPrintParams(dc, dc.caps.horzRes, dc.caps.vertRes);
    pages.clear();
    for (int page = 1; printout.HasPage(page); ++page) {
      dc.drawn.clear();
      printout.PrintPage(page);
      pages.push_back(dc.drawn);
    }
    return true;
  }
};

class TFakeFontDialog : public host::IFontDialog {
 public:
  std::optional<host::TFontSpec> answer;
  struct TCall {
    std::optional<host::TFontSpec> initial;
    bool forPrinter;
  };
  std::vector<TCall> calls;

  std::optional<host::TFontSpec> ChooseFont(const host::TFontSpec* font, bool forPrinter) override {
    calls.push_back({font ? std::optional<host::TFontSpec>(*font) : std::nullopt, forPrinter});
    return answer;
  }
};

class TFakeFileDialog : public host::IFileDialog {
 public:
  std::optional<std::string> answer;  // nothing: Cancel
  std::vector<host::TSaveFileSpec> calls;

  bool SaveFile(host::TSaveFileSpec& request) override {
    calls.push_back(request);
    if (!answer) return false;
    request.fileName = *answer;
    return true;
  }
};

class TFakeClock : public host::IClock {
 public:
  host::TLocalDate date{1, 1, 2000};
  host::TLocalDate Today() const override { return date; }
};

}  // namespace vardex::testing
