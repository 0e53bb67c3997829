#pragma once

#include <cstdint>

#include "core/CycleHost.h"
#include "core/CycleSettings.h"

// (drawn + minimum) seconds as a timer interval: 32-bit arithmetic that wraps,
// so -1 s gives 4,294,966,296 ms and 4,294,968 s gives 704 ms.
std::uint32_t IntervalOf(std::int32_t drawnSeconds, std::int32_t minimumSeconds);

// Places the window at random on the screen, shows it and starts the hide timer.
void ShowStep(TCycleHost& host, const TCycleSettings& settings);
// Hides the window, draws the hidden time and puts the next random message into the label.
void HideStep(TCycleHost& host, const TCycleSettings& settings);

void PauseCycle(TCycleHost& host);
void ResumeCycle(TCycleHost& host);
