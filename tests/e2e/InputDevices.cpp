// A mouse and a keyboard for the window tests on wlroots compositors, through the virtual-pointer
// and virtual-keyboard protocols. Both stay plugged in while this runs, as a person's do, so the
// seat offers the programs a pointer and a keyboard all along, with one keymap: a typing tool
// that plugs in a keyboard of its own for each word (wtype) races every program to its first
// keys, and XWayland drops a key that comes with a new keymap. Requests come on standard input,
// one a line, each answered "ok" once the compositor has taken it:
//   move X Y                  the pointer to that place of a layout of the width and height
//                             given as arguments
//   press, release            the left button
//   key MODIFIERS NAME        a key by its keysym name (F2, Tab, a), with the modifiers held
//                             (shift,ctrl,alt, or - for none)
//   type TEXT                 the characters of the rest of the line, shifted where they must be
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

zwlr_virtual_pointer_manager_v1* PointerManager = nullptr;
zwp_virtual_keyboard_manager_v1* KeyboardManager = nullptr;
wl_seat* Seat = nullptr;
zwp_virtual_keyboard_v1* Keyboard = nullptr;
xkb_keymap* Keymap = nullptr;
xkb_state* KeyState = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
    PointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
    KeyboardManager = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !Seat)
    Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener RegistryListener = {Global, GlobalRemove};

uint32_t Now() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// The keyboard gets the default layout of xkbcommon.
bool PlugInKeyboard() {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  Keymap = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!Keymap) return false;
  KeyState = xkb_state_new(Keymap);
  char* text = xkb_keymap_get_as_string(Keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  std::size_t size = std::strlen(text) + 1;
  int fd = memfd_create("keymap", MFD_CLOEXEC);
  bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
  if (written) {
    Keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(KeyboardManager, Seat);
    zwp_virtual_keyboard_v1_keymap(Keyboard, XKB_KEYMAP_FORMAT_TEXT_V1, fd,
                                   static_cast<uint32_t>(size));
  }
  if (fd >= 0) close(fd);
  std::free(text);
  return written;
}

// The key code that gives the keysym, and whether at the shifted level; 0 when none does.
xkb_keycode_t KeyFor(xkb_keysym_t sym, bool& shifted) {
  for (xkb_keycode_t code = xkb_keymap_min_keycode(Keymap); code <= xkb_keymap_max_keycode(Keymap);
       ++code) {
    for (xkb_level_index_t level = 0; level < 2; ++level) {
      const xkb_keysym_t* syms = nullptr;
      int count = xkb_keymap_key_get_syms_by_level(Keymap, code, 0, level, &syms);
      if (count > 0 && syms[0] == sym) {
        shifted = level == 1;
        return code;
      }
    }
  }
  return 0;
}

// Key codes are evdev codes, the keymap's less 8; the modifiers go along as the state has them.
void Key(xkb_keycode_t code, bool down) {
  xkb_state_update_key(KeyState, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
  zwp_virtual_keyboard_v1_key(
      Keyboard, Now(), code - 8,
      down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  zwp_virtual_keyboard_v1_modifiers(
      Keyboard, xkb_state_serialize_mods(KeyState, XKB_STATE_MODS_DEPRESSED),
      xkb_state_serialize_mods(KeyState, XKB_STATE_MODS_LATCHED),
      xkb_state_serialize_mods(KeyState, XKB_STATE_MODS_LOCKED),
      xkb_state_serialize_layout(KeyState, XKB_STATE_LAYOUT_EFFECTIVE));
}

xkb_keycode_t Named(const std::string& name) {
  bool shifted = false;
  return KeyFor(xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS), shifted);
}

// A key with modifiers held, as a person presses a combination.
bool Press(const std::vector<xkb_keycode_t>& held, xkb_keycode_t code) {
  if (!code) return false;
  for (xkb_keycode_t modifier : held) Key(modifier, true);
  Key(code, true);
  Key(code, false);
  for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier) Key(*modifier, false);
  return true;
}

bool PressNamed(const std::string& modifiers, const std::string& name) {
  static const std::map<std::string, std::string> keys = {
      {"shift", "Shift_L"}, {"ctrl", "Control_L"}, {"alt", "Alt_L"}};
  std::vector<xkb_keycode_t> held;
  std::istringstream list(modifiers == "-" ? "" : modifiers);
  for (std::string modifier; std::getline(list, modifier, ',');) {
    auto key = keys.find(modifier);
    if (key == keys.end()) return false;
    held.push_back(Named(key->second));
  }
  return Press(held, Named(name));
}

bool Type(const std::string& text) {
  xkb_keycode_t shift = Named("Shift_L");
  for (char character : text) {
    bool shifted = false;
    xkb_keycode_t code =
        KeyFor(xkb_utf32_to_keysym(static_cast<unsigned char>(character)), shifted);
    if (!Press(shifted ? std::vector<xkb_keycode_t>{shift} : std::vector<xkb_keycode_t>{}, code))
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  uint32_t width = std::strtoul(argv[1], nullptr, 10), height = std::strtoul(argv[2], nullptr, 10);
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "no Wayland compositor\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &RegistryListener, nullptr);
  wl_display_roundtrip(display);
  if (!PointerManager || !KeyboardManager || !Seat) {
    std::fprintf(stderr, "the compositor offers no virtual pointer or keyboard\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(PointerManager, Seat);
  if (!PlugInKeyboard()) {
    std::fprintf(stderr, "no keymap for the keyboard\n");
    return 1;
  }
  wl_display_roundtrip(display);
  std::cout << "ready" << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string request;
    words >> request;
    bool done = true;
    if (request == "move") {
      uint32_t x = 0, y = 0;
      words >> x >> y;
      zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (request == "press" || request == "release") {
      zwlr_virtual_pointer_v1_button(
          pointer, Now(), BTN_LEFT,
          request == "press" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (request == "key") {
      std::string modifiers, name;
      words >> modifiers >> name;
      done = PressNamed(modifiers, name);
    } else if (request == "type") {
      done = Type(line.size() > 5 ? line.substr(5) : "");
    } else {
      done = false;
    }
    wl_display_roundtrip(display);
    std::cout << (done ? "ok" : "cannot: " + line) << std::endl;
  }
  wl_display_disconnect(display);
  return 0;
}
