#include "platform/Control.h"

#include <QPalette>
#include <QRect>
#include <QWidget>
#include <algorithm>

#include "platform/Layout.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"

namespace {

// The largest width or height of a Qt widget.
constexpr int MaximumSize = (1 << 24) - 1;

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {
  Font.OnChange = [this] {
    ParentFont = false;
    FontChanged();
  };
}

TControl::~TControl() {
  for (TControl* control : Controls) control->ParentControl = nullptr;
  if (ParentControl) std::erase(ParentControl->Controls, this);
  delete Widget;
}

QWidget* TControl::Handle() {
  HandleNeeded();
  return Widget;
}

void TControl::HandleNeeded() {
  if (Widget) return;
  if (ParentControl) ParentControl->ChildHandlesNeeded();
  if (!Widget) MakeWidget();
}

void TControl::ChildHandlesNeeded() {
  HandleNeeded();
  if (ChildHandlesMade) return;
  ChildHandlesMade = true;
  for (TControl* control : Controls) {
    if (!control->Widget) control->MakeWidget();
    control->ChildHandlesNeeded();
  }
  ChildHandlesCreated();
}

void TControl::MakeWidget() {
  Widget = CreateWidget();
  if (ParentControl) Widget->setParent(ParentControl->Widget);
  ApplyPlacement();
  ApplyFont();
  WidgetCreated();
  if (ParentControl) Widget->setVisible(IsVisible);
}

// The widget is placed as it would have been had it taken each write itself: a framed window's
// place counts its frame, as a move gives it.
void TControl::ApplyPlacement() {
  if (Placement.Resized) Widget->resize(Placement.Width, Placement.Height);
  if (!Placement.Moved) return;
  if (Placement.PlaceIncludesFrame)
    Widget->move(Placement.Left, Placement.Top);
  else
    Widget->setGeometry(Placement.Left, Placement.Top, Widget->width(), Widget->height());
}

bool TControl::IsWindow() const { return Widget ? Widget->isWindow() : !ParentControl; }

// A framed window's bounds include its frame; a borderless window's and a control's are its
// client bounds, so no frame that the window manager reports can change them. A window without
// its widget has no frame yet.
bool TControl::HasFrame() const {
  return Widget && Widget->isWindow() && !(Widget->windowFlags() & Qt::FramelessWindowHint);
}

QRect TControl::Bounds() const {
  if (!Widget) return QRect(Placement.Left, Placement.Top, Placement.Width, Placement.Height);
  return HasFrame() ? Widget->frameGeometry() : Widget->geometry();
}

// A window's place is counted from the primary monitor's top-left corner; a control's from its
// parent's.
QPoint TControl::Origin() const {
  return IsWindow() ? QPoint(Screen->Left(), Screen->Top()) : QPoint();
}

int TControl::Left() const { return Bounds().x() - Origin().x(); }
int TControl::Top() const { return Bounds().y() - Origin().y(); }
int TControl::Width() const { return Bounds().width(); }
int TControl::Height() const { return Bounds().height(); }
int TControl::ClientWidth() const { return Widget ? Widget->width() : Placement.Width; }
int TControl::ClientHeight() const { return Widget ? Widget->height() : Placement.Height; }

void TControl::SetLeft(int left) { MoveTo(left, Top()); }
void TControl::SetTop(int top) { MoveTo(Left(), top); }
void TControl::SetWidth(int width) { SetClientWidth(width - (Width() - ClientWidth())); }
void TControl::SetHeight(int height) { SetClientHeight(height - (Height() - ClientHeight())); }
void TControl::SetClientWidth(int width) { ResizeClient(SizeOf(width), ClientHeight()); }
void TControl::SetClientHeight(int height) { ResizeClient(ClientWidth(), SizeOf(height)); }

void TControl::ResizeClient(int width, int height) {
  if (Widget) return Widget->resize(width, height);
  Placement.Width = std::clamp(width, 0, MaximumSize);
  Placement.Height = std::clamp(height, 0, MaximumSize);
  Placement.Resized = true;
}

void TControl::MoveTo(int left, int top) {
  QPoint place = QPoint(left, top) + Origin();
  if (!Widget) {
    Placement.Left = place.x();
    Placement.Top = place.y();
    Placement.Moved = true;
    Placement.PlaceIncludesFrame = IsWindow();
  } else if (HasFrame()) {
    Widget->move(place);
  } else {
    Widget->setGeometry(place.x(), place.y(), Widget->width(), Widget->height());
  }
}

// A window of no width or height is unmapped by the window system, so a window keeps at least
// one pixel; a control may be empty.
int TControl::SizeOf(int requested) const { return std::max(requested, IsWindow() ? 1 : 0); }

// A window is shown by its widget; a control waits for its parent's.
void TControl::SetVisible(bool visible) {
  IsVisible = visible;
  if (!Widget && ParentControl) return;
  Handle()->setVisible(visible);
}

void TControl::SetParent(TControl* parent) {
  if (ParentControl) std::erase(ParentControl->Controls, this);
  ParentControl = parent;
  if (parent) parent->Controls.push_back(this);
  if (Widget) Widget->setParent(parent ? parent->Handle() : nullptr);
  if (parent && ParentFont) {
    Font.Assign(parent->Font);
    ParentFont = true;
  }
  FontChanged();
  if (Widget && IsVisible) Widget->show();
  if (!Widget && parent && parent->ChildHandlesMade) MakeWidget();
}

void TControl::FontChanged() {
  if (Widget) ApplyFont();
}

void TControl::ApplyFont() {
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
    if (Widget) Widget->update();
    return;
  }
  if (name.starts_with("Font.")) return Font.SetProperty(name.substr(5), value);
  TComponent::SetProperty(name, value);
}
