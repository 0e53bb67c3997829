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
  SizeNeeded();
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
  if (!Widget) return QRect(Placement.Left, Placement.Top, ClientWidth(), ClientHeight());
  return HasFrame() ? Widget->frameGeometry() : Widget->geometry();
}

void TControl::SizeToMeasure() {
  if (Widget) {
    int width = 0, height = 0;
    MeasureSize(width, height);
    return ResizeClient(width, height);
  }
  Placement.WidthToMeasure = Placement.HeightToMeasure = true;
}

void TControl::MeasureSize(int&, int&) const {}

void TControl::SizeNeeded() const {
  if (!Placement.WidthToMeasure && !Placement.HeightToMeasure) return;
  int width = Placement.Width, height = Placement.Height;
  MeasureSize(width, height);
  auto* self = const_cast<TControl*>(this);
  if (Placement.WidthToMeasure) self->SetPlacedWidth(width);
  if (Placement.HeightToMeasure) self->SetPlacedHeight(height);
}

// A window's place is counted from the primary monitor's top-left corner; a control's from its
// parent's.
QPoint TControl::Origin() const {
  return IsWindow() ? QPoint(Screen->Left(), Screen->Top()) : QPoint();
}

int TControl::Left() const { return (Widget ? Bounds().x() : Placement.Left) - Origin().x(); }
int TControl::Top() const { return (Widget ? Bounds().y() : Placement.Top) - Origin().y(); }
int TControl::Width() const { return Bounds().width(); }
int TControl::Height() const { return Bounds().height(); }
int TControl::ClientWidth() const {
  if (Widget) return Widget->width();
  SizeNeeded();
  return Placement.Width;
}
int TControl::ClientHeight() const {
  if (Widget) return Widget->height();
  SizeNeeded();
  return Placement.Height;
}

void TControl::SetLeft(int left) { MoveTo(left, Top()); }
void TControl::SetTop(int top) { MoveTo(Left(), top); }
// Only a frame makes the outer size differ from the client size.
void TControl::SetWidth(int width) {
  SetClientWidth(HasFrame() ? width - (Width() - ClientWidth()) : width);
}
void TControl::SetHeight(int height) {
  SetClientHeight(HasFrame() ? height - (Height() - ClientHeight()) : height);
}
void TControl::SetClientWidth(int width) {
  if (Widget) return ResizeClient(SizeOf(width), Widget->height());
  SetPlacedWidth(SizeOf(width));
}
void TControl::SetClientHeight(int height) {
  if (Widget) return ResizeClient(Widget->width(), SizeOf(height));
  SetPlacedHeight(SizeOf(height));
}

void TControl::ResizeClient(int width, int height) {
  if (Widget) {
    Widget->resize(width, height);
    return BoundsChanged();
  }
  SetPlacedWidth(width);
  SetPlacedHeight(height);
}

void TControl::SetPlacedWidth(int width) {
  Placement.Width = std::clamp(width, 0, MaximumSize);
  Placement.WidthToMeasure = false;
  Placement.Resized = true;
}

void TControl::SetPlacedHeight(int height) {
  Placement.Height = std::clamp(height, 0, MaximumSize);
  Placement.HeightToMeasure = false;
  Placement.Resized = true;
}

void TControl::MoveTo(int left, int top) {
  QPoint place = QPoint(left, top) + Origin();
  if (!Widget) {
    Placement.Left = place.x();
    Placement.Top = place.y();
    Placement.Moved = true;
    Placement.PlaceIncludesFrame = IsWindow();
    return;
  }
  if (HasFrame())
    Widget->move(place);
  else
    Widget->setGeometry(place.x(), place.y(), Widget->width(), Widget->height());
  BoundsChanged();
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
