/*
 * Connects to the Wayland compositor, binds the globals the client uses and turns pointer and
 * keyboard events into calls on the client's Input. Connect registers the registry listener;
 * Global then binds objects and hooks up their listeners, and the seat's capabilities bring in the
 * pointer and keyboard. Every listener that uses its data pointer gets the client itself through
 * it, so the client must stay at one address while connected. Input may be null: events then
 * update the client's own state without being passed on.
 */
#include "platform/WaylandClient.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "platform/LayerShellProtocol.h"

namespace {

TWaylandClient& Client(void* data) { return *static_cast<TWaylandClient*>(data); }

// Binds at the lower of the two versions, because asking for more than the compositor offers is a
// protocol error. Offered 7 and wanted 4 gives 4; offered 3 gives 3. T must be the type that the
// interface describes, as the cast is not checked.
template <class T>
T* BindGlobal(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
              std::uint32_t offered, std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// --- output: its scale, for sharp text on a high-DPI monitor

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}
void OutputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OutputDone(void*, wl_output*) {}
void OutputScale(void* data, wl_output*, int32_t factor) {
  // Held at 1 or more, so that the scale can be used as a factor or divisor.
  Client(data).OutputScale = std::max(factor, 1);
}
void OutputText(void*, wl_output*, const char*) {}
// Handlers are matched by position. The output is bound at version 2 at most, so the two text
// events, which came with version 4, do not arrive.
const wl_output_listener OutputListener = {OutputGeometry, OutputMode, OutputDone,
                                           OutputScale,    OutputText, OutputText};

// --- pointer

// Moves and presses come without their surface: it is the one the pointer entered last.
void PointerEnter(void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t x,
                  wl_fixed_t y) {
  TWaylandClient& client = Client(data);
  client.PointerSurface = surface;
  if (surface && client.Input)
    client.Input->PointerAt(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}
// The surface is null if this program destroyed it before the event was read. PointerSurface is
// cleared in either case, so later moves and presses reach no surface.
void PointerLeave(void* data, wl_pointer*, uint32_t, wl_surface* surface) {
  TWaylandClient& client = Client(data);
  client.PointerSurface = nullptr;
  if (surface && client.Input) client.Input->PointerLeft(surface);
}
void PointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  TWaylandClient& client = Client(data);
  if (client.PointerSurface && client.Input)
    client.Input->PointerAt(client.PointerSurface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}
// Any button counts as a press; releases are ignored.
void PointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t state) {
  TWaylandClient& client = Client(data);
  if (state == WL_POINTER_BUTTON_STATE_PRESSED && client.PointerSurface && client.Input)
    client.Input->Pressed(client.PointerSurface);
}
void PointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void PointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
const wl_pointer_listener PointerListener = {
    PointerEnter, PointerLeave,      PointerMotion,   PointerButton,       PointerAxis,
    PointerFrame, PointerAxisSource, PointerAxisStop, PointerAxisDiscrete, PointerAxisDiscrete};

// --- keyboard, through the compositor's keymap

void KeyboardKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  TWaylandClient& client = Client(data);
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    close(fd);
    return;
  }
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (text == MAP_FAILED) return;
  xkb_keymap* keymap =
      xkb_keymap_new_from_string(client.Xkb, static_cast<const char*>(text),
                                 XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (!keymap) return;
  xkb_state_unref(client.KeyState);
  xkb_keymap_unref(client.Keymap);
  client.Keymap = keymap;
  client.KeyState = xkb_state_new(keymap);
}
void KeyboardEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
  if (Client(data).Input) Client(data).Input->KeyboardEntered(surface);
}
void KeyboardLeave(void* data, wl_keyboard*, uint32_t, wl_surface* surface) {
  if (Client(data).Input) Client(data).Input->KeyboardLeft(surface);
}
TShiftState ShiftOf(xkb_state* state) {
  auto active = [state](const char* name) {
    // The call gives 1 for active, 0 for inactive and -1 for a modifier the keymap lacks, so only
    // a positive answer counts.
    return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  return (active(XKB_MOD_NAME_SHIFT) ? ssShift : 0) | (active(XKB_MOD_NAME_ALT) ? ssAlt : 0) |
         (active(XKB_MOD_NAME_CTRL) ? ssCtrl : 0);
}
void KeyboardKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
  TWaylandClient& client = Client(data);
  if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !client.KeyState || !client.Input) return;
  // Evdev codes are the keymap's key codes less 8.
  xkb_keysym_t sym = xkb_state_key_get_one_sym(client.KeyState, key + 8);
  client.Input->KeyPressed(sym, ShiftOf(client.KeyState));
}
// The compositor does the modifier tracking; key events do not change KeyState here. The group
// goes in as the locked layout, with the depressed and latched layouts left at 0.
void KeyboardModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                       uint32_t locked, uint32_t group) {
  if (xkb_state* state = Client(data).KeyState)
    xkb_state_update_mask(state, depressed, latched, locked, 0, 0, group);
}
void KeyboardRepeat(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener KeyboardListener = {KeyboardKeymap, KeyboardEnter,     KeyboardLeave,
                                               KeyboardKey,    KeyboardModifiers, KeyboardRepeat};

// --- seat

// Devices come and go (a virtual keyboard lives as long as its program): each capability that
// the seat gains gets its object, each it loses gives it up.
void SeatCapabilities(void* data, wl_seat* seat, uint32_t capabilities) {
  TWaylandClient& client = Client(data);
  bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  if (pointer && !client.Pointer) {
    client.Pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(client.Pointer, &PointerListener, &client);
  } else if (!pointer && client.Pointer) {
    wl_pointer_release(client.Pointer);
    client.Pointer = nullptr;
    // Without a pointer no leave event can be counted on to clear this.
    client.PointerSurface = nullptr;
  }
  if (keyboard && !client.Keyboard) {
    client.Keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(client.Keyboard, &KeyboardListener, &client);
  } else if (!keyboard && client.Keyboard) {
    wl_keyboard_release(client.Keyboard);
    client.Keyboard = nullptr;
  }
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener SeatListener = {SeatCapabilities, SeatName};

// --- registry

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
  TWaylandClient& client = Client(data);
  // Names are recorded even when nothing is to be bound, so Connect(false) only lists what the
  // compositor offers.
  client.Globals.push_back(interface);
  if (!client.Bind) return;
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    client.Compositor =
        BindGlobal<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    client.Shm = BindGlobal<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
    // The same minimum that BindGlobal takes below, kept so that the version in use can be asked
    // for later.
    client.LayerShellVersion = std::min(version, 4u);
    client.LayerShell =
        BindGlobal<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 4);
  } else if (std::strcmp(interface, wl_output_interface.name) == 0 && !client.Output) {
    client.Output = BindGlobal<wl_output>(registry, name, &wl_output_interface, version, 2);
    wl_output_add_listener(client.Output, &OutputListener, &client);
  } else if (std::strcmp(interface, "zwlr_foreign_toplevel_manager_v1") == 0) {
    client.Toplevels.Bind(registry, name, version);
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !client.Seat) {
    client.Seat = BindGlobal<wl_seat>(registry, name, &wl_seat_interface, version, 5);
    wl_seat_add_listener(client.Seat, &SeatListener, &client);
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener RegistryListener = {Global, GlobalRemove};

}  // namespace

// Returns false when there is no display or a round trip fails. Without bind a single round trip
// is enough, as no bound object has anything to tell. What was created before a failure stays in
// the fields for the destructor.
bool TWaylandClient::Connect(bool bind) {
  Bind = bind;
  Display = wl_display_connect(nullptr);
  if (!Display) return false;
  Xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  Registry = wl_display_get_registry(Display);
  wl_registry_add_listener(Registry, &RegistryListener, this);
  // The globals come with the first round trip, what they tell of themselves with the second.
  return wl_display_roundtrip(Display) >= 0 && (!bind || wl_display_roundtrip(Display) >= 0);
}

// The xkb calls accept null, so a client that never connected or never got a keymap can be
// destroyed too; disconnecting needs the test.
TWaylandClient::~TWaylandClient() {
  xkb_state_unref(KeyState);
  xkb_keymap_unref(Keymap);
  xkb_context_unref(Xkb);
  if (Display) wl_display_disconnect(Display);
}
