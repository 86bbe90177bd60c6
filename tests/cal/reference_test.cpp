// Known values worked out by independent calendar libraries.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cal/gregorian.h"
#include "cal/julian.h"
#include "support/day_label.h"
#include "support/reference_days.h"

namespace vardex {
namespace {

using testing::DayLabel;
using testing::ReferenceDays;

template <typename Cal>
void Check(Cal& cal, const nlohmann::json& want, DayNumber n) {
  EXPECT_EQ(cal.year, want[0].get<int>()) << DayLabel(n);
  EXPECT_EQ(cal.month, want[1].get<int>()) << DayLabel(n);
  EXPECT_EQ(cal.day, want[2].get<int>()) << DayLabel(n);
  EXPECT_EQ(cal.bc, want[3].get<int>()) << DayLabel(n);
  Cal back;
  back.SetDate(want[2].get<int>(), want[1].get<int>(), want[0].get<int>(), 1, 0, want[3].get<int>());
  EXPECT_EQ(back.dayNumber, n) << "date to day for " << DayLabel(n);
}

TEST(Reference, GregorianJulianAndWeekday) {
  const auto days = ReferenceDays();
  ASSERT_EQ(days.size(), 400u);
  for (const auto& d : days) {
    const DayNumber n = d["jd"].get<int>() + JDOffset;
    TCalGreg g(n);
    Check(g, d["greg"], n);
    TCalJul j(n, 1);
    Check(j, d["jul"], n);
    EXPECT_EQ(g.DayOfWeek(), d["wd"].get<int>()) << DayLabel(n);
  }
}

}  // namespace
}  // namespace vardex
