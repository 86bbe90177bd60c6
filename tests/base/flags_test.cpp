#include "base/flags.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vardex {

enum class TTestOption : uint8_t { kNone = 0, kA = 1, kB = 2, kC = 4, kHigh = 128 };
template <>
inline constexpr bool kIsFlagSet<TTestOption> = true;

// The operators are constexpr, so a set can be a constant.
static_assert((TTestOption::kA | TTestOption::kC) == TTestOption{5});
static_assert(Has(TTestOption::kA | TTestOption::kB, TTestOption::kB));
static_assert(!Has(TTestOption::kA | TTestOption::kB, TTestOption::kC));

TEST(Flags, CombineTestAndRemove) {
  TTestOption set = TTestOption::kA;
  set |= TTestOption::kHigh;
  EXPECT_TRUE(Has(set, TTestOption::kA));
  EXPECT_TRUE(Has(set, TTestOption::kHigh));
  EXPECT_FALSE(Has(set, TTestOption::kB));
  // Has asks for any of the flags given.
  EXPECT_TRUE(Has(set, TTestOption::kB | TTestOption::kHigh));

  set &= ~TTestOption::kA;
  EXPECT_EQ(set, TTestOption::kHigh);
  EXPECT_FALSE(Has(set, TTestOption::kA));
  EXPECT_FALSE(Has(TTestOption::kNone, ~TTestOption::kNone));
  // The complement stays within the underlying byte.
  EXPECT_EQ(static_cast<int>(~TTestOption::kNone), 255);
}

}  // namespace vardex
