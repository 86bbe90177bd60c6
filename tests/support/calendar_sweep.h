// Steps a calendar engine day by day and checks that its dates follow one
// another and convert back, for the engines with days, months and years.
#pragma once

#include <gtest/gtest.h>

#include "cal/calbase.h"
#include "support/day_label.h"

namespace vardex::testing {

// Every day of [first, last]: SetDayNumber succeeds; the date is the day
// after the previous one (next day of the month, or day 1 of the next month
// after the last day of a month, or 1/1 of the next year after the last
// month, which is the one after which DaysInMonth gives 0); SetDate with
// the date (month as MonthInYear numbers it) gives the day number back; the
// weekday advances. Stops after a few failures.
template <typename Cal>
void SweepDays(DayNumber first, DayNumber last) {
  Cal c;
  Cal prev;
  Cal back;
  ASSERT_TRUE(prev.SetDayNumber(first)) << DayLabel(first);
  int failures = 0;
  for (DayNumber n = first; n <= last && failures < 10; ++n) {
    if (!c.SetDayNumber(n)) {
      ADD_FAILURE() << "refused " << DayLabel(n);
      ++failures;
      continue;
    }
    const int32_t m = c.MonthInYear();
    back.SetDate(c.day, m, c.year, 0, 0, c.bc);
    if (back.dayNumber != n) {
      ADD_FAILURE() << "round trip of " << c.ShortText() << " gives " << back.dayNumber << " for "
                    << DayLabel(n);
      ++failures;
    }
    if (c.day < 1 || c.day > c.DaysInMonth(m, c.year, 0, c.bc)) {
      ADD_FAILURE() << "day outside its month: " << c.ShortText() << " at " << DayLabel(n);
      ++failures;
    }
    if (n > first) {
      const int32_t pm = prev.MonthInYear();
      const bool monthEnds = prev.day == prev.DaysInMonth(pm, prev.year, 0, prev.bc);
      const bool yearEnds = monthEnds && prev.DaysInMonth(pm + 1, prev.year, 0, prev.bc) == 0;
      bool follows;
      if (!monthEnds) {
        follows = c.year == prev.year && m == pm && c.day == prev.day + 1;
      } else if (!yearEnds) {
        follows = c.year == prev.year && m == pm + 1 && c.day == 1;
      } else {
        follows = c.year == prev.year + 1 && m == 1 && c.day == 1;
      }
      if (!follows) {
        ADD_FAILURE() << c.ShortText() << " does not follow " << prev.ShortText() << " at " << DayLabel(n);
        ++failures;
      }
      if (c.DayOfWeek() != prev.DayOfWeek() % 7 + 1) {
        ADD_FAILURE() << "weekday at " << DayLabel(n);
        ++failures;
      }
    }
    prev = c;
  }
}

}  // namespace vardex::testing
