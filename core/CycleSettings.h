#pragma once

#include <cstdint>

// The four timing settings of the display cycle, in seconds. No range is enforced.
struct TCycleSettings {
  std::int32_t WaitMin = 1;
  std::int32_t WaitSpread = 10;
  std::int32_t ShowMin = 1;
  std::int32_t ShowSpread = 10;
};
