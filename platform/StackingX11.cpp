// The window manager's states of windows: _NET_ACTIVE_WINDOW on the root window and
// _NET_WM_STATE_FULLSCREEN among that window's states; _NET_WM_STATE_ABOVE among our own.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Stacking.h"

namespace {

template <class TReply>
using TReplyOf = std::unique_ptr<TReply, decltype(&std::free)>;

template <class TReply>
TReplyOf<TReply> Owned(TReply* reply) {
  return TReplyOf<TReply>(reply, &std::free);
}

// The atom of the name; unless created, none where the server has never heard of the name, as
// without a window manager.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool create = false) {
  auto cookie = xcb_intern_atom(connection, create ? 0 : 1, std::strlen(name), name);
  auto reply = Owned(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t Root(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The 32-bit values of a window's property of the given type.
template <class TValue>
std::vector<TValue> Values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                           xcb_atom_t type) {
  auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 64);
  auto reply = Owned(xcb_get_property_reply(connection, cookie, nullptr));
  if (!reply || reply->format != 32 || reply->type != type) return {};
  auto* values = static_cast<const TValue*>(xcb_get_property_value(reply.get()));
  return std::vector<TValue>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// The window's bounds on the desktop.
QRect Bounds(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root) {
  auto geometry =
      Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  auto place = Owned(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
  if (!geometry || !place) return {};
  return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// A shown window's states are the window manager's: it takes a change as a request sent to the
// root window.
void RequestKeptAbove(xcb_connection_t* connection, xcb_window_t id, xcb_atom_t state,
                      xcb_atom_t aboveAtom, bool above) {
  constexpr std::uint32_t remove = 0, add = 1, fromApplication = 1;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = state;
  message.data.data32[0] = above ? add : remove;
  message.data.data32[1] = aboveAtom;
  message.data.data32[3] = fromApplication;
  xcb_send_event(connection, 0, Root(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace

bool FullScreenWindowActive(const QRect& area) {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  xcb_window_t root = Root(connection);
  xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
  xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  xcb_atom_t fullScreen = Atom(connection, "_NET_WM_STATE_FULLSCREEN");
  if (activeWindow == XCB_ATOM_NONE || state == XCB_ATOM_NONE || fullScreen == XCB_ATOM_NONE)
    return false;
  auto active = Values<xcb_window_t>(connection, root, activeWindow, XCB_ATOM_WINDOW);
  if (active.empty() || active.front() == XCB_WINDOW_NONE) return false;
  auto states = Values<xcb_atom_t>(connection, active.front(), state, XCB_ATOM_ATOM);
  if (std::find(states.begin(), states.end(), fullScreen) == states.end()) return false;
  return Bounds(connection, active.front(), root).intersects(area);
}

// The window manager reads the states of a window when it is mapped; Qt keeps the states it finds
// on the window and adds its own at the show. A window manager still busy with the window's last
// hide wipes them as it comes to that hide, after they were set: so a shown window asks for them.
void SetKeptAbove(QWidget& window, bool above) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  auto id = static_cast<xcb_window_t>(window.winId());
  xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  xcb_atom_t aboveAtom = Atom(connection, "_NET_WM_STATE_ABOVE", true);
  if (state == XCB_ATOM_NONE || aboveAtom == XCB_ATOM_NONE) return;
  if (window.isVisible()) {
    RequestKeptAbove(connection, id, state, aboveAtom, above);
    return;
  }
  auto states = Values<xcb_atom_t>(connection, id, state, XCB_ATOM_ATOM);
  std::erase(states, aboveAtom);
  if (above) states.push_back(aboveAtom);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      states.size(), states.data());
}
