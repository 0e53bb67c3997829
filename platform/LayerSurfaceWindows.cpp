#include "platform/LayerSurface.h"

// Windows places its windows itself: no layer surfaces there.
std::string ChooseLayerSurfaces(bool) { return {}; }
bool ShowOnLayer(TForm&) { return false; }
bool HideFromLayer(TForm&) { return false; }
void LayerBoundsChanged(TForm&) {}
void LayerModalOpens() {}
void LayerModalCloses() {}
