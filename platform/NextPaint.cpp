#include "platform/NextPaint.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <utility>

namespace {

// Waits for the window's next paint event, then removes itself.
class TNextPaint : public QObject {
 public:
  TNextPaint(QWidget& window, std::function<void()> then)
      : QObject(&window), Then(std::move(then)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    watched->removeEventFilter(this);
    // Drawn once the window and its children have handled this paint and it has been sent out.
    QMetaObject::invokeMethod(
        this,
        [this] {
          Then();
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  std::function<void()> Then;
};

}  // namespace

void AfterNextPaint(QWidget& window, std::function<void()> then) {
  new TNextPaint(window, std::move(then));
}
