// The window's scroller: which part of the laid-out text the client area
// shows, in units of one character width and one line height. The window
// owns none of the logic; the presenter may derive a scroller with its own
// limits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

namespace vardex::host {

class TScroller {
 public:
  TScroller(int xUnit, int yUnit, int xRange, int yRange)
      : xUnit(std::max(1, xUnit)),
        yUnit(std::max(1, yUnit)),
        xRange(std::max(0, xRange)),
        yRange(std::max(0, yRange)) {}
  virtual ~TScroller() = default;

  void SetUnits(int x, int y) {
    xUnit = std::max(1, x);
    yUnit = std::max(1, y);
    Changed();
  }
  // Keeps the position inside the new range.
  void SetRange(int x, int y) {
    xRange = std::max(0, x);
    yRange = std::max(0, y);
    ScrollTo(xPos, yPos);
  }
  void SetTotalExtent(int width, int height) {
    totalWidth = width;
    totalHeight = height;
  }
  void SetClientSize(int width, int height) {
    clientWidth = std::max(0, width);
    clientHeight = std::max(0, height);
  }

  // Every scroll ends here: the position is kept within 0..range.
  virtual void ScrollTo(int x, int y) {
    xPos = std::clamp(x, 0, xRange);
    yPos = std::clamp(y, 0, yRange);
    Changed();
  }
  void ScrollBy(int dx, int dy) {
    ScrollTo(static_cast<int>(std::clamp<int64_t>(int64_t{xPos} + dx, INT32_MIN, INT32_MAX)),
             static_cast<int>(std::clamp<int64_t>(int64_t{yPos} + dy, INT32_MIN, INT32_MAX)));
  }

  int XPos() const { return xPos; }
  int YPos() const { return yPos; }
  int XUnit() const { return xUnit; }
  int YUnit() const { return yUnit; }
  int XRange() const { return xRange; }
  int YRange() const { return yRange; }
  int TotalWidth() const { return totalWidth; }
  int TotalHeight() const { return totalHeight; }
  int ClientWidth() const { return clientWidth; }
  int ClientHeight() const { return clientHeight; }
  // A page in units: what the client area shows, at least one unit.
  int XPage() const { return std::max(1, clientWidth / xUnit); }
  int YPage() const { return std::max(1, clientHeight / yUnit); }
  // The text's pixel offset at the client area's top left.
  int64_t XOffset() const { return int64_t{xPos} * xUnit; }
  int64_t YOffset() const { return int64_t{yPos} * yUnit; }

  // Told after every change, so the window can repaint and move its bars.
  std::function<void()> onChange;

 private:
  void Changed() {
    if (onChange) onChange();
  }

  int xUnit, yUnit, xRange, yRange;
  int xPos = 0, yPos = 0;
  int totalWidth = 0, totalHeight = 0;
  int clientWidth = 0, clientHeight = 0;
};

}  // namespace vardex::host
