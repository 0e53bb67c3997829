#pragma once

#include <string>

class TComponent;

// Creates a component of a class that stored layouts may name, such as TLabel or TTimer.
// An unknown class name fails with the name in the message.
TComponent* CreateComponent(const std::string& className, TComponent* owner);
