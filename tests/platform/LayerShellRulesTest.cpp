/*
 * Pins down the rules that decide between a layer-shell surface and XWayland, and those that place
 * and stack the surface once the layer shell is in use. The rules are plain functions of their
 * arguments, so each test runs a table of inputs and needs no compositor. A compositor is
 * represented by the list of global names it offers. The choice and the question whether to ask
 * the compositor at all are separate functions that must agree, and one test derives the second
 * from the first to prove it.
 */
#include "platform/LayerShellRules.h"

#include <gtest/gtest.h>

namespace {

// Two of these names begin with org_kde_kwin, yet the expected choice for this list is the layer
// shell. A rule that took that prefix as the sign of Kwin would fail the first case below.
const std::vector<std::string> Sway = {"wl_compositor",
                                       "wl_shm",
                                       "zwlr_layer_shell_v1",
                                       "org_kde_kwin_idle",
                                       "org_kde_kwin_server_decoration_manager",
                                       "wl_seat"};
// This list offers the layer shell too, so its presence alone does not decide: unforced, the
// choice is still XWayland.
const std::vector<std::string> Kwin = {"wl_compositor", "zwlr_layer_shell_v1",
                                       "org_kde_plasma_shell", "org_kde_kwin_blur_manager"};
const std::vector<std::string> Mutter = {"wl_compositor", "wl_shm", "gtk_shell1", "wl_seat"};

// Forced is the value of the forcing variable, with null for unset. Error tells whether a message
// is expected with the choice; in the table each case with an error also falls back to XWayland,
// so a caller still gets a usable system.
struct TChoiceCase {
  const char* Name;
  const std::vector<std::string>* Globals;
  const char* Forced;
  bool UserPlatform;
  TTickerWindowSystem Expected;
  bool Error;
};

TEST(LayerShellRules, ChoosesTheWindowSystemFromTheGlobalsAndTheForcingVariable) {
  const std::vector<std::string> none;
  const TChoiceCase cases[] = {
      {"wlroots desktop", &Sway, nullptr, false, TTickerWindowSystem::LayerShell, false},
      {"empty variable as unset", &Sway, "", false, TTickerWindowSystem::LayerShell, false},
      {"GNOME has no layer shell", &Mutter, nullptr, false, TTickerWindowSystem::XWayland, false},
      {"kwin stays on XWayland", &Kwin, nullptr, false, TTickerWindowSystem::XWayland, false},
      {"kwin forced", &Kwin, "layer-shell", false, TTickerWindowSystem::LayerShell, false},
      {"forced to XWayland", &Sway, "xwayland", false, TTickerWindowSystem::XWayland, false},
      {"user's Qt platform", &Sway, nullptr, true, TTickerWindowSystem::XWayland, false},
      {"user's Qt platform, forced", &Sway, "layer-shell", true, TTickerWindowSystem::LayerShell,
       false},
      {"forced where there is none", &Mutter, "layer-shell", false, TTickerWindowSystem::XWayland,
       true},
      {"forced with no compositor", &none, "layer-shell", false, TTickerWindowSystem::XWayland,
       true},
      {"unknown value", &Sway, "wayland", false, TTickerWindowSystem::XWayland, true},
  };
  for (const TChoiceCase& test : cases) {
    SCOPED_TRACE(test.Name);
    // Forcing outranks the user's platform: with Sway, the user's platform alone gives XWayland,
    // but with "layer-shell" as well it gives the layer shell. It cannot supply a missing global,
    // so the same value with Mutter gives XWayland and an error.
    TWindowSystemChoice choice = ChooseWindowSystem(*test.Globals, test.Forced, test.UserPlatform);
    EXPECT_EQ(choice.System, test.Expected);
    EXPECT_EQ(!choice.Error.empty(), test.Error) << choice.Error;
    if (test.Error) {
      // The message has to name the variable, so that the user can tell which setting was refused.
      EXPECT_NE(choice.Error.find(ForceWindowSystemVariable), std::string::npos);
    }
  }
}

// The compositor is asked only where its answer can change the choice: elsewhere the choice is
// the same whatever it offers, and the program needs no connection to it.
TEST(LayerShellRules, TheCompositorIsAskedExactlyWhereItsGlobalsChangeTheChoice) {
  const std::vector<std::string> none;
  const std::vector<std::string>* offers[] = {&Sway, &Kwin, &Mutter, &none};
  struct {
    const char* Forced;
    bool UserPlatform, Asks;
  } const cases[] = {
      {nullptr, false, true},      {"", false, true},         {"layer-shell", false, true},
      {"layer-shell", true, true}, {nullptr, true, false},    {"xwayland", false, false},
      {"xwayland", true, false},   {"wayland", false, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.Forced ? test.Forced : "unset") +
                 (test.UserPlatform ? ", user's Qt platform" : ""));
    EXPECT_EQ(ChoiceAsksTheCompositor(test.Forced, test.UserPlatform), test.Asks);
    // The choice made with no globals is the baseline, being what the program would get without
    // asking.
    TWindowSystemChoice unasked = ChooseWindowSystem(none, test.Forced, test.UserPlatform);
    bool differs = false;
    for (const std::vector<std::string>* globals : offers) {
      TWindowSystemChoice choice = ChooseWindowSystem(*globals, test.Forced, test.UserPlatform);
      // A changed error text counts as a change too. For "layer-shell" the empty list gives an
      // error and Sway gives none, so asking matters. For "wayland" every list must give the same
      // error, so it does not.
      differs |= choice.System != unasked.System || choice.Error != unasked.Error;
    }
    EXPECT_EQ(differs, test.Asks);
  }
}

TEST(LayerShellRules, APlaceBecomesMarginsFromTheOutputsTopLeftCorner) {
  struct {
    int Left, Top, Width, Height, OutputLeft, OutputTop;
    int MarginLeft, MarginTop, SurfaceWidth, SurfaceHeight;
  } const cases[] = {
      {192, 500, 391, 19, 0, 0, 192, 500, 391, 19},        // the start-up show
      {0, 0, 28, 20, 0, 0, 0, 0, 28, 20},                  // the output's corner itself
      {1124, 250, 300, 20, 1024, 100, 100, 150, 300, 20},  // a primary output off the origin
      {10, 10, 0, 0, 0, 0, 10, 10, 1, 1},                  // the layer takes no empty surface
  };
  for (const auto& test : cases) {
    // Margins are the place minus the output's corner: 1124 - 1024 = 100 and 250 - 100 = 150. The
    // size passes through, except that 0 is raised to 1.
    TLayerPlace place =
        LayerPlaceOf(test.Left, test.Top, test.Width, test.Height, test.OutputLeft, test.OutputTop);
    // Margins count from the anchored edges, so without exactly these two anchors the numbers
    // below would mean another place.
    EXPECT_EQ(place.Anchor, AnchorTop | AnchorLeft);
    EXPECT_EQ(place.MarginLeft, test.MarginLeft);
    EXPECT_EQ(place.MarginTop, test.MarginTop);
    EXPECT_EQ(place.Width, test.SurfaceWidth);
    EXPECT_EQ(place.Height, test.SurfaceHeight);
  }
}

TEST(LayerShellRules, OnlyAClickedTickerAsksForTheKeyboardAndOnlyOverOrdinaryWindows) {
  // The keyboard depends on the state alone, while the layer also depends on a full-screen window.
  // Either an open dialog or a full-screen window is enough to lower the ticker from the top layer
  // to the bottom one.
  struct {
    TLayerState State;
    bool FullScreenActive;
    std::uint32_t Keyboard, Layer;
  } const cases[] = {
      {TLayerState::Shown, false, KeyboardNone, LayerTop},
      {TLayerState::Clicked, false, KeyboardOnDemand, LayerTop},
      {TLayerState::DialogOpen, false, KeyboardNone, LayerBottom},  // the dialog stands above
      {TLayerState::Shown, true, KeyboardNone, LayerBottom},        // under the full-screen window
      {TLayerState::DialogOpen, true, KeyboardNone, LayerBottom},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(KeyboardInteractivityOf(test.State), test.Keyboard);
    EXPECT_EQ(LayerOf(test.State, test.FullScreenActive), test.Layer);
  }
  // The keyboard goes with the pointer that leaves a clicked ticker, not from under a dialog.
  EXPECT_EQ(AfterPointerLeaves(TLayerState::Clicked), TLayerState::Shown);
  // Leaving is harmless when there is no keyboard to give up, so the call may be repeated.
  EXPECT_EQ(AfterPointerLeaves(TLayerState::Shown), TLayerState::Shown);
  EXPECT_EQ(AfterPointerLeaves(TLayerState::DialogOpen), TLayerState::DialogOpen);
}

}  // namespace
