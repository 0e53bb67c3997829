#include <windows.h>

#include <QWidget>
#include <initializer_list>

#include "platform/WindowMenu.h"

void LimitWindowMenu(QWidget& window) {
  HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE);
  if (!menu) return;
  // Taken out once; the menu keeps what is left for the window's life.
  for (UINT command : {SC_MOVE, SC_SIZE, SC_MAXIMIZE}) DeleteMenu(menu, command, MF_BYCOMMAND);
}
