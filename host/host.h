// What the result text and the dialogs need of the windowing toolkit.
// Declarations only: host/qt/ implements these with Qt, host/memory.h in
// memory for the command line and the tests.
#pragma once

#include <string>
#include <string_view>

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

class IDeviceContext {
 public:
  virtual ~IDeviceContext() = default;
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

}  // namespace vardex::host
