#include <wayland-client.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/LayerShellProtocol.h"
#include "platform/LayerShellRules.h"
#include "platform/LayerSurface.h"
#include "platform/Screen.h"
#include "platform/WaylandClient.h"
#include "platform/WaylandShmPool.h"

namespace {

constexpr int ToolTipDelayMilliseconds = 500;

bool LayerSurfacesChosen = false;

std::uint16_t VirtualKeyOf(xkb_keysym_t key) {
  if (key >= XKB_KEY_F1 && key <= XKB_KEY_F24)
    return static_cast<std::uint16_t>(vkF1 + (key - XKB_KEY_F1));
  if (key >= XKB_KEY_a && key <= XKB_KEY_z)
    return static_cast<std::uint16_t>('A' + (key - XKB_KEY_a));
  if ((key >= XKB_KEY_A && key <= XKB_KEY_Z) || (key >= XKB_KEY_0 && key <= XKB_KEY_9))
    return static_cast<std::uint16_t>(key);
  switch (key) {
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
      return vkReturn;
    case XKB_KEY_Escape:
      return vkEscape;
    case XKB_KEY_space:
      return vkSpace;
    default:
      return 0;
  }
}

// The main form on the top layer: one surface while it is shown, none while it is hidden. The
// form's own Qt window is never shown; it holds the bounds and is painted into the surface's
// buffer. Handlers run from the event loop, never from inside the connection's dispatch, since a
// handler may open a modal loop.
class TLayerTicker : public TWaylandInput {
 public:
  bool Open() {
    if (!Client.Connect(true) || !Client.Compositor || !Client.Shm || !Client.LayerShell)
      return false;
    Client.Input = this;
    Client.Toplevels.OnChange = [this] { FullScreenChanged(); };
    Pool = std::make_unique<TShmPool>(Client.Shm);
    Notifier =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(Client.Display), QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, [this] { Dispatch(); });
    ToolTipTimer.setSingleShot(true);
    ToolTipTimer.setInterval(ToolTipDelayMilliseconds);
    QObject::connect(&ToolTipTimer, &QTimer::timeout, [this] { ShowToolTip(); });
    FollowTimer.setSingleShot(true);
    FollowTimer.setInterval(0);
    QObject::connect(&FollowTimer, &QTimer::timeout, [this] {
      if (Surface) Refresh();
    });
    return true;
  }

  void Show(TForm& form) {
    Form = &form;
    if (Surface) return Refresh();
    State = TLayerState::Shown;
    Surface = wl_compositor_create_surface(Client.Compositor);
    Layer = zwlr_layer_shell_v1_get_layer_surface(Client.LayerShell, Surface, Client.Output,
                                                  CurrentLayer(), "tarvoni");
    zwlr_layer_surface_v1_add_listener(Layer, &LayerListener, this);
    // Placed from the output's own corner, whatever panels keep for themselves.
    zwlr_layer_surface_v1_set_exclusive_zone(Layer, -1);
    ApplyKeyboard();
    Place();
    wl_surface_commit(Surface);  // the first configure comes back; the picture follows it
    wl_display_flush(Client.Display);
  }

  void Hide() {
    ToolTipTimer.stop();
    FollowTimer.stop();
    if (!Surface) return;
    zwlr_layer_surface_v1_destroy(Layer);
    wl_surface_destroy(Surface);
    Layer = nullptr;
    Surface = nullptr;
    Configured = false;
    KeyboardHere = false;
    wl_display_flush(Client.Display);
  }

  void ModalOpens() {
    if (!Surface || State == TLayerState::DialogOpen) return;
    Before = State;
    SetState(TLayerState::DialogOpen);
    // The compositor must have let the keyboard go before the dialog maps and asks for it.
    wl_display_roundtrip(Client.Display);
  }

  void ModalCloses() {
    if (!Surface) return;
    if (State == TLayerState::DialogOpen) SetState(Before);
    Refresh();
  }

  bool Shows(const TForm& form) const { return Surface && Form == &form; }

  // The surface takes the form's new bounds, and is drawn again, in one commit.
  void FollowForm() { FollowTimer.start(); }

  // --- TWaylandInput

  void PointerAt(wl_surface* surface, double x, double y) override {
    if (surface != Surface) return;
    Pointer = QPoint(static_cast<int>(x), static_cast<int>(y));
    ToolTipTimer.start();
  }
  void PointerLeft(wl_surface* surface) override {
    if (surface != Surface) return;
    ToolTipTimer.stop();
    QToolTip::hideText();
    if (TLayerState after = AfterPointerLeaves(State); after != State) SetState(after);
  }
  void Pressed(wl_surface* surface) override {
    if (surface != Surface) return;
    ToolTipTimer.stop();
    QToolTip::hideText();
    if (State == TLayerState::Shown) SetState(TLayerState::Clicked);
  }
  void KeyboardEntered(wl_surface* surface) override {
    if (surface != Surface) return;
    KeyboardHere = true;
    TForm* form = Form;
    QTimer::singleShot(0, [form] { form->Activated(); });
  }
  void KeyboardLeft(wl_surface* surface) override {
    if (surface == Surface) KeyboardHere = false;
  }
  void KeyPressed(xkb_keysym_t key, TShiftState shift) override {
    if (!KeyboardHere || !Form) return;
    QToolTip::hideText();
    TForm* form = Form;
    if (key == XKB_KEY_F4 && (shift & ssAlt)) {
      QTimer::singleShot(0, [form] { RunGuarded([form] { form->Close(); }); });
      return;
    }
    std::uint16_t virtualKey = VirtualKeyOf(key);
    QTimer::singleShot(0, [form, virtualKey, shift] {
      RunGuarded([form, virtualKey, shift] { form->KeyDown(virtualKey, shift); });
    });
  }

 private:
  static void Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t,
                        uint32_t) {
    auto* ticker = static_cast<TLayerTicker*>(data);
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    ticker->Configured = true;
    ticker->Paint();
  }
  // The compositor took the surface away (its output went): the next show makes a new one.
  static void Closed(void* data, zwlr_layer_surface_v1*) {
    static_cast<TLayerTicker*>(data)->Hide();
  }
  static constexpr zwlr_layer_surface_v1_listener LayerListener = {Configure, Closed};

  // Reads what the socket holds without waiting for more, so that the event loop never blocks
  // here; events that an earlier call read but did not dispatch go out too.
  void Dispatch() {
    wl_display* display = Client.Display;
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
      // The compositor has gone: the session is ending.
      Notifier->setEnabled(false);
      if (Application) Application->Terminate();
    }
  }

  void Place() {
    QRect bounds = Form->Handle()->geometry();
    TLayerPlace place = LayerPlaceOf(bounds.x(), bounds.y(), bounds.width(), bounds.height(),
                                     Screen->Left(), Screen->Top());
    zwlr_layer_surface_v1_set_anchor(Layer, place.Anchor);
    zwlr_layer_surface_v1_set_margin(Layer, place.MarginTop, 0, 0, place.MarginLeft);
    zwlr_layer_surface_v1_set_size(Layer, static_cast<uint32_t>(place.Width),
                                   static_cast<uint32_t>(place.Height));
    Size = QSize(place.Width, place.Height);
  }

  void Refresh() {
    Place();
    if (Configured) Paint();
    wl_surface_commit(Surface);
    wl_display_flush(Client.Display);
  }

  // The form's window drawn as Qt would draw it on the screen, at the output's scale.
  void Paint() {
    int scale = Client.OutputScale;
    TShmBuffer* buffer = Pool->Free(Size.width() * scale, Size.height() * scale);
    if (!buffer) return;
    QImage image(static_cast<uchar*>(buffer->Data), buffer->Width, buffer->Height, buffer->Stride,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Form->Handle()->palette().window().color());
    {
      QPainter painter(&image);
      Form->Handle()->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    wl_surface_set_buffer_scale(Surface, scale);
    wl_surface_attach(Surface, buffer->Buffer, 0, 0);
    wl_surface_damage(Surface, 0, 0, Size.width(), Size.height());
    buffer->Busy = true;
    wl_surface_commit(Surface);
    wl_display_flush(Client.Display);
  }

  void SetState(TLayerState state) {
    State = state;
    ApplyKeyboard();
    ApplyLayer();
    wl_surface_commit(Surface);
    wl_display_flush(Client.Display);
  }

  std::uint32_t CurrentLayer() const { return LayerOf(State, Client.Toplevels.FullScreenActive()); }

  // A full-screen window that comes up while the ticker is shown puts it under at once.
  void ApplyLayer() {
    if (Client.LayerShellVersion >= 2) zwlr_layer_surface_v1_set_layer(Layer, CurrentLayer());
  }

  void FullScreenChanged() {
    if (!Surface) return;
    ApplyLayer();
    wl_surface_commit(Surface);
    wl_display_flush(Client.Display);
  }

  // Before version 4 the layer shell knows no "on demand": a click then asks for the keyboard
  // outright, until the next show or dialog.
  void ApplyKeyboard() {
    std::uint32_t interactivity = KeyboardInteractivityOf(State);
    if (interactivity == KeyboardOnDemand && Client.LayerShellVersion < 4) interactivity = 1;
    zwlr_layer_surface_v1_set_keyboard_interactivity(Layer, interactivity);
  }

  // As Qt shows a tool-tip over one of its own windows, while the program is active: asked of
  // the widget under the pointer.
  void ShowToolTip() {
    if (!Surface || !Form || !(KeyboardHere || QApplication::activeWindow())) return;
    QWidget* window = Form->Handle();
    QWidget* target = window->childAt(Pointer);
    if (!target) target = window;
    QPoint global = Pointer + window->geometry().topLeft();
    QHelpEvent help(QEvent::ToolTip, target->mapFrom(window, Pointer), global);
    QApplication::sendEvent(target, &help);
  }

  TWaylandClient Client;
  std::unique_ptr<TShmPool> Pool;
  std::unique_ptr<QSocketNotifier> Notifier;
  TForm* Form = nullptr;
  wl_surface* Surface = nullptr;
  zwlr_layer_surface_v1* Layer = nullptr;
  bool Configured = false;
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
  TWaylandClient probe;
  probe.Connect(false);
  TWindowSystemChoice choice = ChooseWindowSystem(probe.Globals, forced, userPlatform);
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
