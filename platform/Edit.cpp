/*
 * A single-line text box whose text waits in WrittenText until the QLineEdit exists and is read
 * from the widget afterwards, converted between Windows-1250 and Qt's strings at each crossing.
 */
#include "platform/Edit.h"

#include <QLineEdit>

#include "platform/CodePage.h"
#include "platform/Layout.h"

TEdit::TEdit(TComponent* owner) : TControl(owner) {}

QWidget* TEdit::CreateWidget() { return new QLineEdit; }

void TEdit::WidgetCreated() { static_cast<QLineEdit*>(Widget)->setText(ToDisplay(WrittenText)); }

// Read back as the edit box gives it: as it is shown, in Windows-1250.
std::string TEdit::Text() const {
  return FromDisplay(Widget ? static_cast<QLineEdit*>(Widget)->text() : ToDisplay(WrittenText));
}
void TEdit::SetText(const std::string& text) {
  // Typing doesn't update this copy, so once the widget exists it can be out of date.
  WrittenText = text;
  if (Widget) static_cast<QLineEdit*>(Widget)->setText(ToDisplay(text));
}
void TEdit::SetFocus() { Handle()->setFocus(Qt::OtherFocusReason); }

void TEdit::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Text") return SetText(value.String());
  TControl::SetProperty(name, value);
}
