#pragma once

#include <memory>
#include <string>

#include "platform/LayerConnection.h"

// A new connection of the Wayland module, which is opened at the first call: beside the program
// in the build tree, in the program's own library folder once installed. Null, with why, when the
// module cannot be opened.
std::unique_ptr<TLayerConnection> NewLayerConnection(std::string& why);
