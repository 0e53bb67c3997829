#pragma once

#include <cstdint>

// Milliseconds since midnight UTC, from 0 to 86,399,999; the date plays no part.
std::int32_t ClockValueOf(int hour, int minute, int second, int millisecond);

// The clock behind RandomBelow. Tests hold it at a value with SetClockSource;
// nullptr gives the system clock back.
using TClockSource = std::int32_t (*)();
std::int32_t SystemClockValue();
void SetClockSource(TClockSource source);

// Reseeds the draw generator from the clock, then draws from 0 to |n| - 1; 0 for n = 0.
std::int32_t RandomBelow(std::int32_t n);
