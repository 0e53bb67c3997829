#include "platform/Button.h"

#include <QPushButton>

#include "platform/CodePage.h"
#include "platform/Guard.h"
#include "platform/Layout.h"

TButton::TButton(TComponent* owner) : TControl(owner, new QPushButton) {
  auto* button = static_cast<QPushButton*>(Widget);
  QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetCaption(const std::string& caption) {
  Text = caption;
  static_cast<QPushButton*>(Widget)->setText(ToDisplay(caption));
}

bool TButton::Default() const { return static_cast<QPushButton*>(Widget)->isDefault(); }
void TButton::SetDefault(bool isDefault) {
  static_cast<QPushButton*>(Widget)->setDefault(isDefault);
}
void TButton::SetFocus() { Widget->setFocus(Qt::OtherFocusReason); }

void TButton::Click() {
  if (OnClick) RunGuarded([this] { OnClick(this); });
}

void TButton::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Caption") return SetCaption(value.String());
  if (name == "Default") return SetDefault(value.Boolean());
  TControl::SetProperty(name, value);
}

void TButton::SetEvent(const std::string& event, const TEventHandler& handler) {
  if (event == "OnClick" && std::holds_alternative<TNotifyEvent>(handler)) {
    OnClick = std::get<TNotifyEvent>(handler);
    return;
  }
  TControl::SetEvent(event, handler);
}
