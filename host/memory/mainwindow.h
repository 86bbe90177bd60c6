// In-memory stand-ins for the frame window, the printer and the common
// dialogs, recording what the presenters asked of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/memory/window.h"
#include "host/scroller.h"

namespace vardex::host {

class TMemoryMainWindow : public TMemoryWindow, public IMainWindow {
 public:
  IMainWindowEvents* events = nullptr;
  std::vector<TMenu> menus;
  std::vector<TAccelerator> accelerators;
  TRect frame{100, 50, 740, 530};
  TRect screen{0, 0, 1920, 1080};
  std::vector<TRect> moves;
  bool minimized = false, maximized = false;
  int closeRequests = 0, commandUpdates = 0;
  std::vector<std::vector<TMenuItem>> popups;
  int popupAnswer = 0;
  std::vector<TAboutInfo> abouts;
  std::string clipboard;

  void SetEvents(IMainWindowEvents* e) override { events = e; }
  void SetScroller(TScroller* s) override {
    scroller = s;
    if (s) s->SetClientSize(clientWidth, clientHeight);
  }
  void SetMenu(const std::vector<TMenu>& m, const std::vector<TAccelerator>& a) override {
    menus = m;
    accelerators = a;
  }
  void UpdateCommands() override { ++commandUpdates; }
  TRect FrameRect() const override { return frame; }
  void MoveFrame(const TRect& r) override {
    frame = r;
    moves.push_back(r);
  }
  bool OnSomeScreen(const TRect& r) const override {
    return r.left < screen.right && r.right > screen.left && r.top < screen.bottom && r.bottom > screen.top;
  }
  bool IsMinimized() const override { return minimized; }
  bool IsMaximized() const override { return maximized; }
  void RequestClose() override {
    ++closeRequests;
    if (events) events->CanClose(false);
  }
  int PopupMenu(const std::vector<TMenuItem>& items, int, int) override {
    popups.push_back(items);
    return popupAnswer;
  }
  void AboutBox(const TAboutInfo& about) override { abouts.push_back(about); }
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
class TMemoryPrinter : public IPrinter {
 public:
  bool hasDevice = true;
  bool cancel = false;
  int setups = 0;
  TMemoryDC dc;
  std::vector<std::vector<TMemoryDC::TDrawn>> pages;
  int dialogMinPage = 0, dialogMaxPage = 0;

  TMemoryPrinter() { dc.caps = {600, 700, 100, 100}; }

  bool HasDevice() const override { return hasDevice; }
  void Setup() override { ++setups; }
  bool Print(IPrintout& printout) override {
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

class TMemoryFontDialog : public IFontDialog {
 public:
  std::optional<TFontSpec> answer;
  struct TCall {
    std::optional<TFontSpec> initial;
    bool forPrinter;
  };
  std::vector<TCall> calls;

  std::optional<TFontSpec> ChooseFont(const TFontSpec* font, bool forPrinter) override {
    calls.push_back({font ? std::optional<TFontSpec>(*font) : std::nullopt, forPrinter});
    return answer;
  }
};

class TMemoryFileDialog : public IFileDialog {
 public:
  std::optional<std::string> answer;  // nothing: Cancel
  std::vector<TSaveFileSpec> calls;

  bool SaveFile(TSaveFileSpec& request) override {
    calls.push_back(request);
    if (!answer) return false;
    request.fileName = *answer;
    return true;
  }
  std::optional<std::string> openAnswer;  // nothing: Cancel
  std::vector<TSaveFileSpec> openCalls;
  bool OpenFile(TSaveFileSpec& request) override {
    openCalls.push_back(request);
    if (!openAnswer) return false;
    request.fileName = *openAnswer;
    return true;
  }
};

class TMemoryClock : public IClock {
 public:
  TLocalDate date{1, 1, 2000};
  TLocalDate Today() const override { return date; }
};

}  // namespace vardex::host
