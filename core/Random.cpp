#include "core/Random.h"

#include <chrono>
#include <random>

namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;

TClockSource ClockSource = SystemClockValue;

}  // namespace

std::int32_t ClockValueOf(int hour, int minute, int second, int millisecond) {
  return ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
}

std::int32_t SystemClockValue() {
  // The system clock counts UTC without leap seconds, so the remainder is the UTC time of day.
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
  return static_cast<std::int32_t>((milliseconds % MillisecondsPerDay + MillisecondsPerDay) %
                                   MillisecondsPerDay);
}

void SetClockSource(TClockSource source) { ClockSource = source ? source : SystemClockValue; }

std::int32_t RandomBelow(std::int32_t n) {
  // Seeded anew for each draw, so a generator of its own for each: nothing is kept between draws,
  // and its 5 kB of state live on the stack rather than in a page of the program's own.
  std::mt19937 generator(static_cast<std::uint32_t>(ClockSource()));
  if (n == 0) return 0;
  // 31 bits, never negative.
  std::int64_t value = static_cast<std::int64_t>(generator() >> 1);
  std::int64_t bound = n < 0 ? -static_cast<std::int64_t>(n) : n;
  return static_cast<std::int32_t>(value % bound);
}
