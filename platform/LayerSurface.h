#pragma once

#include <string>

class TForm;

// Where the Wayland compositor offers layer surfaces (wlr-layer-shell: sway and the other
// wlroots desktops), the borderless main form's window is one, on the top layer, through a
// connection of the program's own beside Qt's (LayerSurfaceWayland.cpp, over the Wayland module
// of LayerConnection.h); every other window stays an ordinary Qt window. Elsewhere these do
// nothing (LayerSurfaceWindows.cpp).

// Looks at the compositor's globals before the application object is made; returns a line for
// the user when the forcing variable names no window system or one that is not there, or forces
// the layer shell where the Wayland module cannot be loaded.
std::string ChooseLayerSurfaces(bool userPlatform);

// Shows or hides the form as a layer surface; false when the form is not one, and its Qt window
// is to be shown or hidden instead.
bool ShowOnLayer(TForm& form);
bool HideFromLayer(TForm& form);
// The place or size of a shown form was written: its layer surface follows once the handler that
// wrote it is done (a show step writes the top and the left one after the other).
void LayerBoundsChanged(TForm& form);
// A modal form opens or closes: the layer surface gives the keyboard up to it, and takes back
// afterwards the keyboard and the look that the dialog may have changed.
void LayerModalOpens();
void LayerModalCloses();
