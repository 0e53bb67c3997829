#include "platform/Bevel.h"

#include <QFrame>

TBevel::TBevel(TComponent* owner) : TControl(owner, new QFrame) {
  static_cast<QFrame*>(Widget)->setFrameStyle(QFrame::Box | QFrame::Sunken);
}
