#include "events/evchi.h"

#include <gtest/gtest.h>

#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

DayNumber NewYear(int32_t Y) { return TCalChi().YearStart(Y, 0); }

// A Chinese year day by day, as the almanac asks: the first day names the
// term in force, then each term is named on the day it begins and on no
// other.
TEST(EvChi, NamesEachTermOnTheDayItBegins) {
  for (int32_t Y : {4261, 4661, 5000, 6600}) {
    TCalChi c(NewYear(Y));
    TCEvChi events(c);
    int32_t named = 0;
    for (DayNumber n = NewYear(Y); n < NewYear(Y + 1); ++n) {
      c.SetDayNumber(n);
      const int32_t jd = n - JDOffset;
      const int32_t term = chi::SolarTermOnDay(jd);
      const bool begins = n == NewYear(Y) || term != chi::SolarTermOnDay(jd - 1);
      const std::string text = events.DayEvents();
      if (begins) {
        ASSERT_EQ(text, std::string(chi::SolarTermKind(term)) + " " + chi::SolarTermName(term))
            << DayLabel(n);
        ++named;
      } else {
        ASSERT_EQ(text, "") << DayLabel(n);
      }
    }
    // Twelve or thirteen lunations hold 24 to 27 term starts, the first
    // day included.
    EXPECT_GE(named, 24) << Y;
    EXPECT_LE(named, 27) << Y;
  }
}

TEST(EvChi, FirstDayNamesATermThatBeganEarlier) {
  TCalChi c(NewYear(4661));  // 10 February 2024; Lichun began on 4 February
  TCEvChi events(c);
  EXPECT_EQ(events.DayEvents(), "jieqi Lichun");
  c.NextDay();
  EXPECT_EQ(events.DayEvents(), "");
}

TEST(EvChi, StaysQuietForTwelveDaysAfterAChange) {
  TCalChi c(NewYear(4661) + 5);  // 15 February 2024: Lichun
  TCEvChi events(c);
  EXPECT_EQ(events.DayEvents(), "jieqi Lichun");
  c.SetDayNumber(NewYear(4661) + 9);  // 19 February: Yushui begins
  EXPECT_EQ(events.DayEvents(), "zhongqi Yushui");
  // Asked for an earlier day, or any of the next twelve, it says nothing,
  // even where another term is in force.
  c.SetDayNumber(NewYear(4661) - 30);
  EXPECT_EQ(events.DayEvents(), "");
  c.SetDayNumber(NewYear(4661) + 9 + 12);
  EXPECT_EQ(events.DayEvents(), "");
  c.SetDayNumber(NewYear(4661) + 9 + 30);  // 20 March: Chunfen begins
  EXPECT_EQ(events.DayEvents(), "zhongqi Chunfen");
  EXPECT_EQ(events.YearEvents(false), "");
}

}  // namespace
}  // namespace vardex
