#include "platform/Edit.h"

#include <QLineEdit>

#include "platform/CodePage.h"
#include "platform/Layout.h"

TEdit::TEdit(TComponent* owner) : TControl(owner, new QLineEdit) {}

std::string TEdit::Text() const { return FromDisplay(static_cast<QLineEdit*>(Widget)->text()); }
void TEdit::SetText(const std::string& text) {
  static_cast<QLineEdit*>(Widget)->setText(ToDisplay(text));
}
void TEdit::SetFocus() { Widget->setFocus(Qt::OtherFocusReason); }

void TEdit::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Text") return SetText(value.String());
  TControl::SetProperty(name, value);
}
