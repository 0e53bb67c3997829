#pragma once

#include "platform/Control.h"

// A sunken frame drawn around a group of controls.
class TBevel : public TControl {
 public:
  explicit TBevel(TComponent* owner);

 protected:
  QWidget* CreateWidget() override;
};
