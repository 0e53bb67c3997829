// The window manager's states of windows: _NET_ACTIVE_WINDOW on the root window and
// _NET_WM_STATE_FULLSCREEN among that window's states; _NET_WM_STATE_ABOVE among our own.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ConnectionX11.h"
#include "platform/Stacking.h"

namespace {

xcb_window_t Root(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The 32-bit values of a property of the given type, from the X server's answer.
template <class TValue>
std::vector<TValue> ValuesOf(const xcb_get_property_reply_t* reply, xcb_atom_t type) {
  if (!reply || reply->format != 32 || reply->type != type) return {};
  auto* values = static_cast<const TValue*>(xcb_get_property_value(reply));
  return std::vector<TValue>(values, values + xcb_get_property_value_length(reply) / 4);
}

// The 32-bit values of a window's property of the given type.
template <class TValue>
std::vector<TValue> Values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                           xcb_atom_t type) {
  auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 64);
  return ValuesOf<TValue>(Owned(xcb_get_property_reply(connection, cookie, nullptr)).get(), type);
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

// The X server is asked for the desktop's active window when the question is made, and its
// answer, the active window or none, is taken when it is needed.
class TActiveWindowQuestion {
 public:
  explicit TActiveWindowQuestion(xcb_connection_t* connection) : Connection(connection) {
    xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
    if (activeWindow == XCB_ATOM_NONE) return;
    Cookie = xcb_get_property(connection, 0, Root(connection), activeWindow, XCB_ATOM_WINDOW, 0, 1);
    Pending = true;
    xcb_flush(connection);
  }
  ~TActiveWindowQuestion() {
    if (Pending) xcb_discard_reply(Connection, Cookie.sequence);
  }
  TActiveWindowQuestion(const TActiveWindowQuestion&) = delete;
  TActiveWindowQuestion& operator=(const TActiveWindowQuestion&) = delete;

  xcb_window_t Answer() {
    if (!Pending) return XCB_WINDOW_NONE;
    Pending = false;
    auto reply = Owned(xcb_get_property_reply(Connection, Cookie, nullptr));
    auto active = ValuesOf<xcb_window_t>(reply.get(), XCB_ATOM_WINDOW);
    return active.empty() ? xcb_window_t{XCB_WINDOW_NONE} : active.front();
  }

 private:
  xcb_connection_t* Connection;
  xcb_get_property_cookie_t Cookie{};
  bool Pending = false;
};

// A request about one of our windows that the window manager takes from the root window.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t id, xcb_atom_t type,
                         std::initializer_list<std::uint32_t> data) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = type;
  std::copy(data.begin(), data.end(), message.data.data32);
  xcb_send_event(connection, 0, Root(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// A shown window's states are the window manager's: it takes a change as a request sent to the
// root window.
void RequestKeptAbove(xcb_connection_t* connection, xcb_window_t id, xcb_atom_t state,
                      xcb_atom_t aboveAtom, bool above) {
  constexpr std::uint32_t remove = 0, add = 1, fromApplication = 1;
  SendToWindowManager(connection, id, state, {above ? add : remove, aboveAtom, 0, fromApplication});
}

// Adds the events to those that this program selected on the window.
void SelectMore(xcb_connection_t* connection, xcb_window_t window, std::uint32_t events) {
  auto attributes = Owned(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  if (!attributes) return;
  std::uint32_t mask = attributes->your_event_mask | events;
  xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
}

bool OwnWindow(xcb_window_t window) {
  const auto windows = QGuiApplication::allWindows();
  return std::any_of(windows.begin(), windows.end(), [window](QWindow* own) {
    return own->handle() && static_cast<xcb_window_t>(own->winId()) == window;
  });
}

// The desktop's active window, known from the property changes of the root window
// (_NET_ACTIVE_WINDOW), which Qt has asked for, and the shown windows that follow it and the
// changes of its state (_NET_WM_STATE). The server is asked for the active window only when the
// window manager has said that it changed since it was last asked.
class TActiveWindowWatch : public QAbstractNativeEventFilter {
 public:
  static TActiveWindowWatch& Instance() {
    static TActiveWindowWatch* watch = new TActiveWindowWatch;
    return *watch;
  }

  xcb_window_t Active(xcb_connection_t* connection) {
    Install(connection);
    if (!Known) FollowActiveWindow(connection);
    return *Known;
  }

  // Asks for the active window ahead of a use that comes soon, unless it is known.
  void Ask(xcb_connection_t* connection) {
    Install(connection);
    if (!Known && !Asked) Asked.emplace(connection);
  }

  void Add(QWidget& window, std::function<bool()> changed) {
    xcb_connection_t* connection = Connection();
    if (!connection) return;
    std::erase_if(Watched,
                  [&window](const TWatched& watched) { return watched.Window == &window; });
    Watched.push_back({&window, std::move(changed)});
    Active(connection);
    Changed();
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
    xcb_connection_t* connection = Connection();
    if (!connection) return false;
    bool activeChanged = change->window == Root(connection) && change->atom == ActiveAtom;
    bool stateChanged = Known && change->window == *Known && change->atom == StateAtom;
    if (activeChanged) {
      Known.reset();
      Asked.reset();
    }
    if (Watched.empty()) return false;
    if (activeChanged) FollowActiveWindow(connection);
    if (activeChanged || stateChanged) Changed();
    return false;
  }

 private:
  struct TWatched {
    QPointer<QWidget> Window;
    std::function<bool()> Changed;
  };

  void Install(xcb_connection_t* connection) {
    if (Installed) return;
    qGuiApp->installNativeEventFilter(this);
    ActiveAtom = Atom(connection, "_NET_ACTIVE_WINDOW", true);
    StateAtom = Atom(connection, "_NET_WM_STATE", true);
    Installed = true;
  }

  // The active window's state changes are needed too: a window goes full-screen after it has
  // become active.
  void FollowActiveWindow(xcb_connection_t* connection) {
    if (!Asked) Asked.emplace(connection);
    Known = Asked->Answer();
    Asked.reset();
    if (*Known != XCB_WINDOW_NONE && !OwnWindow(*Known))
      SelectMore(connection, *Known, XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_flush(connection);
  }

  void Changed() {
    // A callback may add a watch of its own: the list is taken before the calls.
    std::vector<TWatched> watched = std::move(Watched);
    Watched.clear();
    for (TWatched& entry : watched)
      if (entry.Window && entry.Window->isVisible() && entry.Changed())
        Watched.push_back(std::move(entry));
  }

  bool Installed = false;
  xcb_atom_t ActiveAtom = XCB_ATOM_NONE;
  xcb_atom_t StateAtom = XCB_ATOM_NONE;
  std::optional<xcb_window_t> Known;
  std::optional<TActiveWindowQuestion> Asked;
  std::vector<TWatched> Watched;
};

xcb_window_t ActiveWindow(xcb_connection_t* connection) {
  return TActiveWindowWatch::Instance().Active(connection);
}

}  // namespace

void PrepareFullScreenCheck() {
  if (xcb_connection_t* connection = Connection()) TActiveWindowWatch::Instance().Ask(connection);
}

bool FullScreenWindowActive(const QRect& area) {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  xcb_atom_t fullScreen = Atom(connection, "_NET_WM_STATE_FULLSCREEN");
  if (state == XCB_ATOM_NONE || fullScreen == XCB_ATOM_NONE) return false;
  xcb_window_t active = ActiveWindow(connection);
  if (active == XCB_WINDOW_NONE) return false;
  auto states = Values<xcb_atom_t>(connection, active, state, XCB_ATOM_ATOM);
  if (std::find(states.begin(), states.end(), fullScreen) == states.end()) return false;
  return Bounds(connection, active, Root(connection)).intersects(area);
}

// The window manager reads the states of a window when it is mapped; Qt keeps the states it finds
// on the window and adds its own at the show. A window manager still busy with the window's last
// hide wipes them as it comes to that hide, after they were set: so a shown window asks for them.
void SetKeptAbove(QWidget& window, bool above) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  bool existed = window.testAttribute(Qt::WA_WState_Created);
  auto id = static_cast<xcb_window_t>(window.winId());
  xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  xcb_atom_t aboveAtom = Atom(connection, "_NET_WM_STATE_ABOVE", true);
  if (state == XCB_ATOM_NONE || aboveAtom == XCB_ATOM_NONE) return;
  if (window.isVisible()) {
    RequestKeptAbove(connection, id, state, aboveAtom, above);
    return;
  }
  // A window made just now has no states yet: the server need not be asked.
  auto states = existed ? Values<xcb_atom_t>(connection, id, state, XCB_ATOM_ATOM)
                        : std::vector<xcb_atom_t>{};
  std::erase(states, aboveAtom);
  if (above) states.push_back(aboveAtom);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      states.size(), states.data());
}

// A restack request as a pager makes it: window managers turn down a client's own restacking of a
// window that they did not give the keyboard.
void PlaceUnderActiveWindow(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  xcb_window_t active = ActiveWindow(connection);
  xcb_atom_t restack = Atom(connection, "_NET_RESTACK_WINDOW");
  if (active == XCB_WINDOW_NONE || restack == XCB_ATOM_NONE || OwnWindow(active)) return;
  constexpr std::uint32_t fromPager = 2;
  SendToWindowManager(connection, static_cast<xcb_window_t>(window.winId()), restack,
                      {fromPager, active, XCB_STACK_MODE_BELOW});
}

void WatchActiveWindow(QWidget& window, std::function<bool()> changed) {
  TActiveWindowWatch::Instance().Add(window, std::move(changed));
}
