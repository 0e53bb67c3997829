// The functions a window allows, in the Motif hints that X11 window managers read for them.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/WindowMenu.h"

namespace {

constexpr std::uint32_t mwmHintsFunctions = 1 << 0, mwmHintsDecorations = 1 << 1;
constexpr std::uint32_t mwmFuncMinimize = 1 << 3, mwmFuncClose = 1 << 5;

struct TMotifHints {
  std::uint32_t Flags, Functions, Decorations;
  std::int32_t InputMode;
  std::uint32_t Status;
};

}  // namespace

// Qt writes the hints of a borderless window with no decorations and every function, when it
// makes the native window; these replace them: no decorations, only minimize and close.
void LimitWindowMenu(QWidget& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const char name[] = "_MOTIF_WM_HINTS";
  auto* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  if (!reply) return;
  xcb_atom_t atom = reply->atom;
  std::free(reply);
  TMotifHints hints{mwmHintsFunctions | mwmHintsDecorations, mwmFuncMinimize | mwmFuncClose, 0, 0,
                    0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom, atom, 32, sizeof(hints) / 4, &hints);
  xcb_flush(connection);
}
