#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Events.h"
#include "platform/WaylandToplevels.h"

struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct zwlr_layer_shell_v1;

// What the seat reports of the program's surfaces: the pointer's moves and presses and the
// keys, already read through the compositor's keymap.
class TWaylandInput {
 public:
  virtual ~TWaylandInput() = default;
  virtual void PointerAt(wl_surface* surface, double x, double y) = 0;
  virtual void PointerLeft(wl_surface* surface) = 0;
  virtual void Pressed(wl_surface* surface) = 0;
  // The keyboard's surface is null when the program has destroyed it since the compositor sent
  // the event.
  virtual void KeyboardEntered(wl_surface* surface) = 0;
  virtual void KeyboardLeft(wl_surface* surface) = 0;
  virtual void KeyPressed(xkb_keysym_t key, TShiftState shift) = 0;
};

// One connection to the Wayland compositor and the globals that a layer surface needs: the
// compositor, shared memory, the layer shell, the first output and its scale, and the seat with
// its pointer and keyboard. The listeners are tables of plain functions over this state.
struct TWaylandClient {
  // Connects and reads the globals; with bind, binds those it uses too. False when no
  // compositor answers.
  bool Connect(bool bind);
  ~TWaylandClient();

  std::vector<std::string> Globals;
  bool Bind = false;
  wl_display* Display = nullptr;
  wl_registry* Registry = nullptr;
  wl_compositor* Compositor = nullptr;
  wl_shm* Shm = nullptr;
  zwlr_layer_shell_v1* LayerShell = nullptr;
  std::uint32_t LayerShellVersion = 0;
  wl_output* Output = nullptr;
  int OutputScale = 1;
  wl_seat* Seat = nullptr;
  wl_pointer* Pointer = nullptr;
  wl_keyboard* Keyboard = nullptr;
  wl_surface* PointerSurface = nullptr;
  xkb_context* Xkb = nullptr;
  xkb_keymap* Keymap = nullptr;
  xkb_state* KeyState = nullptr;
  TWaylandInput* Input = nullptr;
  TWaylandToplevels Toplevels;
};
