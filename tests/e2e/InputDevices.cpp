// A mouse and a keyboard for the window tests on wlroots compositors, through the virtual-pointer
// and virtual-keyboard protocols. Both stay plugged in while this runs, as a person's do, so the
// seat offers the programs a pointer and a keyboard all along (a typing tool that plugs in a
// keyboard of its own for each word would race every program to its first keys). The mouse
// moves and presses as told on standard input, one request a line ("move X Y", "press",
// "release"), answering "ok" once the compositor has taken it. Places are pixels of a layout of
// the width and height given as arguments.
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
#include <string>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

zwlr_virtual_pointer_manager_v1* PointerManager = nullptr;
zwp_virtual_keyboard_manager_v1* KeyboardManager = nullptr;
wl_seat* Seat = nullptr;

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

// The keyboard gets the default layout of xkbcommon; it presses no key itself.
bool PlugInKeyboard() {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return false;
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  std::size_t size = std::strlen(text) + 1;
  int fd = memfd_create("keymap", MFD_CLOEXEC);
  bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
  if (written) {
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(KeyboardManager, Seat);
    zwp_virtual_keyboard_v1_keymap(keyboard, XKB_KEYMAP_FORMAT_TEXT_V1, fd,
                                   static_cast<uint32_t>(size));
  }
  if (fd >= 0) close(fd);
  std::free(text);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  return written;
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
  std::string request;
  while (std::cin >> request) {
    if (request == "move") {
      uint32_t x, y;
      std::cin >> x >> y;
      zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
    } else if (request == "press" || request == "release") {
      zwlr_virtual_pointer_v1_button(
          pointer, Now(), BTN_LEFT,
          request == "press" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    } else {
      std::cout << "unknown request " << request << std::endl;
      continue;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
    std::cout << "ok" << std::endl;
  }
  wl_display_disconnect(display);
  return 0;
}
