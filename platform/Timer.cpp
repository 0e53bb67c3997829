/*
 * Runs a component's periodic timer on an exchangeable backend, by default Qt's event loop.
 * Setters store a new value and pass through UpdateTimer, which decides afresh whether the backend
 * counts; each tick comes back through Tick to the OnTimer handler. A factory shared by the whole
 * program picks the backend as a timer is constructed.
 */
#include "platform/Timer.h"

#include <QObject>
#include <QTimerEvent>
#include <climits>

#include "base/Exceptions.h"
#include "platform/Guard.h"
#include "platform/Layout.h"

namespace {

class TQtTimerBackend : public QObject, public TTimerBackend {
 public:
  explicit TQtTimerBackend(std::function<void()> tick) : OnTick(std::move(tick)) {}
  ~TQtTimerBackend() override { Stop(); }

  bool Start(std::uint32_t milliseconds) override {
    Stop();
    // Periods of 2^31 ms and more are held at the longest period that Qt takes.
    int period = milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
    TimerId = startTimer(period, Qt::CoarseTimer);
    return TimerId != 0;
  }
  void Stop() override {
    if (TimerId != 0) killTimer(TimerId);
    TimerId = 0;
  }

 protected:
  void timerEvent(QTimerEvent* event) override {
    // An event with an id other than the current countdown's is dropped.
    if (event->timerId() == TimerId) OnTick();
  }

 private:
  std::function<void()> OnTick;
  int TimerId = 0;
};

TTimerBackendFactory& BackendFactory() {
  static TTimerBackendFactory factory;
  return factory;
}

// The factory is looked up at each call, so changing it affects only timers constructed later.
std::unique_ptr<TTimerBackend> MakeBackend(std::function<void()> tick) {
  if (BackendFactory()) return BackendFactory()(std::move(tick));
  return std::make_unique<TQtTimerBackend>(std::move(tick));
}

}  // namespace

void SetTimerBackendFactory(TTimerBackendFactory factory) { BackendFactory() = std::move(factory); }

TTimer::TTimer(TComponent* owner) : TComponent(owner), Backend(MakeBackend([this] { Tick(); })) {}

TTimer::~TTimer() { Backend->Stop(); }

void TTimer::SetInterval(std::uint32_t milliseconds) {
  if (IntervalMs == milliseconds) return;
  IntervalMs = milliseconds;
  UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
  if (IsEnabled == enabled) return;
  IsEnabled = enabled;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  OnTimer = std::move(handler);
  UpdateTimer();
}

// Stopping first clears the old countdown, and IsRunning is already false if Start fails and the
// exception leaves. An interval of 0, for example, stops a running timer and starts nothing.
void TTimer::UpdateTimer() {
  Backend->Stop();
  IsRunning = false;
  if (!IsEnabled || IntervalMs == 0 || !OnTimer) return;
  if (!Backend->Start(IntervalMs)) throw EOutOfResources("Not enough timers available");
  IsRunning = true;
}

void TTimer::Tick() {
  if (OnTimer) RunGuarded([this] { OnTimer(this); });
}

void TTimer::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Interval") return SetInterval(static_cast<std::uint32_t>(value.Integer()));
  if (name == "Enabled") return SetEnabled(value.Boolean());
  TComponent::SetProperty(name, value);
}

void TTimer::SetEvent(const std::string& event, const TEventHandler& handler) {
  if (event == "OnTimer" && std::holds_alternative<TNotifyEvent>(handler))
    return SetOnTimer(std::get<TNotifyEvent>(handler));
  TComponent::SetEvent(event, handler);
}
