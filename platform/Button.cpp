/*
 * Backs a control with a QPushButton, keeping caption and default mark in fields too, so that both
 * can be set before the widget exists. WidgetCreated copies the fields into the new widget; after
 * that the setters update both. Presses arrive through Qt's clicked signal and end in Click, as
 * direct calls do.
 */
#include "platform/Button.h"

#include <QPushButton>

#include "platform/CodePage.h"
#include "platform/Guard.h"
#include "platform/Layout.h"

TButton::TButton(TComponent* owner) : TControl(owner) {}

QWidget* TButton::CreateWidget() {
  auto* button = new QPushButton;
  QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
  return button;
}

void TButton::WidgetCreated() {
  auto* button = static_cast<QPushButton*>(Widget);
  button->setText(ToDisplay(Text));
  button->setDefault(IsDefault);
}

void TButton::SetCaption(const std::string& caption) {
  Text = caption;
  if (Widget) static_cast<QPushButton*>(Widget)->setText(ToDisplay(caption));
}

// A dialog moves the default mark to the button that has the keyboard: the widget knows where it
// is.
bool TButton::Default() const {
  return Widget ? static_cast<QPushButton*>(Widget)->isDefault() : IsDefault;
}
void TButton::SetDefault(bool isDefault) {
  IsDefault = isDefault;
  if (Widget) static_cast<QPushButton*>(Widget)->setDefault(isDefault);
}
void TButton::SetFocus() { Handle()->setFocus(Qt::OtherFocusReason); }

void TButton::Click() {
  // Qt's signal code may be the caller, so the handler runs inside the guard; with no handler set,
  // a click does nothing.
  if (OnClick) RunGuarded([this] { OnClick(this); });
}

void TButton::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Caption") return SetCaption(value.String());
  if (name == "Default") return SetDefault(value.Boolean());
  TControl::SetProperty(name, value);
}

void TButton::SetEvent(const std::string& event, const TEventHandler& handler) {
  // A handler of another type goes on to the base class, even under this name.
  if (event == "OnClick" && std::holds_alternative<TNotifyEvent>(handler)) {
    OnClick = std::get<TNotifyEvent>(handler);
    return;
  }
  TControl::SetEvent(event, handler);
}
