/*
 * Answers from the primary screen's geometry as Qt reports it at each call, so nothing here goes
 * stale.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace {

TScreen PrimaryScreen;

QRect PrimaryGeometry() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen the rectangle is empty, and all four values read 0.
  return screen ? screen->geometry() : QRect();
}

}  // namespace

TScreen* Screen = &PrimaryScreen;

int TScreen::Width() const { return PrimaryGeometry().width(); }
int TScreen::Height() const { return PrimaryGeometry().height(); }
int TScreen::Left() const { return PrimaryGeometry().x(); }
int TScreen::Top() const { return PrimaryGeometry().y(); }
