/*
 * Drops a pop-up window to just under the active window once that one is full-screen on the same
 * monitor, then ends the watch by returning false.
 */
#include "platform/Stacking.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

QRect MonitorOf(const QWidget& window) {
  QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

void StayUnderFullScreen(QWidget& window) {
  WatchActiveWindow(window, [&window] {
    if (!FullScreenWindowActive(MonitorOf(window))) return true;
    SetKeptAbove(window, false);
    PlaceUnderActiveWindow(window);
    return false;
  });
}
