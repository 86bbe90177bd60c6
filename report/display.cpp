#include "report/display.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <sstream>

#include "base/format.h"
#include "base/settings.h"
#include "base/text.h"
#include "report/print.h"

namespace vardex {

namespace {

bool RightAligned(const std::vector<TColumn>& columns, std::size_t k) {
  return k + 1 < columns.size() && columns[k].alignment != kAlignLeft;
}

constexpr const char* kSection = "Display";

std::optional<host::TFontSpec> ReadFont(const TSettingsFile& settings, const char* device) {
  const std::string face = settings.ReadString(kSection, Format("%sFontName", device), 40, "");
  if (face.empty()) return std::nullopt;
  const int32_t size = settings.ReadInt(kSection, Format("%sFontSize", device), 0);
  return host::TFontSpec{face, std::clamp<int32_t>(size, 0, TDisplay::kMaxPointTenths)};
}

void WriteFont(TSettingsFile& settings, const char* device, const std::optional<host::TFontSpec>& font) {
  if (!font) return;
  settings.WriteInt(kSection, Format("%sFontSize", device), font->pointTenths);
  settings.WriteString(kSection, Format("%sFontName", device), font->face);
}

}  // namespace

TDisplay::TDisplay(host::IWindow& w) : window(w) {}

TDisplay::TDisplay(host::IWindow& w, host::IPrinter* p, host::IFontDialog* f)
    : window(w), printer(p), fontDialog(f) {}

void TDisplay::LoadSettings(const TSettingsFile& settings, bool hasPrinter) {
  displayFont = ReadFont(settings, "Display");
  if (hasPrinter) printerFont = ReadFont(settings, "Printer");
  const std::string margin = settings.ReadString(kSection, "PrintMargin", 30, "");
  if (!margin.empty()) SetPrintMargin(static_cast<float>(LeadingDecimal(margin)));
  oemText = settings.ReadInt(kSection, "OemText", 0) == 1;
}

void TDisplay::WriteSettings(TSettingsFile& settings) const {
  settings.WriteString(kSection, "PrintMargin", OneDecimal(printMargin));
  settings.WriteInt(kSection, "OemText", oemText ? 1 : 0);
  WriteFont(settings, "Display", displayFont);
  WriteFont(settings, "Printer", printerFont);
}

void TDisplay::SetPrintMargin(float inches) {
  // Also keeps NaN out: it fails both comparisons.
  printMargin = inches >= 0.0f ? std::min(inches, kMaxPrintMargin) : 0.0f;
}

void TDisplay::MeasureFont() {
  host::IDeviceContext& dc = window.ScreenDC();
  dc.SelectFont(displayFont ? &*displayFont : nullptr);
  const host::TTextMetrics m = dc.TextMetrics();
  dc.SelectFont(nullptr);
  lineHeight = std::max(1, m.height + m.externalLeading);
  charWidth = std::max(1, m.aveCharWidth);
  window.SetScrollUnits(charWidth, lineHeight);
  Relayout();
}

void TDisplay::Paint(host::IDeviceContext& dc, const host::TRect& rect) {
  dc.SelectFont(displayFont ? &*displayFont : nullptr);
  for (const ResText& line : lines) {
    if (int64_t{line.top} > int64_t{rect.bottom} + lineHeight) break;
    if (line.bottom < rect.top) continue;
    DrawLine(dc, line, 0, 0, INT_MAX);
  }
  dc.SelectFont(nullptr);
}

void TDisplay::DrawLine(host::IDeviceContext& dc, const ResText& line, int dx, int dy, int areaBottom) const {
  if (!line.text) return;
  const int y = line.top - dy;
  if (line.kind == kParagraph) {
    const int bottom = std::min(areaBottom, line.bottom - dy);
    dc.DrawWrapped({paragraph.left + dx, y, paragraph.right + dx, bottom}, *line.text);
    return;
  }
  const auto segs = Segments(*line.text);
  for (std::size_t k = 0; k < segs.size(); ++k) {
    if (segs[k].empty()) continue;
    const int x = k < columns.size() ? columns[k].pixelPos : 0;
    dc.DrawText(x + dx, y, segs[k], RightAligned(columns, k));
  }
}

void TDisplay::ChooseDisplayFont() {
  if (fontDialog) {
    if (auto chosen = fontDialog->ChooseFont(displayFont ? &*displayFont : nullptr, false)) {
      chosen->pointTenths = std::clamp(chosen->pointTenths, 0, kMaxPointTenths);
      displayFont = std::move(chosen);
    }
  }
  MeasureFont();
  window.Invalidate();
}

void TDisplay::ChoosePrinterFont() {
  if (!fontDialog) return;
  if (auto chosen = fontDialog->ChooseFont(printerFont ? &*printerFont : nullptr, true)) {
    chosen->pointTenths = std::clamp(chosen->pointTenths, 0, kMaxPointTenths);
    printerFont = std::move(chosen);
  }
}

bool TDisplay::HasPrinter() const { return printer && printer->HasDevice(); }

void TDisplay::PrinterSetup() {
  if (printer) printer->Setup();
}

void TDisplay::Print() {
  if (!printer) return;
  TDisplayPrint printout(*this, "Calendar");
  printer->Print(printout);
  Relayout();
  window.Invalidate();
}

void TDisplay::SetNewYearStyle(int32_t fromInput, int32_t fromOption) {
  newYearStyle = fromOption != 0 ? fromOption : fromInput;
}

void TDisplay::ClearText(bool resetMark) {
  lines.clear();
  window.ScrollToTop();
  if (resetMark) markedJulianDay = NoJulianDay;
  Relayout();
  window.UpdateNow();
}

void TDisplay::SetColumns(const TColumn* table) {
  columns.clear();
  if (!table) return;
  for (int k = 0; k < kMaxColumns - 1 && table[k].alignment != kAlignEnd; ++k) columns.push_back(table[k]);
  columns.push_back({kAlignEnd, 0, 0});
}

void TDisplay::AddLine(std::string_view text, TLineKind kind) {
  ResText line;
  line.kind = kind;
  if (!text.empty()) line.text = std::string(text);
  lines.push_back(std::move(line));
}

bool TDisplay::MarkCurrentDay() {
  markedJulianDay = currentJulianDay;
  return true;
}

std::vector<std::string_view> TDisplay::Segments(std::string_view text) const {
  const std::size_t ncols = columns.empty() ? 1 : columns.size() - 1;
  std::vector<std::string_view> segs;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = text.find('\t', start);
    if (tab == std::string_view::npos || segs.size() + 1 == ncols) {
      segs.push_back(text.substr(start));
      break;
    }
    segs.push_back(text.substr(start, tab - start));
    start = tab + 1;
  }
  return segs;
}

TDisplay::TExtent TDisplay::Layout(host::IDeviceContext& dc, const host::TFontSpec* font, int availableWidth,
                                   int availableHeight) {
  const int W = std::min(availableWidth, kMaxWidth * charWidth);
  paragraph = {W / 10, 0, W - W / 10, availableHeight};
  dc.SelectFont(font);

  const std::size_t ncols = columns.empty() ? 1 : columns.size();
  std::vector<int> maxPx(ncols, 0), maxCh(ncols, 0), trail(ncols, 0);
  int y = 0;
  for (ResText& line : lines) {
    line.top = y;
    y += lineHeight;
    line.bottom = y;
    if (!line.text) continue;
    if (line.kind == kParagraph) {
      y += dc.WrappedHeight(*line.text, paragraph.right - paragraph.left) - lineHeight;
      line.bottom = y;
      continue;
    }
    // a and c: how far the text reaches past the previous column's
    // position, in pixels and in characters.
    int a = 0, c = 0;
    const auto segs = Segments(*line.text);
    for (std::size_t k = 0; k < segs.size(); ++k) {
      const int len = static_cast<int>(Utf8Length(segs[k]));
      const int cx = len > 0 ? dc.TextWidth(segs[k]) : 0;
      const bool right = RightAligned(columns, k);
      if (right) a += cx, c += len;
      if (line.kind == kTabbed) {
        maxPx[k] = std::max(maxPx[k], a);
        maxCh[k] = std::max(maxCh[k], c);
      }
      a = right ? charWidth : (cx > 0 ? cx + charWidth : 0);
      c = right ? 1 : (len > 0 ? len + 1 : 0);
      if (k + 1 == segs.size()) trail[k] = std::max(trail[k], a);
    }
  }
  dc.SelectFont(nullptr);

  TExtent extent{paragraph.right, y};
  if (!columns.empty()) {
    columns[0].pixelPos = maxPx[0] + charWidth;
    extent.width = std::max(columns[0].pixelPos + trail[0], paragraph.right);
    for (std::size_t k = 1; k < columns.size() && columns[k].alignment != kAlignEnd; ++k) {
      TColumn& col = columns[k];
      col.pixelPos = columns[k - 1].pixelPos + maxPx[k];
      col.charPos = columns[k - 1].charPos + maxCh[k];
      if (col.alignment == kAlignRightEdge) {
        col.pixelPos = std::max(W - charWidth, col.pixelPos);
        col.charPos = std::max(kTextWidth, col.charPos);
      }
      extent.width = std::max(extent.width, col.pixelPos + trail[k]);
    }
  }
  return extent;
}

void TDisplay::Relayout() {
  const TExtent ext = Layout(window.ScreenDC(), displayFont ? &*displayFont : nullptr, window.ClientWidth(),
                             window.ClientHeight());
  window.SetTotalExtent(ext.width, ext.height);
  const int rangeX = window.ClientWidth() < ext.width && charWidth > 0 ? ext.width / charWidth : 0;
  const int rangeY = window.ClientHeight() < ext.height && lineHeight > 0 ? ext.height / lineHeight : 0;
  window.SetScrollRange(rangeX, rangeY);
  window.Invalidate();
}

// The character positions that a layout gives: they depend on the texts
// alone, so saving needs no layout of its own.
std::vector<int32_t> TDisplay::CharPositions() const {
  std::vector<int32_t> pos(columns.size(), 0);
  if (columns.empty()) return pos;
  std::vector<int> maxCh(columns.size(), 0);
  for (const ResText& line : lines) {
    if (!line.text || line.kind != kTabbed) continue;
    int c = 0;
    const auto segs = Segments(*line.text);
    for (std::size_t k = 0; k < segs.size(); ++k) {
      const int len = static_cast<int>(Utf8Length(segs[k]));
      const bool right = RightAligned(columns, k);
      if (right) c += len;
      maxCh[k] = std::max(maxCh[k], c);
      c = right ? 1 : (len > 0 ? len + 1 : 0);
    }
  }
  pos[0] = columns[0].charPos;
  for (std::size_t k = 1; k < columns.size() && columns[k].alignment != kAlignEnd; ++k) {
    pos[k] = pos[k - 1] + maxCh[k];
    if (columns[k].alignment == kAlignRightEdge) pos[k] = std::max(kTextWidth, pos[k]);
  }
  return pos;
}

void TDisplay::WriteLine(std::ostream& out, const std::string& line, bool oem) {
  out << (oem ? Utf8ToCp850(line) : line) << '\n';
}

void TDisplay::SaveText(std::ostream& out) const { WriteText(out, oemText); }

std::string TDisplay::PlainText() const {
  std::ostringstream out;
  WriteText(out, false);
  return out.str();
}

void TDisplay::WriteText(std::ostream& out, bool oem) const {
  const std::vector<int32_t> pos = CharPositions();
  for (const ResText& line : lines) {
    if (!line.text) {
      out << '\n';
      continue;
    }
    if (line.kind == kParagraph) {
      SaveParagraph(out, *line.text, oem);
      continue;
    }
    WriteLine(out, PlaceSegments(*line.text, pos), oem);
  }
}

// Places each segment at its column's character position: a segment that
// would start before the line starts at its beginning, and a line longer
// than any buffer is written whole. Segments normally follow each other;
// only one that reaches back over text already placed needs the line laid
// out character by character.
std::string TDisplay::PlaceSegments(std::string_view text, const std::vector<int32_t>& pos) const {
  const auto segs = Segments(text);
  std::string placed;
  std::size_t chars = 0;
  for (std::size_t k = 0; k < segs.size(); ++k) {
    const std::size_t len = Utf8Length(segs[k]);
    const std::size_t at = pos.empty() ? 0 : static_cast<std::size_t>(pos[k]);
    const std::size_t start = RightAligned(columns, k) ? (at > len ? at - len : 0) : at;
    if (start < chars && len > 0) return PlaceOverlapping(segs, pos);
    if (start > chars) placed.append(start - chars, ' ');
    placed.append(segs[k]);
    chars = std::max(chars, start) + len;
  }
  return placed;
}

std::string TDisplay::PlaceOverlapping(const std::vector<std::string_view>& segs,
                                       const std::vector<int32_t>& pos) const {
  std::vector<std::string> cells;
  for (std::size_t k = 0; k < segs.size(); ++k) {
    const std::size_t len = Utf8Length(segs[k]);
    const std::size_t at = pos.empty() ? 0 : static_cast<std::size_t>(pos[k]);
    const std::size_t start = RightAligned(columns, k) ? (at > len ? at - len : 0) : at;
    if (cells.size() < start + len) cells.resize(start + len, " ");
    std::string_view rest = segs[k];
    for (std::size_t i = 0; i < len; ++i) {
      const std::size_t n = Utf8PrefixBytes(rest, 1);
      cells[start + i] = std::string(rest.substr(0, n));
      rest.remove_prefix(n);
    }
  }
  std::string placed;
  for (const std::string& cell : cells) placed += cell;
  return placed;
}

void TDisplay::SaveParagraph(std::ostream& out, std::string_view text, bool oem) const {
  constexpr std::size_t kIndent = kTextWidth / 10;
  constexpr std::size_t kWidth = kTextWidth - 2 * kIndent;
  const std::string indent(kIndent, ' ');
  while (true) {
    // Scan up to a "\n", the end, or kWidth characters.
    std::size_t bytes = 0, chars = 0;
    while (bytes < text.size() && text[bytes] != '\n' && chars < kWidth) {
      bytes += Utf8PrefixBytes(text.substr(bytes), 1);
      ++chars;
    }
    std::size_t cut = bytes;
    const bool midWord = chars == kWidth && bytes < text.size() && text[bytes] != ' ' && text[bytes] != '\n';
    if (midWord) {
      const std::size_t space = text.substr(0, bytes).rfind(' ');
      if (space != std::string_view::npos) cut = space;
    }
    // An empty piece (a "\n" at the end, or two in a row) is an empty line.
    WriteLine(out, cut > 0 ? indent + std::string(text.substr(0, cut)) : std::string(), oem);
    if (cut >= text.size()) break;
    // Skip the one space or "\n" at the cut.
    if (text[cut] == ' ' || text[cut] == '\n') ++cut;
    text.remove_prefix(cut);
  }
}

}  // namespace vardex
