// Column records of the result text and the almanac column tables.
#pragma once

#include <array>
#include <cstdint>

namespace vardex {

// Alignment 0: text starts at the position; 1: text ends there; 2: ends
// there, the position pushed out to the right edge of the output; 3: end
// of the table.
struct TColumn {
  int32_t alignment;
  int32_t charPos;
  int32_t pixelPos;
};

inline constexpr int32_t kAlignLeft = 0;
inline constexpr int32_t kAlignRight = 1;
inline constexpr int32_t kAlignRightEdge = 2;
inline constexpr int32_t kAlignEnd = 3;

// At most this many records in a table, the end record included.
inline constexpr int kMaxColumns = 30;

// Almanac tables: columns 0-7, then the end record. Positions are filled in
// by layout, always in a copy: these tables are never written.
inline constexpr std::array<TColumn, 9> kAlmanacDefaultColumns = {{
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {3, 0, 0},
}};
inline constexpr std::array<TColumn, 9> kAlmanacRomanColumns = {{
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {3, 0, 0},
}};
inline constexpr std::array<TColumn, 9> kAlmanacRepublicanColumns = {{
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {3, 0, 0},
}};

// The year calendars' month grid: the weekday, then four month blocks of
// seven columns (week 1, a spacer under the month's name, weeks 2 to 6).
inline constexpr std::array<TColumn, kMaxColumns> kMonthGridColumns = [] {
  std::array<TColumn, kMaxColumns> t{};
  constexpr int32_t kBlock[7] = {kAlignRight, kAlignLeft,  kAlignRight, kAlignRight,
                                 kAlignRight, kAlignRight, kAlignRight};
  t[0] = {kAlignLeft, 0, 0};
  for (int b = 0; b < 4; ++b)
    for (int c = 0; c < 7; ++c) t[static_cast<std::size_t>(1 + b * 7 + c)] = {kBlock[c], 0, 0};
  t[29] = {kAlignEnd, 0, 0};
  return t;
}();

}  // namespace vardex
