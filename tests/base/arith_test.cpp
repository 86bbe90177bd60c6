#include "base/arith.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vardex {
namespace {

// Against the real-number floor, over negatives, zero and positives, for the
// divisors the calendars use.
TEST(Arith, FloorDivisionAgreesWithTheRealFloor) {
  for (int32_t b : {1, 2, 5, 7, 10, 12, 19, 20, 24, 60, 260, 365, 1461, 146097})
    for (int32_t a = -3000; a <= 3000; ++a) {
      const auto q = static_cast<int32_t>(std::floor(static_cast<double>(a) / b));
      ASSERT_EQ(FloorDiv(a, b), q) << a << " / " << b;
      ASSERT_EQ(FloorMod(a, b), a - q * b) << a << " mod " << b;
    }
}

TEST(Arith, ExtremesStayDefined) {
  constexpr int64_t lo = std::numeric_limits<int64_t>::min();
  constexpr int64_t hi = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(FloorMod<int64_t>(lo, 60), 52);  // -2^63 = -153722867280912931 * 60 + 52
  EXPECT_EQ(FloorDiv<int64_t>(lo, 60), -153722867280912931);
  EXPECT_EQ(FloorMod<int64_t>(hi, 60), 7);
  EXPECT_EQ(FloorDiv<int32_t>(std::numeric_limits<int32_t>::min(), 1), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace vardex
