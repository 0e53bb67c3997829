#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
TScreen PrimaryScreen;
}

TScreen* Screen = &PrimaryScreen;

int TScreen::Width() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int TScreen::Height() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}
