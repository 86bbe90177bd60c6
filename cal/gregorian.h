// The proleptic Gregorian calendar, B.C./A.D. with no year 0.
//
// Exact from day number 1 (1 October 12001 B.C.; 1 January 12000 B.C. in the
// Julian calendar) through day number 11852636 (29 February A.D. 20452): the
// algorithm keeps the year quotient in 16 bits. Years -12000..20452
// (astronomical) round-trip; callers keep to FirstYear..LastYear.
#pragma once

#include "cal/calbase.h"

namespace vardex {

namespace greg {
inline constexpr CalParams kParams = {.y = 12316,
                                      .j = 115724,
                                      .m = 3,
                                      .n = 12,
                                      .r = 4,
                                      .p = 1461,
                                      .q = 0,
                                      .v = 3,
                                      .u = 5,
                                      .s = 153,
                                      .t = 2,
                                      .w = 2,
                                      .centA = 184,
                                      .centB = 731341,
                                      .centC = -95};
inline constexpr const char* kName = "Gregorian";
inline constexpr DayNumber kLastExactDay = 11852636;
// Month names, null outside 1..12.
const char* MonthName(int32_t month);
// Days of the month in a common year, 0 outside 1..12.
int32_t MonthLength(int32_t month);
// Astronomical year (1 B.C. is 0) of a year with its era flag; no overflow.
int64_t AstronomicalYear(int32_t year, int32_t bc);
}  // namespace greg

class TCalGreg : public TCalBase {
 public:
  TCalGreg() : TCalBase("A.D.") {}
  explicit TCalGreg(DayNumber n) : TCalGreg() { TCalGreg::SetDayNumber(n); }

  void SetDate(int32_t day, int32_t month, int32_t year, int32_t, int32_t, int32_t bc) override;
  bool SetDayNumber(DayNumber n) override;
  int32_t DaysInMonth(int32_t month, int32_t year, int32_t style, int32_t bc) override;
  DayNumber YearStart(int32_t year, int32_t bc) const override;
  bool IsLeapYear(int32_t year, int32_t bc) const override;
  const char* MonthName(int32_t month, int32_t year) const override;
  const char* Name() const override { return greg::kName; }
  std::string DayMonthText() const override;
  std::string LongText() const override;
  std::string YearDescription() const override;
  void Recompute() override;

 protected:
  // For derived engines with their own era text.
  explicit TCalGreg(const char* era) : TCalBase(era) {}
  TCalGreg(DayNumber n, const char* era) : TCalBase(era) { TCalGreg::SetDayNumber(n); }
};

// Today by this computer's clock and time zone.
DayNumber LocalToday();

}  // namespace vardex
