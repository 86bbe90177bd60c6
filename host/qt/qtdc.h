// The device context on a Qt paint device: measuring always, drawing when
// a painter is active on the device.
#pragma once

#include <QFont>

#include "host/host.h"

class QPainter;
class QPaintDevice;

namespace vardex::host::qt {

// The Qt font of a font choice: its face and whole points (a size of
// 105 tenths is a 10-point font); null or no size: the application's font
// or size.
QFont MakeFont(const TFontSpec* wanted);

class TQtDC : public IDeviceContext {
 public:
  explicit TQtDC(QPaintDevice* device, QPainter* painter = nullptr);

  TDeviceCaps Caps() override;
  void SelectFont(const TFontSpec* font) override;
  TTextMetrics TextMetrics() override;
  int TextWidth(std::string_view text) override;
  int WrappedHeight(std::string_view text, int width) override;
  void DrawText(int x, int y, std::string_view text, bool alignRight) override;
  void DrawWrapped(const TRect& rect, std::string_view text) override;

 private:
  QPaintDevice* device;
  QPainter* painter;
  QFont font;
};

}  // namespace vardex::host::qt
