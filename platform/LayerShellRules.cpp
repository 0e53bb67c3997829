/*
 * Pure decisions over their arguments: nothing is remembered here, so the caller keeps the
 * TLayerState and passes it in each time. The globals and the forcing value pick the window
 * system; the state then yields keyboard and layer, the bounds the place.
 */
#include "platform/LayerShellRules.h"

#include <algorithm>

namespace {

// A prefix match: org_kde_kwin_blur also finds org_kde_kwin_blur_manager. An empty list offers
// nothing.
bool Offers(const std::vector<std::string>& globals, const std::string& prefix) {
  return std::any_of(globals.begin(), globals.end(),
                     [&](const std::string& global) { return global.starts_with(prefix); });
}

}  // namespace

TWindowSystemChoice ChooseWindowSystem(const std::vector<std::string>& globals, const char* forced,
                                       bool userPlatform) {
  std::string force = forced ? forced : "";
  bool layerShell = Offers(globals, "zwlr_layer_shell_v1");
  if (force == ForceXWayland) return {};
  if (force == ForceLayerShell) {
    if (layerShell) return {TTickerWindowSystem::LayerShell, {}};
    return {TTickerWindowSystem::XWayland,
            std::string(ForceWindowSystemVariable) + "=" + ForceLayerShell +
                ": this compositor offers no layer surfaces (wlr-layer-shell)"};
  }
  if (!force.empty())
    return {TTickerWindowSystem::XWayland, std::string(ForceWindowSystemVariable) + "=" + force +
                                               ": the value must be " + ForceLayerShell + " or " +
                                               ForceXWayland};
  // wlroots offers some of KDE's protocols too (org_kde_kwin_idle); these only kwin does.
  bool kwin = Offers(globals, "org_kde_plasma_shell") || Offers(globals, "org_kde_kwin_blur");
  if (layerShell && !kwin && !userPlatform) return {TTickerWindowSystem::LayerShell, {}};
  return {};
}

// Must stay in step with ChooseWindowSystem: where this is false, the caller passes an empty list
// of globals, so the choice there must not depend on them.
bool ChoiceAsksTheCompositor(const char* forced, bool userPlatform) {
  std::string force = forced ? forced : "";
  return force == ForceLayerShell || (force.empty() && !userPlatform);
}

TLayerPlace LayerPlaceOf(int left, int top, int width, int height, int outputLeft, int outputTop) {
  // A window at left 1930, top 40 on an output at 1920, 0 gets margins left 10, top 40.
  return {AnchorTop | AnchorLeft, top - outputTop, left - outputLeft, std::max(width, 1),
          std::max(height, 1)};
}

std::uint32_t KeyboardInteractivityOf(TLayerState state) {
  return state == TLayerState::Clicked ? KeyboardOnDemand : KeyboardNone;
}

TLayerState AfterPointerLeaves(TLayerState state) {
  return state == TLayerState::Clicked ? TLayerState::Shown : state;
}

std::uint32_t LayerOf(TLayerState state, bool fullScreenActive) {
  // The condition groups as (dialog open or full-screen), so either one alone lowers the surface.
  return state == TLayerState::DialogOpen || fullScreenActive ? LayerBottom : LayerTop;
}
