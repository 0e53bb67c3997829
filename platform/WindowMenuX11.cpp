// The functions a window allows, in the Motif hints that X11 window managers read for them.
#include <xcb/xcb.h>

#include <QWidget>
#include <cstdint>

#include "platform/ConnectionX11.h"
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
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS", true);
  if (atom == XCB_ATOM_NONE) return;
  TMotifHints hints{mwmHintsFunctions | mwmHintsDecorations, mwmFuncMinimize | mwmFuncClose, 0, 0,
                    0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom, atom, 32, sizeof(hints) / 4, &hints);
  xcb_flush(connection);
}
