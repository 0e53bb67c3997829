#pragma once

#include "platform/Font.h"

// The font chooser dialog of the desktop: Qt's font panel with a colour choice and a preview.
// Edits the font in place and returns true when the user confirms. One chooser serves the whole
// run: it is built at the first call and goes with the application object.
bool ChooseFont(TFont& font);
