// The Umm al-Qura calendar, Saudi Arabia's official Hijri calendar: twelve
// months of 29 or 30 days, Muharram to Dhu'l-hejji, whose lengths come from
// the published table of month starts (cal/umalquradata.cpp names the
// source) rather than from a rule. Years count from the Hegira; bc is
// always 0. Days are civil days from midnight.
//
// Range: years 1300..1600, Julian Days 2408762..2515426 (day numbers
// 5070339..5177003), 12 November 1882 to 25 November 2174 (Gregorian).
//
// Outside the table nothing is silent. By default SetDayNumber refuses the
// days outside it, IsDefined is false and LongText says so; SetDate and
// YearStart accept any year, placing years outside the table by the tabular
// Islamic calendar (TCalIsl's arithmetic: leap years (11 Y + 14) mod 30 < 11,
// 1 Muharram 1 on Julian Day 1948440) so that every input gives a defined
// day, which IsDefined then reports as outside the range. With
// Outside::kTabular the engine serves those tabular days too, over TCalIsl's
// exact range (years 1..27248, day numbers tab::kIslamicFirstDay ..
// tab::kIslamic.lastExactDay), and FromTable() tells which kind of day it
// holds.
//
// The seams: the tabular calendar puts 1 Muharram 1300 on the table's first
// day and 1 Muharram 1601 on the day after the table's last (Julian Days
// 2408762 and 2515427), so the tabular years before and after the table
// meet it with no month cut or lengthened, no gap and no overlap;
// cal/umalquradata.cpp holds both with static_asserts, so a table that
// moved a seam would not build until the join is chosen again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cal/calbase.h"
#include "cal/tabular.h"

namespace vardex {

namespace umq {

inline constexpr const char* kName = "Umm al-Qura";
// For a list that shows the engine serving tabular years beyond the table.
inline constexpr const char* kTabularName = "Umm al-Qura (tabular beyond its table)";

inline constexpr int32_t kFirstYear = 1300;
inline constexpr int32_t kLastYear = 1600;
inline constexpr int32_t kTableYears = kLastYear - kFirstYear + 1;
inline constexpr int32_t kMonths = 12;
// Julian Days of 1 Muharram 1300 and of the last day of Dhu'l-hejji 1600.
inline constexpr DayNumber kFirstJD = 2408762;
inline constexpr DayNumber kLastJD = 2515426;
inline constexpr DayNumber kFirstDay = kFirstJD + JDOffset;
inline constexpr DayNumber kLastDay = kLastJD + JDOffset;

// Julian Day of 1 Muharram 1 in the tabular calendar, and the days and
// years the tabular engine serves exactly.
inline constexpr int64_t kTabularEpochJD = 1948440;
inline constexpr DayNumber kTabularFirstDay = tab::kIslamicFirstDay;
inline constexpr DayNumber kTabularLastDay = tab::kIslamic.lastExactDay;
inline constexpr int32_t kTabularFirstYear = 1;
inline constexpr int32_t kTabularLastYear = 27248;

// The published table (cal/umalquradata.cpp): for each year from kFirstYear,
// bit m - 1 set when month m has 30 days; and the Julian Day of 1 Muharram
// of each year, with the day after the table last.
extern const std::array<uint16_t, kTableYears> kMonthMasks;
extern const std::array<int32_t, kTableYears + 1> kYearStartJD;

// Whether the table gives that year.
constexpr bool InTable(int64_t Y) { return Y >= kFirstYear && Y <= kLastYear; }

// Julian Day of 1 Muharram Y in the tabular calendar, any 64-bit year whose
// result fits (|Y| below 10^15).
int64_t TabularYearStartDay(int64_t Y);
// Julian Day of 1 Muharram Y: from the table for its years, tabular for the
// others.
int64_t YearStartDay(int64_t Y);
// Days of a month of year Y, 29 or 30; 0 outside 1..12.
int32_t DaysInMonth(int32_t month, int64_t Y);
// Days of the year before the first of a month 1..12 (13: the whole
// year); 0 for other months.
int32_t DaysBeforeMonth(int32_t month, int64_t Y);
// 354 or 355.
int32_t YearLength(int64_t Y);
// A 355-day year.
bool IsLeapYear(int64_t Y);
// Muharram .. Dhu'l-hejji, the tabular Islamic engine's words; null
// outside 1..12.
const char* MonthName(int32_t month);

// Day number of a date, any integers: months past 12 or below 1 carry into
// the years, days past the month into the next months. 64 bits, so nothing
// overflows; the engine wraps it to 32 like every other.
int64_t DayOf(int32_t day, int32_t month, int64_t year);
// The date of a day number; false, leaving out alone, outside the table or,
// with tabular, outside the tabular range.
bool FieldsOf(DayNumber n, TCalDate& out, bool tabular = false);

// What the engine does with days outside the table.
enum class Outside : uint8_t {
  kRefuse,   // undefined, as LongText says
  kTabular,  // the tabular Islamic calendar
};

}  // namespace umq

class TCalUmq : public TCalBase {
 public:
  TCalUmq() : TCalBase("A.H.") {}
  explicit TCalUmq(umq::Outside outside) : TCalUmq() { outside_ = outside; }
  explicit TCalUmq(DayNumber n, umq::Outside outside = umq::Outside::kRefuse) : TCalUmq(outside) {
    TCalUmq::SetDayNumber(n);
  }

  void SetTabularOutside(bool on) { outside_ = on ? umq::Outside::kTabular : umq::Outside::kRefuse; }
  bool TabularOutside() const { return outside_ == umq::Outside::kTabular; }
  // The day held lies in the table (not only the tabular calendar).
  bool FromTable() const { return dayNumber >= umq::kFirstDay && dayNumber <= umq::kLastDay; }

  // Any integers: the day and month are not checked against the calendar,
  // and the day number wraps in 32 bits like every other.
  void SetDate(int32_t day, int32_t month, int32_t year, int32_t, int32_t, int32_t) override;
  bool SetDayNumber(DayNumber n) override;
  // The table's years; with tabular days, the tabular engine's.
  int32_t FirstYear() const override { return TabularOutside() ? umq::kTabularFirstYear : umq::kFirstYear; }
  int32_t LastYear() const override { return TabularOutside() ? umq::kTabularLastYear : umq::kLastYear; }
  int32_t DaysInMonth(int32_t month, int32_t year, int32_t, int32_t) override;
  DayNumber YearStart(int32_t year, int32_t) const override;
  bool IsDefined() const override;
  bool IsLeapYear(int32_t year, int32_t) const override { return umq::IsLeapYear(year); }
  const char* MonthName(int32_t month, int32_t) const override { return umq::MonthName(month); }
  const char* Name() const override { return umq::kName; }
  std::string DayMonthText() const override;
  std::string LongText() const override;
  std::string YearDescription() const override;
  void Recompute() override;

 private:
  umq::Outside outside_ = umq::Outside::kRefuse;
};

}  // namespace vardex
