#include "platform/Platform.h"

// Qt's Windows platform is the only one, and the desktop is always there to run on.
std::string SelectWindowSystem() { return {}; }

TWindowSystemStart::TWindowSystemStart() = default;
TWindowSystemStart::~TWindowSystemStart() = default;
