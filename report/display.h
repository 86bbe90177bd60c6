// The result text: lines that the report builders write, laid out in tab
// columns and word-wrapped paragraphs, and saved as plain text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cal/calbase.h"
#include "cal/columns.h"
#include "host/host.h"
#include "report/conversion.h"

namespace vardex {

class TCalRom;

// A current or marked Julian day that is not set.
inline constexpr int32_t NoJulianDay = -2000000;

class TDisplay {
 public:
  struct ResText {
    int32_t top = 0;
    int32_t bottom = 0;
    // 0 tabbed line whose columns count for the layout; 1 paragraph;
    // 2 tabbed title; 3 tabbed heading of a month block.
    int32_t kind = 0;
    std::optional<std::string> text;  // none: a blank line
  };

  struct TExtent {
    int width = 0;
    int height = 0;
  };

  // Width of a saved text line, and the widest layout in average characters.
  static constexpr int kTextWidth = 80;
  static constexpr int kMaxWidth = 90;

  explicit TDisplay(host::IWindow& window);

  void SetNewYearStyle(int32_t fromInput, int32_t fromOption);
  int32_t NewYearStyle() const { return newYearStyle; }

  void ClearText(bool resetMark);
  // Copies the table up to its end record (at most kMaxColumns records);
  // null selects none.
  void SetColumns(const TColumn* table);
  // Empty text adds a blank line.
  void AddLine(std::string_view text, int32_t kind);
  int32_t LineCount() const { return static_cast<int32_t>(lines.size()); }
  const std::vector<ResText>& Lines() const { return lines; }
  const std::vector<TColumn>& Columns() const { return columns; }
  const host::TRect& ParagraphRect() const { return paragraph; }

  TExtent Layout(host::IDeviceContext& dc, const host::TFontSpec* font, int availableWidth,
                 int availableHeight);
  void Relayout();

  // Every line as plain text: columns at their character positions,
  // paragraphs wrapped to 64 characters after an indent of 8.
  void SaveText(std::ostream& out) const;

  bool OemText() const { return oemText; }
  void SetOemText(bool on) { oemText = on; }
  int LineHeight() const { return lineHeight; }
  int CharWidth() const { return charWidth; }

  // The conversion report of one day.
  void ShowConversion(DayNumber dayNumber, DayNumber todayDayNumber, bool isToday);
  const TConversion& LastConversion() const { return conversion; }

  // A year of one calendar, by calendar code: as a month grid (or the
  // Roman and French Republican layouts), or one row per day with events.
  void ShowYearCalendar(int32_t code, int32_t year);
  void ShowAlmanac(int32_t code, int32_t year, DayNumber todayDayNumber);

  bool CanMark() const { return currentJulianDay > NoJulianDay; }
  bool MarkCurrentDay();
  // The command line marks a Julian Day it is given, with no report of it.
  void MarkJulianDay(int32_t julianDay) { markedJulianDay = julianDay; }
  int32_t CurrentJulianDay() const { return currentJulianDay; }
  int32_t MarkedJulianDay() const { return markedJulianDay; }

 private:
  // The segments of a tabbed line, one per column; segments past the last
  // column join the last one, so no text is lost.
  std::vector<std::string_view> Segments(std::string_view text) const;
  std::vector<int32_t> CharPositions() const;
  void SaveParagraph(std::ostream& out, std::string_view text) const;
  void WriteLine(std::ostream& out, const std::string& line) const;
  void ShowMonthGrid(TCalBase& cal, int32_t code, int32_t year);
  void ShowRepublicanYear(TCalBase& cal, int32_t year);
  void ShowRomanYear(TCalRom& cal, int32_t year);

  host::IWindow& window;
  const host::TFontSpec* displayFont = nullptr;
  int lineHeight = 14;
  int charWidth = 7;
  host::TRect paragraph;
  bool oemText = false;
  int32_t newYearStyle = 1;
  std::vector<TColumn> columns;
  std::vector<ResText> lines;
  int32_t markedJulianDay = NoJulianDay;
  int32_t currentJulianDay = NoJulianDay;
  TConversion conversion;
};

}  // namespace vardex
