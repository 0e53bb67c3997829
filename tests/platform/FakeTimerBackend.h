#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Timer.h"

// Timer backends that count nothing on their own: a test starts and fires them by hand.
class TFakeTimers {
 public:
  struct TBackend : TTimerBackend {
    std::function<void()> Tick;
    std::optional<std::uint32_t> Period;  // set while started
    int Starts = 0;
    bool Refuse = false;
    bool Start(std::uint32_t milliseconds) override {
      if (Refuse) return false;
      Period = milliseconds;
      ++Starts;
      return true;
    }
    void Stop() override { Period.reset(); }
  };

  TFakeTimers() {
    SetTimerBackendFactory([this](std::function<void()> tick) {
      auto backend = std::make_unique<TBackend>();
      backend->Tick = std::move(tick);
      Backends.push_back(backend.get());
      return backend;
    });
  }
  ~TFakeTimers() { SetTimerBackendFactory(nullptr); }

  std::vector<TBackend*> Backends;  // in order of creation
};
