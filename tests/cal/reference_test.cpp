// Known values worked out by independent calendar libraries.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cal/gregorian.h"
#include "cal/julian.h"
#include "day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

std::vector<nlohmann::json> ReferenceDays() {
  std::vector<nlohmann::json> days;
  std::ifstream in(VARDEX_TEST_DATA "/reference-days.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) days.push_back(nlohmann::json::parse(line));
  }
  return days;
}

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
