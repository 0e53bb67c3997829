#include "platform/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/Application.h"
#include "platform/CodePage.h"
#include "platform/ComponentClasses.h"
#include "platform/DoNotDisturb.h"
#include "platform/Guard.h"
#include "platform/KeyboardReturn.h"
#include "platform/LayerSurface.h"
#include "platform/Layout.h"
#include "platform/NextPaint.h"
#include "platform/QtBridge.h"
#include "platform/Stacking.h"
#include "platform/StartupTrace.h"
#include "platform/WindowMenu.h"

namespace {

std::uint16_t VirtualKeyOf(const QKeyEvent& event) {
  int key = event.key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return static_cast<std::uint16_t>(vkF1 + key - Qt::Key_F1);
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<std::uint16_t>(key);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vkReturn;
    case Qt::Key_Escape:
      return vkEscape;
    case Qt::Key_Space:
      return vkSpace;
    default:
      return 0;
  }
}

TShiftState ShiftStateOf(const QKeyEvent& event) {
  Qt::KeyboardModifiers modifiers = event.modifiers();
  return (modifiers & Qt::ShiftModifier ? ssShift : 0) | (modifiers & Qt::AltModifier ? ssAlt : 0) |
         (modifiers & Qt::ControlModifier ? ssCtrl : 0);
}

// A dialog widget gives every form the default button and Enter handling of a desktop dialog;
// the form never uses the dialog's own modal loop or its Esc-to-reject.
class TFormWidget : public QDialog {
 public:
  explicit TFormWidget(TForm* form) : Form(form) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // A key pressed as the window hid may still be handed to it (wine does): it is lost like one
    // pressed a moment later. A dialog it opened would have no shown window of the program
    // beside it that holds the keyboard, and the window manager may then give the dialog none.
    if (!Form->Visible()) return;
    std::uint16_t key = VirtualKeyOf(*event);
    TShiftState shift = ShiftStateOf(*event);
    if (event->key() == Qt::Key_F4 && (shift & ssAlt)) {
      RunGuarded([this] { Form->Close(); });
      return;
    }
    if (key == vkReturn) {
      // A held Enter presses the button once: its repeats count only while the window that saw
      // the press stays active, since wine flags the first Enter after an error box as a repeat
      // of the one that closed the box.
      bool repeat = event->isAutoRepeat() && ReturnDown;
      ReturnDown = true;
      if (!repeat) QDialog::keyPressEvent(event);  // presses the focused or the default button
    }
    RunGuarded([&] { Form->KeyDown(key, shift); });
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Activated with the click's own time, so that the window manager lets it through.
    if (!isActiveWindow()) activateWindow();
    QDialog::mousePressEvent(event);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange &&
        static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized &&
        !isMinimized())
      RunGuarded([this] { Form->Restored(); });
    QDialog::changeEvent(event);
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) RunGuarded([this] { Form->Activated(); });
    if (event->type() == QEvent::WindowDeactivate) ReturnDown = false;
    return QDialog::event(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    RunGuarded([this] { Form->Close(); });
  }

 private:
  TForm* Form;
  bool ReturnDown = false;
};

// Qt reads the attribute only when it creates the native window, so its window gets it too.
void ShowWithoutActivating(QWidget& widget, bool without) {
  widget.setAttribute(Qt::WA_ShowWithoutActivating, without);
  if (QWindow* window = widget.windowHandle())
    window->setProperty("_q_showWithoutActivating", without);
}

TBorderStyle BorderStyleOf(const TLayoutValue& value) {
  return NamedValue<TBorderStyle>(value,
                                  {{"bsNone", TBorderStyle::bsNone},
                                   {"bsSingle", TBorderStyle::bsSingle},
                                   {"bsSizeable", TBorderStyle::bsSizeable},
                                   {"bsDialog", TBorderStyle::bsDialog}},
                                  "border style");
}

void BindEvent(TComponent& component, const std::string& event, const TLayoutValue& value,
               const TPublished& published) {
  auto handler = published.Handlers.find(value.Identifier());
  if (handler == published.Handlers.end())
    throw ELayoutError("Unknown handler " + value.Text + " for " + component.Name + "." + event);
  component.SetEvent(event, handler->second);
}

void ApplyProperties(TComponent& component, const TLayoutObject& object,
                     const TPublished& published) {
  for (const auto& [name, value] : object.Properties) {
    if (name.starts_with("On"))
      BindEvent(component, name, value, published);
    else
      component.SetProperty(name, value);
  }
}

}  // namespace

// A form has its widget from the start; the controls on it get theirs at its first show.
TForm::TForm(TComponent* owner) : TControl(owner) {
  Widget = CreateWidget();
  IsVisible = false;
  SetBorderStyle(TBorderStyle::bsSizeable);
  FontChanged();
}

QWidget* TForm::CreateWidget() { return new TFormWidget(this); }

TForm::~TForm() {
  DestroyComponents();
  Widget->hide();
}

void TForm::SetCaption(const std::string& caption) {
  Text = caption;
  Widget->setWindowTitle(ToDisplay(caption));
}

void TForm::SetVisible(bool visible) {
  if (visible == IsVisible) return;
  IsVisible = visible;
  if (Widget->isMinimized()) {
    if (Widget->isVisible()) return;
    // A hidden window has no taskbar entry to wait on: a minimized state left on it goes.
    Widget->setWindowState(Qt::WindowNoState);
  }
  if (!visible) {
    if (!HideFromLayer(*this)) Widget->hide();
    LeaveMaximized();
    return;
  }
  // While the user has asked not to be disturbed a pop-up form stays off the screen, all else
  // going on as if it were shown; the start-up show, which the user asked for, appears.
  if (Border == TBorderStyle::bsNone && !StartUpShow() && UserAsksNotToBeDisturbed()) return;
  FillWorkArea();
  Show(MayTakeKeyboard());
}

bool TForm::StartUpShow() const {
  return !ShownBefore && Application && Application->MainForm() == this;
}

TWindowState TForm::WindowState() const {
  if (Widget->isMinimized()) return TWindowState::wsMinimized;
  return Maximized ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
  Maximized = state == TWindowState::wsMaximized;
  Widget->setWindowState(state == TWindowState::wsMinimized ? Qt::WindowMinimized
                                                            : Qt::WindowNoState);
}

void TForm::MinimizeToTaskbar() {
  ChildHandlesNeeded();
  ShownBefore = true;
  Widget->setWindowState(Qt::WindowMinimized);
  // Windows shows a window that asks to be shown without activation in its normal state, whatever
  // state it is in; a minimized show takes no keyboard of itself.
  ShowWithoutActivating(*Widget, false);
  if (Border == TBorderStyle::bsNone) LimitWindowMenu(*Widget);
  Widget->show();
}

// Restored from the taskbar, the window is shown, and the form with it.
void TForm::Restored() {
  if (Widget->isVisible()) IsVisible = true;
}

void TForm::FillWorkArea() {
  if (!Maximized) return;
  NormalBounds = {Left(), Top(), Width(), Height()};
  if (QScreen* primary = QGuiApplication::primaryScreen())
    Widget->setGeometry(primary->availableGeometry());
}

void TForm::LeaveMaximized() {
  if (!Maximized) return;
  Maximized = false;
  SetLeft(NormalBounds.Left);
  SetTop(NormalBounds.Top);
  SetWidth(NormalBounds.Width);
  SetHeight(NormalBounds.Height);
}

bool TForm::MayTakeKeyboard() const {
  return StartUpShow() || QApplication::activeWindow() != nullptr;
}

void TForm::Show(bool activate) {
  bool popUp = Border == TBorderStyle::bsNone;
  // The window system answers while the window is made.
  if (popUp) PrepareFullScreenCheck();
  // A pop-up window's controls are made once it is shown, in time for its first paint: at the
  // start the window is made and mapped while the fonts that its controls need are read.
  if (!popUp) ChildHandlesNeeded();
  unsigned show = ++Shows;
  bool firstShow = !ShownBefore;
  ShownBefore = true;
  ActivatePending = true;
  if (Border == TBorderStyle::bsDialog) BelongToMainForm();
  // Kept above the user's work, but never over the full-screen window the user is looking at.
  // Under one it is neither raised, which lifts it over a focused window on some window managers,
  // nor given the keyboard; while it is shown above, one that comes up puts it under at once.
  if (popUp && ShowOnLayer(*this)) {
    ChildHandlesNeeded();
    return;
  }
  bool above = popUp && !FullScreenWindowActive(MonitorOf(*Widget));
  activate = activate && (above || !popUp);
  if (popUp) SetKeptAbove(*Widget, above);
  if (popUp) LimitWindowMenu(*Widget);
  ShowWithoutActivating(*Widget, !activate);
  Widget->show();
  if (popUp) ChildHandlesNeeded();
  if (popUp && !above) {
    PlaceUnderActiveWindow(*Widget);
    return;
  }
  // Asked for again once shown, for a window manager that comes to the last hide only now.
  if (popUp) SetKeptAbove(*Widget, true);
  // A window shown for the first time comes up above the others, its native window just made;
  // shown again, it is raised over those that came up since.
  if (!firstShow) Widget->raise();
  if (popUp) StayUnderFullScreen(*Widget);
  if (!activate) return;
  // A window made just now would wait for the answer to its request for the keyboard before its
  // first paint: it asks once drawn, if it is still shown and no full-screen window came up.
  if (firstShow)
    AfterNextPaint(*Widget, [this, show, popUp] {
      if (show != Shows || !Widget->isVisible()) return;
      if (!popUp || !FullScreenWindowActive(MonitorOf(*Widget))) Widget->activateWindow();
    });
  else
    Widget->activateWindow();
  Activated();
}

// The window manager keeps a dialog with the main window and above it, and gives it no
// minimize or maximize.
void TForm::BelongToMainForm() {
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (!main || main == this) return;
  Widget->winId();
  main->Handle()->winId();
  Widget->windowHandle()->setTransientParent(main->Handle()->windowHandle());
}

void TForm::Activated() {
  if (!ActivatePending) return;
  ActivatePending = false;
  if (OnActivate) RunGuarded([this] { OnActivate(this); });
}

void TForm::SetBorderStyle(TBorderStyle style) {
  Border = style;
  Qt::WindowFlags flags = Qt::Window;
  // A borderless window is a pop-up, kept above the others at each show (Show), since it is shown
  // without the keyboard.
  // Its window menu, on the taskbar entry, offers Restore, Minimize and Close (LimitWindowMenu).
  if (style == TBorderStyle::bsNone)
    flags |= Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
  // A dialog frame cannot be resized: on Windows it is the thin frame that has no sizing border.
  if (style == TBorderStyle::bsDialog)
    flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
            Qt::MSWindowsFixedSizeDialogHint;
  bool visible = Widget->isVisible();
  Widget->setWindowFlags(flags);
  if (visible) Widget->show();
}

int TForm::ShowModal() {
  // The window that was active before the dialog gets the keyboard back when it closes.
  TKeyboardReturn keyboard;
  ModalResult = mrNone;
  Widget->setWindowModality(Qt::ApplicationModal);
  LayerModalOpens();
  if (!IsVisible) {
    IsVisible = true;
    Show(true);
  }
  InModalLoop = true;
  Application->ProcessMessagesUntil([this] { return ModalResult != mrNone; });
  InModalLoop = false;
  // The terminate request ends the modal loop as if the form had been cancelled.
  if (ModalResult == mrNone) ModalResult = mrCancel;
  SetVisible(false);
  Widget->setWindowModality(Qt::NonModal);
  LayerModalCloses();
  return ModalResult;
}

void TForm::Close() {
  if (InModalLoop) {
    ModalResult = mrCancel;
    Application->WakeUp();
  } else if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    SetVisible(false);
  }
}

void TForm::KeyDown(std::uint16_t key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TForm::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Caption") return SetCaption(value.String());
  if (name == "BorderStyle") return SetBorderStyle(BorderStyleOf(value));
  // Read by nothing on this platform: the window has no menu, and sizes are pixels as stored.
  static const char* const ignored[] = {"BorderIcons",    "PixelsPerInch", "TextHeight",
                                        "OldCreateOrder", "KeyPreview",    "Position"};
  if (std::find(std::begin(ignored), std::end(ignored), name) != std::end(ignored)) return;
  TControl::SetProperty(name, value);
}

void TForm::SetEvent(const std::string& event, const TEventHandler& handler) {
  if (event == "OnKeyDown" && std::holds_alternative<TKeyEvent>(handler)) {
    OnKeyDown = std::get<TKeyEvent>(handler);
    return;
  }
  if (event == "OnActivate" && std::holds_alternative<TNotifyEvent>(handler)) {
    OnActivate = std::get<TNotifyEvent>(handler);
    return;
  }
  TControl::SetEvent(event, handler);
}

void TForm::LoadLayout(const std::string& className, const TPublished& published) {
  TLayoutObject root = ReadLayoutResource(className);
  TraceStartupStep("layout read " + className);
  if (root.ClassName != className)
    throw ELayoutError("Layout of " + root.ClassName + " loaded for " + className);
  Name = root.Name;
  ApplyProperties(*this, root, published);
  for (const TLayoutObject& child : root.Children) {
    TComponent* component = CreateComponent(child.ClassName, this);
    component->Name = child.Name;
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(this);
    auto field = published.Fields.find(child.Name);
    if (field == published.Fields.end() || !field->second(component))
      throw ELayoutError("Unknown component " + child.Name + ": " + child.ClassName + " of " +
                         className);
    ApplyProperties(*component, child, published);
  }
  for (TComponent* component : Components()) component->Loaded();
  LayoutLoaded = true;
  ApplyTabOrder();
  TraceStartupStep("layout applied " + className);
  // A dialog frame cannot be resized by the user.
  if (Border == TBorderStyle::bsDialog) Widget->setFixedSize(Widget->size());
}

// The form's own font goes onto its window with its controls' widgets: the first font used waits
// for the font database (FontReading.h), and nothing before needs the form's.
void TForm::FontChanged() {
  if (ChildHandlesAllocated()) TControl::FontChanged();
}

void TForm::ChildHandlesCreated() {
  TControl::FontChanged();
  ApplyTabOrder();
}

// A shown window moves with its widget; a layer surface is told.
void TForm::BoundsChanged() {
  if (IsVisible) LayerBoundsChanged(*this);
}

// Once the layout is loaded and the controls have their widgets.
void TForm::ApplyTabOrder() {
  if (!LayoutLoaded || !ChildHandlesAllocated()) return;
  std::vector<TControl*> order;
  for (TComponent* component : Components())
    if (auto* control = dynamic_cast<TControl*>(component); control && control->TabOrder >= 0)
      order.push_back(control);
  std::stable_sort(order.begin(), order.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
  for (std::size_t at = 1; at < order.size(); ++at)
    QWidget::setTabOrder(order[at - 1]->Handle(), order[at]->Handle());
  if (!order.empty()) order.front()->Handle()->setFocus(Qt::OtherFocusReason);
}
