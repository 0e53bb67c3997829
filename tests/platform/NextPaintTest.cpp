/*
 * Checks that a callback tied to a window's next paint runs once, after the drawing, and is
 * dropped if the window dies first.
 */
#include "platform/NextPaint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

class TCountingWidget : public QWidget {
 public:
  int Paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++Paints; }
};

// Processes events until done says so, for at most 20 rounds, so a missing callback fails the test
// instead of hanging it. A done that stays false uses all the rounds, giving an unwanted call time
// to show up.
void Settle(const std::function<bool()>& done) {
  for (int round = 0; round < 20 && !done(); ++round) QApplication::processEvents();
}

TEST(NextPaintTest, CallsBackOnceTheWindowHasDrawnItselfAndOnlyOnce) {
  TCountingWidget window;
  window.resize(120, 30);
  int paintsSeen = -1, calls = 0;
  AfterNextPaint(window, [&] {
    paintsSeen = window.Paints;
    ++calls;
  });
  EXPECT_EQ(calls, 0) << "a hidden window has not drawn itself";
  window.show();
  Settle([&] { return calls > 0; });
  ASSERT_EQ(calls, 1);
  EXPECT_GE(paintsSeen, 1) << "called after the paint, not before it";

  window.repaint();
  Settle([] { return false; });
  EXPECT_EQ(calls, 1) << "the next paint only";
}

TEST(NextPaintTest, NothingIsCalledForAWindowThatIsGoneBeforeItsPaint) {
  bool called = false;
  {
    auto window = std::make_unique<TCountingWidget>();
    window->resize(120, 30);
    AfterNextPaint(*window, [&] { called = true; });
    window->show();
    // The window is destroyed right after this, before Settle runs the event loop.
    window->repaint();
  }
  Settle([] { return false; });
  EXPECT_FALSE(called);
}

}  // namespace
