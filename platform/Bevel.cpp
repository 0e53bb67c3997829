/*
 * Supplies a QFrame with a sunken box border as the control's widget.
 */
#include "platform/Bevel.h"

#include <QFrame>

TBevel::TBevel(TComponent* owner) : TControl(owner) {}

QWidget* TBevel::CreateWidget() {
  auto* frame = new QFrame;
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  return frame;
}
