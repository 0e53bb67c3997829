/*
 * Swallows the close event of a widget's native window and hides the widget in its place.
 */
#include "platform/ReusedDialog.h"

#include <QWindow>

TCloseAsHide::TCloseAsHide(QWidget& widget) : Widget(widget) {
  // Without a native window yet there is no handle, and nothing is watched.
  if (QWindow* window = widget.windowHandle()) window->installEventFilter(this);
}

bool TCloseAsHide::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() != QEvent::Close) return false;
  Widget.hide();
  return true;
}
