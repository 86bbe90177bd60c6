// English regnal years: a day named by its day and month in a numbered year
// of a reign, from William I to Charles III. A regnal year begins on the
// anniversary of the accession; a few reigns number their years from a
// table instead (John's years from Ascension Day, Mary's, Philip and Mary's
// pairs), and a few days belong to another reign than the table's order
// gives (Henry VI's readeption, the Restoration, William III alone).
// George II's anniversary moves by eleven days with the calendar change.
//
// Dates are those of the English historical reckoning (Julian to
// 2 September 1752, Gregorian from 14 September 1752, years from
// 1 January), held as date codes yyyymmdd.
//
// Defined from day number 4772350 (25 December 1066) to today's day number,
// given at construction; exact while today lies within the last reign's
// record (to 31 December 2050). SetDate accepts any integers: a reign index
// outside the table is read as the nearest reign, and calendar years are
// kept within int32.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cal/calbase.h"

namespace vardex {

namespace reg {

// year * 10000 + month * 100 + day of a date in the English historical
// reckoning, years from 1 January.
using DateCode = int32_t;

inline constexpr DayNumber kFirstDay = 4772350;  // 25 December 1066
inline constexpr DateCode kFirstCode = 10661225;
inline constexpr int32_t kReignCount = 46;  // the reigns, without the end record
inline constexpr int32_t kEndRecord = kReignCount;
inline constexpr int32_t kYearPairs = 9;  // Philip and Mary's years are pairs 1..9

// Sovereign kinds.
inline constexpr int32_t kKing = 0;
inline constexpr int32_t kQueen = 1;
inline constexpr int32_t kNoSovereign = 2;  // the Commonwealth, the Interregnum
inline constexpr int32_t kJoint = 3;
inline constexpr int32_t kJointPair = 4;  // joint sovereigns whose years are counted as a pair

// Special handling of a reign.
inline constexpr int32_t kPlain = 0;
inline constexpr int32_t kYearsByTable = 1;      // regnal year n is the n-th period
inline constexpr int32_t kOverlap = 2;           // a period of the reign belongs to another
inline constexpr int32_t kAnniversaryMoved = 3;  // George II: eleven days later from 1752

// A stretch of days with its own regnal year. Tables of regnal years end
// with the record {0, 99999999, 0, 0}.
struct Period {
  DateCode start;
  DateCode end;
  int32_t regnalYear;
  int32_t reign;
};

struct Reign {
  DateCode start;  // first day
  DateCode end;    // last day; days up to the next start are still this reign's
  int32_t firstYear;
  const char* name;
  int32_t sovereign;
  int32_t special;
  std::span<const Period> periods;  // empty when the reign has none
};

// The reigns 0..kReignCount-1.
std::span<const Reign> Reigns();
// The record of a reign; an index outside the table gives the end record.
const Reign& ReignAt(int32_t reign);

// Parts of a date code.
constexpr int32_t CodeYear(DateCode c) { return c / 10000; }
constexpr int32_t CodeMonthDay(DateCode c) { return c % 10000; }
constexpr int32_t CodeMonth(DateCode c) { return c % 10000 / 100; }
constexpr int32_t CodeDay(DateCode c) { return c % 100; }
// The code of a day (years before the era astronomically, 1 B.C. as 0).
DateCode CodeOfDay(DayNumber n);
// The day of a code, as the historical calendar reads it.
DayNumber DayOfCode(DateCode c);
DateCode DayBefore(DateCode c);
DateCode DayAfter(DateCode c);

// The regnal year a table of regnal years gives a day of the reign: the
// position (from 1) of the first period that holds it. Throws TXError
// "Search extra failed for date %ld, reign %d" when only the closing record
// does.
int32_t TablePosition(std::span<const Period> periods, DateCode c, int32_t reign);

// Philip and Mary's year pairs 1..9: "1 & 2" ... "5 & 6" and "1st & 2nd" ...
// "5th & 6th"; null outside.
const char* YearPairShort(int32_t pair);
const char* YearPairLong(int32_t pair);

// The reign a text names: its name without regard to case or spacing, "and"
// standing for "&" ("Philip and Mary"), or its index in digits. -1 when none.
int32_t FindReign(std::string_view text);
// The regnal year a text names in a reign: digits, or for Philip and Mary a
// pair such as "1 & 2" or "1 and 2" (giving 1..9). 0 when it names none.
int32_t ParseRegnalYear(int32_t reign, std::string_view text);

// One regnal year of a reign: its number and its first and last days.
struct YearSpan {
  int32_t regnalYear;
  DateCode first;
  DateCode last;
  friend bool operator==(const YearSpan& a, const YearSpan& b) { return a.regnalYear == b.regnalYear; }
};
// The regnal years of a reign that have begun by today (the code of today's
// day), in the order they are offered; none for an index outside the table.
std::vector<YearSpan> RegnalYears(int32_t reign, DateCode today);

// The days of one month that belong to a regnal year: from..to, and a second
// range when the year begins late in a month and ends early in the same
// month of the next calendar year (and always in September 1752).
struct MonthRange {
  bool present = false;
  int32_t from = 0;
  int32_t to = 0;
  bool second = false;
  int32_t secondFrom = 0;
  int32_t secondTo = 0;
};
// Entries 1..12 (0 unused). Months are matched by number: a month the year
// touches twice keeps the days of its second visit.
std::array<MonthRange, 13> MonthRanges(const YearSpan& year);

}  // namespace reg

// Asked which calendar year a regnal date is meant in, when it can fall in
// two; the regnal input dialog asks the user.
class TYearChooser {
 public:
  virtual ~TYearChooser() = default;
  // year or year + 1.
  virtual int32_t ChooseYear(int32_t year) = 0;
};

// Answers with a calendar year known beforehand, and records the question:
// the command line uses it to refuse an ambiguous date or to honour the year
// it was given. Without an answer (or with one that is neither year offered)
// it takes the earlier year.
class TFixedYearChooser : public TYearChooser {
 public:
  std::optional<int32_t> answer;
  bool asked = false;
  int32_t askedYear = 0;  // the earlier of the two years offered

  explicit TFixedYearChooser(std::optional<int32_t> a = std::nullopt) : answer(a) {}
  int32_t ChooseYear(int32_t year) override;
};

// Day and month of the calendar, the regnal year (for Philip and Mary the
// year pair 1..9) and the reign index.
struct TRegnalDate {
  int32_t day;
  int32_t month;
  int32_t regnalYear;
  int32_t reign;
};

class TCalReg : public TCalBase {
 public:
  TYearChooser* yearChooser = nullptr;  // not owned; none takes the earlier year
  DayNumber firstDay = reg::kFirstDay;
  DayNumber lastDay;  // today
  int32_t reign = 0;

  // No day is set.
  explicit TCalReg(DayNumber todayDayNumber, TYearChooser* chooser = nullptr);
  TCalReg(DayNumber n, DayNumber todayDayNumber);

  // Day and month of the calendar, the regnal year (for Philip and Mary the
  // year pair 1..9) and the reign index. Asks the chooser when the date
  // falls in two calendar years.
  void SetDate(int32_t day, int32_t month, int32_t regnalYear, int32_t reign, int32_t, int32_t) override;
  void Set(const TRegnalDate& d) { SetDate(d.day, d.month, d.regnalYear, d.reign, 0, 0); }
  // Throws TXError should a reign's table of regnal years miss the day.
  bool SetDayNumber(DayNumber n) override;
  bool IsDefined() const override { return dayNumber >= firstDay && dayNumber <= lastDay; }
  const char* Name() const override { return "English Regnal"; }
  std::string ShortText() const override;
  std::string LongText() const override;
  // The reigns over firstDay..lastDay for the almanac, dated in the
  // tabulated engine, which it moves; empty when no day of the span is
  // defined.
  virtual std::string ReignSummary(TCalBase& engine, DayNumber first, DayNumber last);

  int32_t Reign() const { return reign; }
  const reg::Reign& ReignRecord() const { return reg::ReignAt(reign); }
  static std::span<const reg::Reign> Reigns() { return reg::Reigns(); }

 private:
  // The first day of first..last that lies in the reign r, or none.
  std::optional<DayNumber> FirstDayOfReign(int32_t r, DayNumber first, DayNumber last);
};

}  // namespace vardex
