#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Events.h"

// What a timer runs on: the real one counts on Qt's event loop; tests put in their own.
class TTimerBackend {
 public:
  virtual ~TTimerBackend() = default;
  // Starts a periodic countdown of the given period; false when no timer can be had.
  virtual bool Start(std::uint32_t milliseconds) = 0;
  virtual void Stop() = 0;
};
using TTimerBackendFactory =
    std::function<std::unique_ptr<TTimerBackend>(std::function<void()> tick)>;
// nullptr gives back the real backend.
void SetTimerBackendFactory(TTimerBackendFactory factory);

// A periodic timer. It runs only while Enabled, with a non-zero Interval and an OnTimer handler.
// Writing the value that a property holds does nothing; a new value restarts the countdown.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  std::uint32_t Interval() const { return IntervalMs; }
  bool Enabled() const { return IsEnabled; }
  bool Running() const { return IsRunning; }
  // Each raises EOutOfResources "Not enough timers available", after storing the value,
  // when the timer cannot be started.
  void SetInterval(std::uint32_t milliseconds);
  void SetEnabled(bool enabled);
  void SetOnTimer(TNotifyEvent handler);

  void SetProperty(const std::string& name, const TLayoutValue& value) override;
  void SetEvent(const std::string& event, const TEventHandler& handler) override;

 private:
  void UpdateTimer();
  void Tick();

  std::uint32_t IntervalMs = 1000;
  bool IsEnabled = true;
  bool IsRunning = false;
  TNotifyEvent OnTimer;
  std::unique_ptr<TTimerBackend> Backend;
};
