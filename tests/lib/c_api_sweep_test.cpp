// The C library's conversions against the engines' own answers, every day
// of the range the program reckons, for each day-month-year reckoning.
#include <gtest/gtest.h>

#include <memory>

#include "cal/registry.h"
#include "support/day_label.h"
#include "vardex.h"

namespace vardex {
namespace {

using testing::DayLabel;

TEST(CApiSweep, EveryDayAsTheEngineHasIt) {
  int checked = 0;
  for (int i = 0; i < vardex_reckoning_count(); ++i) {
    if (!(vardex_reckoning_features(i) & VARDEX_HAS_FIELDS)) continue;
    const TReckoningRow& row = kReckonings[static_cast<std::size_t>(i)];
    ASSERT_STREQ(vardex_reckoning_name(i), row.name);
    const std::unique_ptr<TCalBase> cal = row.make();
    ++checked;
    int64_t days = 0;
    for (int64_t jd = kFirstJulianDay; jd <= kLastJulianDay; ++jd) {
      const DayNumber n = static_cast<DayNumber>(jd + JDOffset);
      struct vardex_fields f {};
      vardex_error e{};
      const int status = vardex_fields(row.name, jd, &f, &e);
      if (!cal->SetDayNumber(n)) {
        ASSERT_EQ(status, VARDEX_E_UNDEFINED) << row.name << " " << DayLabel(n);
        continue;
      }
      ASSERT_EQ(status, VARDEX_OK) << row.name << " " << DayLabel(n) << ": " << e.message;
      ASSERT_EQ(f.day, cal->day) << row.name << " " << DayLabel(n);
      ASSERT_EQ(f.month, cal->MonthInYear()) << row.name << " " << DayLabel(n);
      ASSERT_EQ(f.era_year, cal->year) << row.name << " " << DayLabel(n);
      ASSERT_EQ(f.bc, cal->bc) << row.name << " " << DayLabel(n);
      ASSERT_EQ(f.weekday, WeekdayOf(n)) << row.name << " " << DayLabel(n);
      ASSERT_STREQ(f.month_name, cal->MonthName(f.month, cal->year)) << row.name << " " << DayLabel(n);
      int64_t back = 0;
      ASSERT_EQ(vardex_jd(row.name, f.day, f.month, f.year, &back, &e), VARDEX_OK)
          << row.name << " " << DayLabel(n) << ": " << e.message;
      ASSERT_EQ(back, jd) << row.name << " " << DayLabel(n);
      ASSERT_LE(f.day, f.days_in_month) << row.name << " " << DayLabel(n);
      ++days;
    }
    EXPECT_GT(days, 100000) << row.name;
  }
  EXPECT_EQ(checked, 14);
}

}  // namespace
}  // namespace vardex
