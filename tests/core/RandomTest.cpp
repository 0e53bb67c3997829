/*
 * Checks the bounds and repeatability of RandomBelow and the arithmetic of the clock values behind
 * it. The RandomTest fixture installs HeldClockValue as the clock source, so a test chooses the
 * clock by setting HeldClock before it draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/Random.h"

namespace {

std::int32_t HeldClock = 0;
std::int32_t HeldClockValue() { return HeldClock; }

class RandomTest : public testing::Test {
 protected:
  void SetUp() override { SetClockSource(HeldClockValue); }
  void TearDown() override { SetClockSource(nullptr); }
};

TEST_F(RandomTest, ZeroOneAndMinusOneGiveZero) {
  for (HeldClock = 0; HeldClock < 2000; HeldClock += 7) {
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(1), 0);
    EXPECT_EQ(RandomBelow(-1), 0);
  }
}

// The absolute value of INT_MIN is 2147483648, which does not fit in 32 bits, so Limit is wider
// than Bound.
TEST_F(RandomTest, ResultsStayBelowTheAbsoluteBound) {
  struct {
    std::int32_t Bound;
    std::int64_t Limit;
  } cases[] = {{10, 10}, {-5, 5}, {3, 3}, {INT_MAX, INT_MAX}, {INT_MIN, 2147483648LL}};
  for (auto [bound, limit] : cases) {
    std::set<std::int32_t> seen;
    for (HeldClock = 0; HeldClock < 5000; ++HeldClock) {
      std::int32_t value = RandomBelow(bound);
      ASSERT_GE(value, 0) << bound;
      ASSERT_LT(value, limit) << bound;
      seen.insert(value);
    }
    // Small bounds reach every value; large ones spread over nearly all 5000 clock values.
    std::size_t expected = limit <= 10 ? static_cast<std::size_t>(limit) : 4900u;
    EXPECT_GE(seen.size(), expected) << bound;
  }
}

TEST_F(RandomTest, HeldClockRepeatsAndSharesOneGeneratorValue) {
  for (std::int32_t clock : {0, 1, 123456, 86399999}) {
    HeldClock = clock;
    std::int32_t wide = RandomBelow(100);
    EXPECT_EQ(RandomBelow(100), wide);
    // Holds because both draws are remainders of one generator value and 10 divides 100: a value
    // ending in 67 gives 67 and 7.
    EXPECT_EQ(wide % 10, RandomBelow(10));
    // The negative extreme returns the generator's value itself.
    EXPECT_EQ(RandomBelow(INT_MIN) % 100, wide);
  }
}

TEST_F(RandomTest, DifferentClockValuesGiveDifferentDraws) {
  std::set<std::int32_t> seen;
  for (HeldClock = 40000; HeldClock < 40100; ++HeldClock) seen.insert(RandomBelow(INT_MAX));
  EXPECT_GT(seen.size(), 95u);
}

TEST(ClockValueTest, CountsMillisecondsSinceMidnight) {
  EXPECT_EQ(ClockValueOf(0, 0, 0, 0), 0);
  EXPECT_EQ(ClockValueOf(23, 59, 59, 999), 86399999);
  // 1 * 3600000 + 2 * 60000 + 3 * 1000 + 4 = 3723004.
  EXPECT_EQ(ClockValueOf(1, 2, 3, 4), 3723004);
}

TEST(ClockValueTest, SystemClockLiesWithinOneDay) {
  std::int32_t value = SystemClockValue();
  EXPECT_GE(value, 0);
  EXPECT_LT(value, 86400000);
}

}  // namespace
