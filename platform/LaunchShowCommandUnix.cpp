/*
 * The constant 1 is one that WindowStateOfShowCommand maps to wsNormal.
 */
#include "platform/LaunchShowCommand.h"

namespace {
constexpr int swShowNormal = 1;
}

int LaunchShowCommand() { return swShowNormal; }
