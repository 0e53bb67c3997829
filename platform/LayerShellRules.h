#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The decisions of the ticker's layer surface that need no connection: which window system the
// ticker gets from the compositor's globals, where a place goes on the layer, and when the
// surface may take the keyboard.

enum class TTickerWindowSystem { XWayland, LayerShell };

struct TWindowSystemChoice {
  TTickerWindowSystem System = TTickerWindowSystem::XWayland;
  // Not empty when the forcing variable holds a value that names no window system.
  std::string Error;
};

// The variable that forces either way, and its two values.
inline constexpr const char* ForceWindowSystemVariable = "TARVONI_WINDOW_SYSTEM";
inline constexpr const char* ForceLayerShell = "layer-shell";
inline constexpr const char* ForceXWayland = "xwayland";

// forced: the forcing variable's value, null or empty when unset. userPlatform: the user has
// chosen Qt's platform (QT_QPA_PLATFORM), which keeps Qt's windows where the user put them; the
// ticker then leaves XWayland only when forced. kwin offers layer surfaces, but its XWayland
// already places the ticker: it stays there.
TWindowSystemChoice ChooseWindowSystem(const std::vector<std::string>& globals, const char* forced,
                                       bool userPlatform);
// Whether the compositor's globals can change that choice: not when the variable forces XWayland
// or names no window system, nor when the user has chosen Qt's platform and nothing is forced.
bool ChoiceAsksTheCompositor(const char* forced, bool userPlatform);

// The layer shell's anchor bits (top 1, bottom 2, left 4, right 8).
inline constexpr std::uint32_t AnchorTop = 1, AnchorLeft = 4;

struct TLayerPlace {
  std::uint32_t Anchor;
  int MarginTop, MarginLeft;
  int Width, Height;
};

// A window's bounds on the desktop, onto the output that stands at outputLeft, outputTop:
// anchored to its top-left corner, the place as margins; the layer takes no empty surface.
TLayerPlace LayerPlaceOf(int left, int top, int width, int height, int outputLeft, int outputTop);

enum class TLayerState { Shown, Clicked, DialogOpen };
// The layer shell's keyboard interactivity (none 0, exclusive 1, on_demand 2) for each state:
// a show never takes the keyboard; a click asks for it on demand; while a dialog is open the
// dialog has it.
inline constexpr std::uint32_t KeyboardNone = 0, KeyboardOnDemand = 2;
std::uint32_t KeyboardInteractivityOf(TLayerState state);
// The pointer has left the surface: a clicked ticker gives the keyboard up, since a compositor
// may keep it with a layer surface that asks for it even when the user clicks another window
// (sway 1.7); while a dialog is open nothing changes.
TLayerState AfterPointerLeaves(TLayerState state);
// The layer (bottom 1, top 2) for each state: above the other windows, but under them while a
// dialog is open, as a form is under its dialog, so that it never covers the dialog, and while
// the active window is full-screen, which the user is looking at.
inline constexpr std::uint32_t LayerBottom = 1, LayerTop = 2;
std::uint32_t LayerOf(TLayerState state, bool fullScreenActive);
