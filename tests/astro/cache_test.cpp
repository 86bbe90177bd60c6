#include "astro/cache.h"

#include <gtest/gtest.h>

namespace vardex {
namespace {

struct Elem {
  int key;
  int value;
};

std::vector<int> Keys(const TCache<Elem>& cache) {
  std::vector<int> keys;
  for (std::size_t i = 0; i < cache.Size(); ++i) keys.push_back(cache.At(i).key);
  return keys;
}

TEST(Cache, KeepsMostRecentlyUsedFirstAndDropsTheLeastRecentlyUsed) {
  TCache<Elem> cache(3);
  EXPECT_EQ(cache.Find(1), nullptr);
  cache.Insert({1, 10});
  cache.Insert({2, 20});
  cache.Insert({3, 30});
  EXPECT_EQ(Keys(cache), (std::vector<int>{3, 2, 1}));

  const Elem* hit = cache.Find(1);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->value, 10);
  EXPECT_EQ(Keys(cache), (std::vector<int>{1, 3, 2}));

  cache.Insert({4, 40});  // full: 2 was used least recently
  EXPECT_EQ(Keys(cache), (std::vector<int>{4, 1, 3}));
  EXPECT_EQ(cache.Find(2), nullptr);
  EXPECT_EQ(cache.Size(), 3u);
}

TEST(Cache, FloatKeysCompareExactly) {
  struct Phase {
    float key;
    double instant;
  };
  TCache<Phase> cache(20);
  cache.Insert({1234.5f, 1.0});
  EXPECT_NE(cache.Find(1234.5f), nullptr);
  EXPECT_EQ(cache.Find(1234.0f), nullptr);
  EXPECT_EQ(cache.Capacity(), 20u);
}

TEST(Cache, ZeroCapacityHoldsNothing) {
  TCache<Elem> cache(0);
  cache.Insert({1, 1});
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.Find(1), nullptr);
}

}  // namespace
}  // namespace vardex
