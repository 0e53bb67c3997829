#pragma once

#include <cstdint>
#include <functional>
#include <map>

struct wl_registry;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;

// The desktop's windows as the compositor reports them (wlr-foreign-toplevel-management): the
// one thing looked at is whether the active window is full-screen, which some compositors
// (Hyprland) do not keep the top layer under by themselves.
class TWaylandToplevels {
 public:
  void Bind(wl_registry* registry, std::uint32_t name, std::uint32_t version);
  bool FullScreenActive() const;
  // Runs when a window's state has changed.
  std::function<void()> OnChange;

  struct TState {
    bool Activated = false, FullScreen = false;
  };
  std::map<zwlr_foreign_toplevel_handle_v1*, TState> Current, Pending;

 private:
  zwlr_foreign_toplevel_manager_v1* Manager = nullptr;
};
