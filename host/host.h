// What the result text and the dialogs need of the windowing toolkit.
// Declarations only: host/qt/ implements these with Qt, host/memory.h in
// memory for the command line and the tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardex::host {

struct TTextMetrics {
  int height = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
};

// A font as the user chose it: face name and size in tenths of a point.
struct TFontSpec {
  std::string face;
  int pointTenths = 0;
};

struct TRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What a device offers, in its own pixels: the printable area and the
// pixels per logical inch.
struct TDeviceCaps {
  int horzRes = 0;
  int vertRes = 0;
  int logPixelsX = 96;
  int logPixelsY = 96;
};

class IDeviceContext {
 public:
  virtual ~IDeviceContext() = default;
  virtual TDeviceCaps Caps() = 0;
  // Null selects the device's default font.
  virtual void SelectFont(const TFontSpec* font) = 0;
  virtual TTextMetrics TextMetrics() = 0;
  virtual int TextWidth(std::string_view text) = 0;
  // Height of text word-wrapped to `width` pixels, "\n" starting a new line.
  virtual int WrappedHeight(std::string_view text, int width) = 0;
  // Draws text with its left edge, or with its right edge when
  // `alignRight`, at x.
  virtual void DrawText(int x, int y, std::string_view text, bool alignRight) = 0;
  virtual void DrawWrapped(const TRect& rect, std::string_view text) = 0;
};

enum class TCursor { Arrow, Wait };

enum class TMessageIcon { Information, Exclamation, Question, Error };

// Which button closed a message box.
enum class TMessageResult { Ok, Cancel, Yes, No };

enum class TMessageButtons { Ok, OkCancel, YesNo };

class TScroller;

class IWindow {
 public:
  virtual ~IWindow() = default;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // A device context on the screen, valid until the next call.
  virtual IDeviceContext& ScreenDC() = 0;
  // Scrolling in units of (x, y) pixels over a range of units.
  virtual void SetScrollUnits(int x, int y) = 0;
  virtual void SetScrollRange(int x, int y) = 0;
  // The laid-out text's size in pixels, which bounds scrolling.
  virtual void SetTotalExtent(int width, int height) = 0;
  virtual void ScrollToTop() = 0;
  virtual void Invalidate() = 0;
  virtual void UpdateNow() = 0;
  virtual void SetCursor(TCursor cursor) = 0;
  virtual TMessageResult MessageBox(std::string_view text, std::string_view title, TMessageIcon icon,
                                    TMessageButtons buttons) = 0;
};

// Keys the result window scrolls with.
enum class TKey { PageUp, PageDown, Home, End, Up, Down, Left, Right };

struct TMenuItem {
  int id = 0;  // 0: a separator, or the title of a submenu
  // The text with its "&" mnemonic; a tab separates the accelerator hint.
  std::string text;
  // A further key that runs the item, as Qt and people write it ("Ctrl+S").
  std::string shortcut;
  bool enabled = true;
  // The items of a submenu; `text` is its title.
  std::vector<TMenuItem> items;
};

struct TMenu {
  std::string title;
  std::vector<TMenuItem> items;
};

// A key that sends a command wherever the focus is in the main window.
struct TAccelerator {
  std::string key;  // "Return", "Enter", "F1"
  int id = 0;
};

struct TAboutInfo {
  std::string title;
  std::string name;
  std::string version;
};

// What the main window tells its presenter. Nothing here may throw.
class IMainWindowEvents {
 public:
  virtual ~IMainWindowEvents() = default;
  // rect in text coordinates (the scroll offset already added).
  virtual void Paint(IDeviceContext& dc, const TRect& rect) = 0;
  // The client area changed size; not sent while minimised.
  virtual void Size() = 0;
  virtual void Key(TKey key) = 0;
  // Client coordinates.
  virtual void RightButtonDown(int x, int y) = 0;
  virtual void Command(int id) = 0;
  virtual bool CommandEnabled(int id) = 0;
  // Asked before the window closes; `bySignal` when a signal asked for
  // the close, which then shows no message box.
  virtual bool CanClose(bool bySignal) = 0;
};

// The frame window with its menu around the result window.
class IMainWindow : public virtual IWindow {
 public:
  virtual void SetEvents(IMainWindowEvents* events) = 0;
  // The scroller that positions the text; the window keeps it informed of
  // its client size and shows its position in the scroll bars.
  virtual void SetScroller(TScroller* scroller) = 0;
  virtual void SetMenu(const std::vector<TMenu>& menus, const std::vector<TAccelerator>& accelerators) = 0;
  // Asks CommandEnabled again for every menu item.
  virtual void UpdateCommands() = 0;
  // The frame's screen rectangle (right and bottom exclusive).
  virtual TRect FrameRect() const = 0;
  virtual void MoveFrame(const TRect& rect) = 0;
  // Whether the rectangle lies visibly on one of the screens.
  virtual bool OnSomeScreen(const TRect& rect) const = 0;
  virtual bool IsMinimized() const = 0;
  virtual bool IsMaximized() const = 0;
  // A close request: CanClose decides.
  virtual void RequestClose() = 0;
  // Shows a popup menu at client coordinates; the chosen item's id, or 0.
  virtual int PopupMenu(const std::vector<TMenuItem>& items, int x, int y) = 0;
  virtual void AboutBox(const TAboutInfo& about) = 0;
  virtual void SetClipboardText(std::string_view text) = 0;
};

// A print job's pages, as the printer asks for them.
class IPrintout {
 public:
  virtual ~IPrintout() = default;
  virtual std::string Title() const = 0;
  // Before the print dialog, on a context of the current printer that
  // measures but does not draw.
  virtual void GetDialogInfo(IDeviceContext& dc, int& minPage, int& maxPage, int& selFromPage,
                             int& selToPage) = 0;
  // At the start of the job, with the context the pages are drawn on.
  virtual void SetPrintParams(IDeviceContext& dc, int pageWidth, int pageHeight) = 0;
  virtual bool HasPage(int page) = 0;
  virtual void PrintPage(int page) = 0;
};

class IPrinter {
 public:
  virtual ~IPrinter() = default;
  // Whether there is anything to print on (on Linux: printing to a PDF
  // file counts).
  virtual bool HasDevice() const = 0;
  // The printer set-up dialog.
  virtual void Setup() = 0;
  // Runs the print dialog and then the pages. False when the user
  // cancelled.
  virtual bool Print(IPrintout& printout) = 0;
};

class IFontDialog {
 public:
  virtual ~IFontDialog() = default;
  // Lets the user choose a font, starting from `font` when there is one.
  // The choice, or nothing when cancelled.
  virtual std::optional<TFontSpec> ChooseFont(const TFontSpec* font, bool forPrinter) = 0;
};

// The file-save dialog's data, kept between uses.
struct TSaveFileSpec {
  std::string filterText;     // "Text Files (*.txt)"
  std::string filterPattern;  // "*.txt"
  std::string defaultExtension;
  std::string fileName;  // the name chosen last, empty at first
};

class IFileDialog {
 public:
  virtual ~IFileDialog() = default;
  // Asks for a file to save to, confirming before an existing file is
  // replaced. On OK the request's file name is the chosen one.
  virtual bool SaveFile(TSaveFileSpec& request) = 0;
  // Asks for an existing file to open, of the request's filter; on OK the
  // request's file name is the chosen one.
  virtual bool OpenFile(TSaveFileSpec& request) = 0;
};

struct TLocalDate {
  int day = 1;
  int month = 1;  // 1..12
  int year = 1970;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual TLocalDate Today() const = 0;
};

}  // namespace vardex::host
