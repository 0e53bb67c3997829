#include "platform/Control.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "platform/Layout.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), Widget(widget) {
  Font.OnChange = [this] {
    ParentFont = false;
    FontChanged();
  };
}

TControl::~TControl() { delete Widget; }

// A framed window's bounds include its frame; a borderless window's and a control's are its
// client bounds, so no frame that the window manager reports can change them.
bool TControl::HasFrame() const {
  return Widget->isWindow() && !(Widget->windowFlags() & Qt::FramelessWindowHint);
}

QRect TControl::Bounds() const { return HasFrame() ? Widget->frameGeometry() : Widget->geometry(); }

// A window's place is counted from the primary monitor's top-left corner; a control's from its
// parent's.
QPoint TControl::Origin() const {
  return Widget->isWindow() ? QPoint(Screen->Left(), Screen->Top()) : QPoint();
}

int TControl::Left() const { return Bounds().x() - Origin().x(); }
int TControl::Top() const { return Bounds().y() - Origin().y(); }
int TControl::Width() const { return Bounds().width(); }
int TControl::Height() const { return Bounds().height(); }
int TControl::ClientWidth() const { return Widget->width(); }
int TControl::ClientHeight() const { return Widget->height(); }

void TControl::SetLeft(int left) { MoveTo(left, Top()); }
void TControl::SetTop(int top) { MoveTo(Left(), top); }
void TControl::SetWidth(int width) { SetClientWidth(width - (Width() - ClientWidth())); }
void TControl::SetHeight(int height) { SetClientHeight(height - (Height() - ClientHeight())); }
void TControl::SetClientWidth(int width) { Widget->resize(SizeOf(width), Widget->height()); }
void TControl::SetClientHeight(int height) { Widget->resize(Widget->width(), SizeOf(height)); }

void TControl::MoveTo(int left, int top) {
  QPoint place = QPoint(left, top) + Origin();
  if (HasFrame())
    Widget->move(place);
  else
    Widget->setGeometry(place.x(), place.y(), Widget->width(), Widget->height());
}

// A window of no width or height is unmapped by the window system, so a window keeps at least
// one pixel; a control may be empty.
int TControl::SizeOf(int requested) const {
  return std::max(requested, Widget->isWindow() ? 1 : 0);
}

void TControl::SetVisible(bool visible) {
  IsVisible = visible;
  Widget->setVisible(visible);
}

void TControl::SetParent(TControl* parent) {
  ParentControl = parent;
  Widget->setParent(parent ? parent->Widget : nullptr);
  if (parent && ParentFont) {
    Font.Assign(parent->Font);
    ParentFont = true;
  }
  FontChanged();
  if (IsVisible) Widget->show();
}

void TControl::FontChanged() {
  Widget->setFont(ToQFont(Font));
  QPalette palette = Widget->palette();
  palette.setColor(QPalette::WindowText, ToQColor(Font.Color()));
  palette.setColor(QPalette::ButtonText, ToQColor(Font.Color()));
  Widget->setPalette(palette);
  Widget->update();
}

void TControl::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Left") return SetLeft(value.Integer());
  if (name == "Top") return SetTop(value.Integer());
  if (name == "Width") return SetWidth(value.Integer());
  if (name == "Height") return SetHeight(value.Integer());
  if (name == "ClientWidth") return SetClientWidth(value.Integer());
  if (name == "ClientHeight") return SetClientHeight(value.Integer());
  if (name == "Visible") return SetVisible(value.Boolean());
  if (name == "Hint") {
    Hint = value.String();
    return;
  }
  if (name == "ShowHint") {
    ShowHint = value.Boolean();
    return;
  }
  if (name == "ParentShowHint") return void(value.Boolean());
  if (name == "ParentFont") {
    ParentFont = value.Boolean();
    return;
  }
  if (name == "TabOrder") {
    TabOrder = value.Integer();
    return;
  }
  if (name == "Color") {
    Color = ColorOf(value);
    Widget->update();
    return;
  }
  if (name.starts_with("Font.")) return Font.SetProperty(name.substr(5), value);
  TComponent::SetProperty(name, value);
}
