/*
 * Exactly two command values are singled out; any other number falls through to wsNormal.
 */
#include "platform/LaunchShowCommand.h"

TWindowState WindowStateOfShowCommand(int showCommand) {
  if (showCommand == swShowMaximized) return TWindowState::wsMaximized;
  if (showCommand == swShowMinNoActive) return TWindowState::wsMinimized;
  return TWindowState::wsNormal;
}
