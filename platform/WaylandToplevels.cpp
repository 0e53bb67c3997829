/*
 * Follows the desktop's windows through the foreign-toplevel protocol, to tell whether the active
 * one is full-screen. Bind listens to the manager, and Toplevel then listens to each window it
 * announces. State collects a window's flags in Pending, Done moves them to Current and runs
 * OnChange. The listeners hold the object's address, so it must not move or go while events are
 * dispatched.
 */
#include "platform/WaylandToplevels.h"

#include <wayland-client.h>

#include <algorithm>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace {

TWaylandToplevels& Toplevels(void* data) { return *static_cast<TWaylandToplevels*>(data); }

void Title(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void Output(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void State(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
  // The event lists all states that hold now, so the flags start from false: a window that leaves
  // full-screen is reported by the value's absence.
  TWaylandToplevels::TState state;
  for (auto* value = static_cast<uint32_t*>(states->data);
       reinterpret_cast<char*>(value) < static_cast<char*>(states->data) + states->size; ++value) {
    state.Activated |= *value == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    state.FullScreen |= *value == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_FULLSCREEN;
  }
  Toplevels(data).Pending[handle] = state;
}
// A window's changes come as one, ended by done.
void Done(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
  TWaylandToplevels& toplevels = Toplevels(data);
  // Pending is kept, so a done that follows a mere title change copies the same flags again.
  toplevels.Current[handle] = toplevels.Pending[handle];
  if (toplevels.OnChange) toplevels.OnChange();
}
void Closed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
  TWaylandToplevels& toplevels = Toplevels(data);
  // Erased before OnChange runs, so that FullScreenActive no longer counts the closed window.
  toplevels.Current.erase(handle);
  toplevels.Pending.erase(handle);
  zwlr_foreign_toplevel_handle_v1_destroy(handle);
  if (toplevels.OnChange) toplevels.OnChange();
}
void Parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}
const zwlr_foreign_toplevel_handle_v1_listener HandleListener = {Title, Title, Output, Output,
                                                                 State, Done,  Closed, Parent};

void Toplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
              zwlr_foreign_toplevel_handle_v1* handle) {
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &HandleListener, data);
}
void Finished(void*, zwlr_foreign_toplevel_manager_v1*) {}
const zwlr_foreign_toplevel_manager_v1_listener ManagerListener = {Toplevel, Finished};

}  // namespace

void TWaylandToplevels::Bind(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  // Version 3 brought the parent event, the last one that HandleListener has an entry for.
  Manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
      registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u)));
  zwlr_foreign_toplevel_manager_v1_add_listener(Manager, &ManagerListener, this);
}

bool TWaylandToplevels::FullScreenActive() const {
  return std::any_of(Current.begin(), Current.end(), [](const auto& toplevel) {
    return toplevel.second.Activated && toplevel.second.FullScreen;
  });
}
