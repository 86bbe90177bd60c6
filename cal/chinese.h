// The Chinese lunisolar calendar, computed astronomically for the time of
// China: months begin on the day of a new moon, the year with the second
// new moon after the December solstice (the third when a leap month comes
// between), and the leap month is the first month without a principal
// solar term in a solar year of thirteen months. Years count from 2637
// B.C.: Chinese year Y begins early in Gregorian year Y - 2637.
//
// Defined for Julian Days 2314263..3168907 (day numbers 4975840..5830484),
// 19 February 1624 to 27 January 3964 (Gregorian): Chinese years 4261 to
// 6600, cycles 72 to 110. Outside it SetDayNumber refuses the day. SetDate
// and YearStart accept any year; years outside 1..9999 are taken as the
// nearest of those, and tables outside 4261..6600 are computed by the same
// series but are not the calendar in use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cal/calbase.h"

namespace vardex {

namespace chi {

inline constexpr const char* kName = "Chinese";
inline constexpr int32_t kFirstYear = 4261;
inline constexpr int32_t kLastYear = 6600;
// Julian Days of the first and last defined days.
inline constexpr DayNumber kFirstJD = 2314263;
inline constexpr DayNumber kLastJD = 3168907;
inline constexpr DayNumber kFirstDay = kFirstJD + JDOffset;
inline constexpr DayNumber kLastDay = kLastJD + JDOffset;
// Chinese year = Gregorian year in which it begins + kYearOffset.
inline constexpr int32_t kYearOffset = 2637;

// One month of a year's table. The entry numbered 13 is the first day of
// the next year and ends the table; a leap month carries the number of the
// month before it.
struct MonthEntry {
  DayNumber start = 0;  // Julian Day of the first day, in China
  int32_t number = 0;
  uint8_t leap = 0;
};

// Up to 12 months, one leap month and the ending entry.
struct MonthTable {
  std::array<MonthEntry, 14> entries{};
  int32_t size = 0;
};

// Time zone of China in days on Julian Day d: UTC+8 from 1929, the mean
// time of Beijing (116°25' E) before.
double ZoneOffset(DayNumber d);
// Instant (JDE) at which Julian Day d begins in China.
double DayStart(DayNumber d);
// Julian Day in China on which the instant x (JDE) falls.
DayNumber ChinaDayOf(double x);
// Day of the first new moon after day s, and of the last on or before it.
DayNumber NewMoonAfter(DayNumber s);
DayNumber NewMoonOnOrBefore(DayNumber s);
// Whether the month beginning on day d holds no principal solar term.
bool HasNoPrincipalTerm(DayNumber d);
// Day of the December solstice of Gregorian year g.
DayNumber SolsticeDay(int32_t g);
// Julian Day of the Chinese New Year in Gregorian year g (not cached).
DayNumber NewYearDay(int32_t g);
// The month table of Chinese year Y.
MonthTable BuildMonthTable(int32_t Y);
// Solar term in force at the end of Julian Day d, 0..23 (0 Lichun).
int32_t SolarTermOnDay(DayNumber d);

// Position in the sixty-year cycle: cycle (Y - 1) div 60 + 1, stem 1..10,
// branch 1..12 (floored, so any year gives a valid index).
int32_t CycleOf(int32_t Y);
int32_t StemOf(int32_t Y);
int32_t BranchOf(int32_t Y);
// The year of a cycle with this stem and branch; 0 when stem and branch
// are out of range or of different parity (no such year).
int32_t YearOfCycle(int32_t cycle, int32_t stem, int32_t branch);

// Names, null outside their range: stems and elements 1..10, branches and
// animals 1..12, terms 0..23.
const char* StemName(int32_t i);
const char* ElementName(int32_t i);
const char* BranchName(int32_t i);
const char* AnimalName(int32_t i);
const char* SolarTermName(int32_t i);
const char* SolarTermEnglish(int32_t i);
// "jieqi" / "zhongqi" and "solar minor term" / "solar major term".
const char* SolarTermKind(int32_t i);
const char* SolarTermKindEnglish(int32_t i);
// "month 5" or "leap month 4"; null unless number is 1..12.
const char* MonthNameOf(int32_t number, bool leap);

}  // namespace chi

// Day, 1-based position of the month in the table of the Chinese year
// (leap months count) and the year.
struct TChineseDate {
  int32_t day;
  int32_t position;
  int32_t year;
};

class TCalChi : public TCalBase {
 public:
  // One cached New Year: the Gregorian year and the Julian Day of its
  // Chinese New Year.
  struct CacheElem {
    int32_t key;
    DayNumber newYear;
  };
  using MonthEntry = chi::MonthEntry;

  TCalChi() : TCalBase("") {}
  explicit TCalChi(DayNumber n) : TCalChi() { TCalChi::SetDayNumber(n); }

  // 1 when the current month is a leap month.
  uint8_t leap = 0;

  // day, 1-based position of the month in the table of Chinese year `year`
  // (leap months count); the rest is ignored. No check of the day against
  // the month's length.
  void SetDate(int32_t day, int32_t position, int32_t year, int32_t, int32_t, int32_t) override;
  void Set(const TChineseDate& d) { SetDate(d.day, d.position, d.year, 0, 0, 0); }
  bool SetDayNumber(DayNumber n) override;
  int32_t FirstYear() const override { return chi::kFirstYear; }
  int32_t LastYear() const override { return chi::kLastYear; }
  // 1-based position of the current month; throws TXError when it is not
  // in the table.
  int32_t MonthInYear() const override;
  // Length of the month at 0-based position `position` of the current
  // table; 0 outside it.
  int32_t DaysInMonth(int32_t position, int32_t, int32_t, int32_t) override;
  // Day number of New Year's Day of Chinese year Y.
  DayNumber YearStart(int32_t Y, int32_t) const override;
  bool IsDefined() const override;
  // Name of the month at 1-based position of the current table; null for
  // the ending entry and outside the table.
  const char* MonthName(int32_t position, int32_t) const override;
  const char* Name() const override { return chi::kName; }
  std::string YearText() const override;
  std::string ShortText() const override;
  std::string DayMonthText() const override;
  std::string LongText() const override;
  std::string YearDescription() const override;
  std::string AlmanacRow() const override;

  // "Jia-Zi (Growing wood-Rat)" for year Y.
  static std::string CycleYearText(int32_t Y);
  // Writes the solar term in force at the end of the current day ("jieqi
  // Lichun") and returns its index 0..23.
  int32_t SolarTermText(std::string& out) const;

  // For date input: the 1-based position of month `number` (the leap one
  // when leap is set) in Chinese year Y, 0 when that year has no such month.
  // Builds the table of Y.
  int32_t PositionOf(int32_t Y, int32_t number, bool leap);
  // The current table: entries 0..TableSize()-1, the last being the ending
  // entry.
  int32_t TableSize() const { return table_.size; }
  const MonthEntry& TableEntry(int32_t i) const { return table_.entries.at(static_cast<std::size_t>(i)); }
  // Number of the leap month of the current table, 0 when there is none.
  int32_t LeapMonth() const;

 private:
  void BuildTable(int32_t Y);

  // The astronomy is reached through the free functions above: the
  // calculator keeps no state of its own, so the engine holds none.
  chi::MonthTable table_;
  int32_t tableYear_ = 0;
};

}  // namespace vardex
