// The Maya Long Count, the 260-day tzolkin and 365-day haab (together the
// 52-year calendar round) and the nine Lords of the Night. The count starts
// on day number 3245862 (Julian Day 584285, 8 September 3114 B.C. Julian),
// 0.0.0.0.0 4 Ahau 8 Cumhu.
//
// There are no months or years: the haab day of the month (0..19) is held
// in day, month and year stay 0, bc is 0.
//
// Exact for every day number from 3245862 to the top of the day count: the
// arithmetic has no narrow quotients. A Long Count with pictun 1 and
// the other digits at their largest (1.19.19.19.17.19) is the last day the
// input dialog can form, in 52-year cycle 303.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "cal/calbase.h"

namespace vardex {

namespace may {

inline constexpr const char* kName = "Mayan";
inline constexpr DayNumber kFirstDay = 3245862;  // 0.0.0.0.0, 4 Ahau 8 Cumhu
inline constexpr int32_t kCycleDays = 18980;     // 52 haab years
inline constexpr int32_t kBaktun13Days = 1872000;
// Long Count radices from kin upward; what is left over counts pictuns.
inline constexpr std::array<int32_t, 5> kRadix = {20, 18, 20, 20, 20};
inline constexpr int32_t kUayeb = 18;  // the five-day haab month

// A day of the 52-year calendar round.
struct RoundDate {
  int32_t tzolkinNumber;  // 1..13
  int32_t tzolkinName;    // 1..20, 20 is Ahau
  int32_t haabMonth;      // 0..18, 18 is Uayeb
  int32_t haabDay;        // 0..19, 0..4 in Uayeb
};

// Tzolkin day name 1..20 and haab month 0..18; null outside.
const char* TzolkinName(int32_t index);
const char* HaabMonthName(int32_t month);

// Whether each part names a day of its own cycle: the trecena 1..13, the
// veintena 1..20, the haab month 0..18 and its day 0..19 (0..4 in Uayeb).
bool IsValidRound(const RoundDate& r);
// Whether the tzolkin and the haab day ever fall together (they do on one
// day of every 52-year cycle when their positions agree modulo 5).
bool OccursInRound(const RoundDate& r);
// The nearest round date that occurs: the haab day is moved by at most two
// days, forward for a remainder of 1 or 2, back for 3 or 4; the tzolkin day
// stays. A date that occurs is returned unchanged.
RoundDate NearestRealRound(const RoundDate& r);
// Days from the start of a 52-year cycle (0..18979) to a round date that
// occurs.
int32_t RoundPosition(const RoundDate& r);
// The last day on or before `onOrBefore` on which a round date that occurs
// falls; none when it does not fall between the start of the count and then.
std::optional<DayNumber> LatestRoundDay(const RoundDate& r, DayNumber onOrBefore);

}  // namespace may

// A calendar round and the count of complete cycles before it.
struct TMayanDate {
  may::RoundDate round;
  int32_t cycle;
};

class TCalMay : public TCalBase {
 public:
  std::array<int32_t, 6> longCount{};  // kin, uinal, tun, katun, baktun, pictun
  int32_t tzolkinNumber = 0;
  int32_t tzolkinName = 0;
  int32_t haabMonth = 0;
  int32_t cycleCount = 0;  // complete 52-year cycles since the start of the count

  TCalMay() : TCalBase("") {}
  explicit TCalMay(DayNumber n) : TCalMay() { TCalMay::SetDayNumber(n); }

  // Tzolkin number, tzolkin name index, haab month, haab day, cycle count.
  // A tzolkin and haab that never fall together give a day whose round
  // date differs from the one stored.
  void SetDate(int32_t tzolkinNumber, int32_t tzolkinName, int32_t haabMonth, int32_t haabDay, int32_t cycle,
               int32_t) override;
  void Set(const TMayanDate& d) {
    SetDate(d.round.tzolkinNumber, d.round.tzolkinName, d.round.haabMonth, d.round.haabDay, d.cycle, 0);
  }
  bool SetDayNumber(DayNumber n) override;
  bool IsDefined() const override { return dayNumber >= may::kFirstDay; }
  const char* Name() const override { return may::kName; }
  std::string ShortText() const override;
  std::string LongText() const override;

  // Digits kin first. The digits are stored as given and the day number
  // and round date follow from them.
  void SetLongCount(const std::array<int32_t, 6>& digits);
  std::array<int32_t, 6> GetLongCount() const { return longCount; }
  // Tzolkin number, tzolkin name index, haab month, haab day, cycle count.
  void GetCycleDate(int32_t& tzolkinNumber, int32_t& tzolkinName, int32_t& haabMonth, int32_t& haabDay,
                    int32_t& cycle) const;
  // 1..9; the start of the count is ruled by the 9th.
  int32_t LordOfTheNight() const;

 private:
  void ComputeLongCount();
  void ComputeRound();
};

}  // namespace vardex
