#pragma once

#include <string>

#include "platform/Control.h"

class TEdit : public TControl {
 public:
  explicit TEdit(TComponent* owner);

  // The typed text as Windows-1250 bytes.
  std::string Text() const;
  void SetText(const std::string& text);
  void SetFocus();

  void SetProperty(const std::string& name, const TLayoutValue& value) override;

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;

 private:
  std::string WrittenText;  // until the edit box is made
};
