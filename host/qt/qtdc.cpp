#include "host/qt/qtdc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

namespace vardex::host::qt {

namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kWrapFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

}  // namespace

QFont MakeFont(const TFontSpec* wanted) {
  QFont f = QApplication::font();
  if (!wanted) return f;
  f.setFamily(QString::fromStdString(wanted->face));
  if (wanted->pointTenths >= 10) f.setPointSize(wanted->pointTenths / 10);
  return f;
}

TQtDC::TQtDC(QPaintDevice* d, QPainter* p) : device(d), painter(p), font(MakeFont(nullptr)) {}

TDeviceCaps TQtDC::Caps() {
  return {device->width(), device->height(), device->logicalDpiX(), device->logicalDpiY()};
}

void TQtDC::SelectFont(const TFontSpec* wanted) {
  font = MakeFont(wanted);
  if (painter) painter->setFont(font);
}

TTextMetrics TQtDC::TextMetrics() {
  const QFontMetrics fm(font, device);
  return {fm.height(), std::max(0, fm.leading()), fm.averageCharWidth()};
}

int TQtDC::TextWidth(std::string_view text) {
  return QFontMetrics(font, device).horizontalAdvance(ToQString(text));
}

int TQtDC::WrappedHeight(std::string_view text, int width) {
  const QFontMetrics fm(font, device);
  return fm.boundingRect(QRect(0, 0, std::max(1, width), 1 << 24), kWrapFlags, ToQString(text)).height();
}

void TQtDC::DrawText(int x, int y, std::string_view text, bool alignRight) {
  if (!painter) return;
  const QString s = ToQString(text);
  const QFontMetrics fm(font, device);
  if (alignRight) x -= fm.horizontalAdvance(s);
  painter->drawText(QPoint(x, y + fm.ascent()), s);
}

void TQtDC::DrawWrapped(const TRect& rect, std::string_view text) {
  if (!painter) return;
  const QRect r(rect.left, rect.top, std::max(1, rect.right - rect.left),
                std::max(1, rect.bottom - rect.top));
  painter->drawText(r, kWrapFlags, ToQString(text));
}

}  // namespace vardex::host::qt
