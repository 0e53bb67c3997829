#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/LayerConnection.h"
#include "platform/LayerShellRules.h"
#include "platform/LayerSurface.h"
#include "platform/Screen.h"
#include "platform/WaylandModule.h"

namespace {

constexpr int ToolTipDelayMilliseconds = 500;

bool LayerSurfacesChosen = false;

// The main form on the top layer: one surface while it is shown, none while it is hidden. The
// form's own Qt window is never shown; it holds the bounds and is painted into the surface's
// buffer. Handlers run from the event loop, never from inside the connection's dispatch, since a
// handler may open a modal loop.
class TLayerTicker final : public TLayerEvents {
 public:
  // False when the compositor cannot give the form a layer surface.
  bool Open() {
    std::string why;  // told when the window system was chosen
    Connection = NewLayerConnection(why);
    if (!Connection || !Connection->Open(*this)) return false;
    Notifier = std::make_unique<QSocketNotifier>(Connection->Fd(), QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, [this] { Dispatch(); });
    ToolTipTimer.setSingleShot(true);
    ToolTipTimer.setInterval(ToolTipDelayMilliseconds);
    QObject::connect(&ToolTipTimer, &QTimer::timeout, [this] { ShowToolTip(); });
    FollowTimer.setSingleShot(true);
    FollowTimer.setInterval(0);
    QObject::connect(&FollowTimer, &QTimer::timeout, [this] {
      if (HasSurface) Refresh();
    });
    return true;
  }

  void Show(TForm& form) {
    Form = &form;
    if (HasSurface) return Refresh();
    State = TLayerState::Shown;
    HasSurface = true;
    Connection->Create(CurrentLayer());
    Connection->SetKeyboard(KeyboardInteractivityOf(State));
    Place();
    Connection->Commit();  // the first configure comes back; the picture follows it
  }

  void Hide() {
    ToolTipTimer.stop();
    FollowTimer.stop();
    if (!HasSurface) return;
    Connection->Destroy();
    HasSurface = false;
    SizeAcknowledged = false;
  }

  void ModalOpens() {
    if (!HasSurface || State == TLayerState::DialogOpen) return;
    Before = State;
    SetState(TLayerState::DialogOpen);
    // The compositor must have let the keyboard go before the dialog maps and asks for it.
    Connection->Roundtrip();
  }

  void ModalCloses() {
    if (!HasSurface) return;
    if (State == TLayerState::DialogOpen) SetState(Before);
    Refresh();
  }

  bool Shows(const TForm& form) const { return HasSurface && Form == &form; }

  // The surface takes the form's new bounds, and is drawn again, in one commit.
  void FollowForm() { FollowTimer.start(); }

  // --- TLayerEvents

  void PointerAt(double x, double y) override {
    Pointer = QPoint(static_cast<int>(x), static_cast<int>(y));
    ToolTipTimer.start();
  }
  void PointerLeft() override {
    ToolTipTimer.stop();
    QToolTip::hideText();
    if (TLayerState after = AfterPointerLeaves(State); after != State) SetState(after);
  }
  void Pressed() override {
    ToolTipTimer.stop();
    QToolTip::hideText();
    if (State == TLayerState::Shown) SetState(TLayerState::Clicked);
  }
  void KeyboardEntered(bool current) override {
    KeyboardHere = true;
    if (!current) return;
    TForm* form = Form;
    QTimer::singleShot(0, [form] { form->Activated(); });
  }
  void KeyboardLeft() override { KeyboardHere = false; }
  void KeyPressed(std::uint16_t virtualKey, TShiftState shift) override {
    if (!KeyboardHere || !Form) return;
    QToolTip::hideText();
    TForm* form = Form;
    // The hide step may run before the queued key, or may have run before the key was read. Alt+F4
    // stands for the window manager's close, which ends the program also when it comes just
    // after a hide; any other key is then lost, as on an ordinary window
    // (TFormWidget::keyPressEvent).
    QTimer::singleShot(0, [form, virtualKey, shift] {
      if (virtualKey == vkF4 && (shift & ssAlt))
        RunGuarded([form] { form->Close(); });
      else if (form->Visible())
        RunGuarded([form, virtualKey, shift] { form->KeyDown(virtualKey, shift); });
    });
  }
  void Configured() override {
    SizeAcknowledged = true;
    Paint();
  }
  void Closed() override { Hide(); }
  // A full-screen window that comes up while the ticker is shown puts it under at once.
  void FullScreenChanged() override {
    if (!HasSurface) return;
    Connection->SetLayer(CurrentLayer());
    Connection->Commit();
  }

 private:
  void Dispatch() {
    if (Connection->Dispatch()) return;
    // The compositor has gone: the session is ending.
    Notifier->setEnabled(false);
    if (Application) Application->Terminate();
  }

  void Place() {
    QRect bounds = Form->Handle()->geometry();
    TLayerPlace place = LayerPlaceOf(bounds.x(), bounds.y(), bounds.width(), bounds.height(),
                                     Screen->Left(), Screen->Top());
    Connection->SetPlace(place);
    Size = QSize(place.Width, place.Height);
  }

  void Refresh() {
    Place();
    if (SizeAcknowledged) Paint();
    Connection->Commit();
  }

  // The form's window drawn as Qt would draw it on the screen, at the output's scale.
  void Paint() {
    int scale = Connection->Scale();
    TLayerPixels* buffer = Connection->FreeBuffer(Size.width() * scale, Size.height() * scale);
    if (!buffer) return;
    QImage image(static_cast<uchar*>(buffer->Data), buffer->Width, buffer->Height, buffer->Stride,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Form->Handle()->palette().window().color());
    {
      QPainter painter(&image);
      Form->Handle()->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    Connection->Attach(scale, Size.width(), Size.height());
  }

  void SetState(TLayerState state) {
    State = state;
    Connection->SetKeyboard(KeyboardInteractivityOf(State));
    Connection->SetLayer(CurrentLayer());
    Connection->Commit();
  }

  std::uint32_t CurrentLayer() const { return LayerOf(State, Connection->FullScreenActive()); }

  // As Qt shows a tool-tip over one of its own windows, while the program is active: asked of
  // the widget under the pointer.
  void ShowToolTip() {
    if (!HasSurface || !Form || !(KeyboardHere || QApplication::activeWindow())) return;
    QWidget* window = Form->Handle();
    QWidget* target = window->childAt(Pointer);
    if (!target) target = window;
    QPoint global = Pointer + window->geometry().topLeft();
    QHelpEvent help(QEvent::ToolTip, target->mapFrom(window, Pointer), global);
    QApplication::sendEvent(target, &help);
  }

  std::unique_ptr<TLayerConnection> Connection;
  std::unique_ptr<QSocketNotifier> Notifier;  // goes before the connection's socket
  TForm* Form = nullptr;
  bool HasSurface = false;
  bool SizeAcknowledged = false;
  bool KeyboardHere = false;
  QSize Size;
  TLayerState State = TLayerState::Shown;
  TLayerState Before = TLayerState::Shown;
  QPoint Pointer;
  QTimer ToolTipTimer;
  QTimer FollowTimer;
};

// Made at the first show, once the application object is there, and gone with it; null when the
// connection cannot be had, and the form is then shown as an ordinary window.
TLayerTicker* LayerTicker = nullptr;
bool LayerTickerTried = false;

TLayerTicker* Ticker() {
  if (LayerTickerTried) return LayerTicker;
  LayerTickerTried = true;
  auto made = std::make_unique<TLayerTicker>();
  if (!made->Open()) return nullptr;
  LayerTicker = made.release();
  qAddPostRoutine([] {
    delete LayerTicker;
    LayerTicker = nullptr;
  });
  return LayerTicker;
}

bool OnLayer(const TForm& form) {
  return LayerSurfacesChosen && form.BorderStyle() == TBorderStyle::bsNone && Application &&
         Application->MainForm() == &form;
}

}  // namespace

std::string ChooseLayerSurfaces(bool userPlatform) {
  const char* forced = std::getenv(ForceWindowSystemVariable);
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  bool forcedSet = forced && *forced;
  if (!forcedSet && !(wayland && *wayland)) return {};
  std::vector<std::string> globals;
  if (ChoiceAsksTheCompositor(forced, userPlatform)) {
    std::string why;
    std::unique_ptr<TLayerConnection> probe = NewLayerConnection(why);
    if (!probe) {
      std::string failure = "the Wayland module cannot be loaded: " + why;
      // Only a forced choice has to be a layer surface.
      if (forcedSet) return std::string(ForceWindowSystemVariable) + "=" + forced + ": " + failure;
      std::fprintf(stderr, "Tarvoni shows its ticker as an ordinary window: %s\n", failure.c_str());
      return {};
    }
    probe->ReadGlobals();
    globals = probe->Globals();
  }
  TWindowSystemChoice choice = ChooseWindowSystem(globals, forced, userPlatform);
  LayerSurfacesChosen = choice.System == TTickerWindowSystem::LayerShell;
  return choice.Error;
}

bool ShowOnLayer(TForm& form) {
  if (!OnLayer(form) || !Ticker()) return false;
  Ticker()->Show(form);
  return true;
}

bool HideFromLayer(TForm& form) {
  if (!OnLayer(form) || !Ticker()) return false;
  Ticker()->Hide();
  return true;
}

void LayerBoundsChanged(TForm& form) {
  if (OnLayer(form) && LayerTicker && LayerTicker->Shows(form)) LayerTicker->FollowForm();
}

void LayerModalOpens() {
  if (LayerSurfacesChosen && Ticker()) Ticker()->ModalOpens();
}

void LayerModalCloses() {
  if (LayerSurfacesChosen && Ticker()) Ticker()->ModalCloses();
}
