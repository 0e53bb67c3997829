#include "platform/SessionBus.h"

// Windows has no session bus.
void ConnectSessionBusInBackground() {}
