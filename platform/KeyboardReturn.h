#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Remembers the active window and the control in it that has the keyboard, and gives the
// keyboard back to them when it goes. A box or chooser opened over a window so returns the
// keyboard where it was on every desktop; Windows would otherwise activate whichever of the
// program's windows it likes, and take the control's focus with it.
class TKeyboardReturn {
 public:
  TKeyboardReturn() : Window(QApplication::activeWindow()), Focus(QApplication::focusWidget()) {}
  ~TKeyboardReturn() {
    if (!Window || !Window->isVisible()) return;
    Window->activateWindow();
    if (Focus && Focus->window() == Window) Focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  TKeyboardReturn(const TKeyboardReturn&) = delete;
  TKeyboardReturn& operator=(const TKeyboardReturn&) = delete;

  // The window that was active: the one a box or chooser opened now stands over.
  QWidget* ActiveWindow() const { return Window; }

 private:
  QPointer<QWidget> Window;
  QPointer<QWidget> Focus;
};
