/*
 * Declares a push button whose caption, default mark and click handler can be set from code or by
 * name through SetProperty and SetEvent.
 */
#pragma once

#include <string>

#include "platform/Control.h"

class TButton : public TControl {
 public:
  explicit TButton(TComponent* owner);

  const std::string& Caption() const { return Text; }
  void SetCaption(const std::string& caption);
  bool Default() const;
  void SetDefault(bool isDefault);
  void SetFocus();
  // Runs OnClick, as a press with the mouse, Enter or Space does.
  void Click();
  TNotifyEvent OnClick;

  void SetProperty(const std::string& name, const TLayoutValue& value) override;
  void SetEvent(const std::string& event, const TEventHandler& handler) override;

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;

 private:
  std::string Text;
  // The value last given to SetDefault; Default() can differ while a widget exists.
  bool IsDefault = false;
};
