// The report on every day of the years where calendars begin or change,
// and on a fixed stride across the whole accepted range, in every New
// Year's Day style at the ends. Run under the sanitizers too: what matters
// is that no day breaks a block.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cal/gregorian.h"
#include "host/memory/window.h"
#include "report/display.h"

namespace vardex {
namespace {

constexpr int32_t kFirstJD = -1930711;
constexpr int32_t kLastJD = 5373557;
constexpr DayNumber kToday = 2461388 + JDOffset;  // 13 December 2026

void CheckReport(TDisplay& display, DayNumber day) {
  display.ShowConversion(day, kToday, false);
  const auto& lines = display.Lines();
  ASSERT_GT(lines.size(), 20u) << day;
  ASSERT_FALSE(lines.back().text.has_value()) << day;
  for (const auto& line : lines) {
    if (line.kind == 1) {
      ASSERT_TRUE(line.text && !line.text->empty()) << day;
    }
  }
  std::ostringstream saved;
  display.SaveText(saved);
  ASSERT_FALSE(saved.str().empty()) << day;
}

// Years (Gregorian, astronomical) in which a calendar begins or changes.
TEST(ReportSweep, EveryDayOfTheYearsThatMatter) {
  host::TMemoryWindow window;
  TDisplay display(window);
  const int32_t years[] = {-3760, -3113, -746, 8, 79, 284, 622, 1066, 1582, 1645, 1752, 1792, 1844, 1900};
  TCalGreg g;
  for (int32_t y : years) {
    g.SetDate(1, 1, y <= 0 ? 1 - y : y, 1, 0, y <= 0);
    const DayNumber first = g.dayNumber;
    g.SetDate(1, 1, y + 1 <= 0 ? -y : y + 1, 1, 0, y + 1 <= 0);
    for (DayNumber d = first; d < g.dayNumber; ++d) CheckReport(display, d);
  }
}

TEST(ReportSweep, StrideAcrossTheRangeAndItsEnds) {
  host::TMemoryWindow window;
  TDisplay display(window);
  for (int32_t jd = kFirstJD; jd <= kLastJD; jd += 2003) CheckReport(display, jd + JDOffset);
  for (int32_t style = 1; style <= 4; ++style) {
    display.SetNewYearStyle(style, 0);
    for (int32_t jd : {kFirstJD, kFirstJD + 1, kLastJD - 1, kLastJD}) CheckReport(display, jd + JDOffset);
  }
}

}  // namespace
}  // namespace vardex
