// The Wayland module: the layer surface's connection behind TLayerConnection, built as
// libtarvoni-wayland.so and opened by the program in a Wayland session.
#include <wayland-client.h>

#include <memory>

#include "platform/LayerConnection.h"
#include "platform/LayerShellProtocol.h"
#include "platform/WaylandClient.h"
#include "platform/WaylandShmPool.h"

namespace {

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

class TWaylandLayerConnection : public TLayerConnection, private TWaylandInput {
 public:
  bool ReadGlobals() override { return Client.Connect(false); }
  const std::vector<std::string>& Globals() const override { return Client.Globals; }

  bool Open(TLayerEvents& events) override {
    if (!Client.Connect(true) || !Client.Compositor || !Client.Shm || !Client.LayerShell)
      return false;
    Events = &events;
    Client.Input = this;
    Client.Toplevels.OnChange = [this] { Events->FullScreenChanged(); };
    Pool = std::make_unique<TShmPool>(Client.Shm);
    return true;
  }

  int Fd() const override { return wl_display_get_fd(Client.Display); }

  // Reads what the socket holds without waiting for more, so that the event loop never blocks
  // here; events that an earlier call read but did not dispatch go out too.
  bool Dispatch() override {
    wl_display* display = Client.Display;
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    return wl_display_read_events(display) >= 0 && wl_display_dispatch_pending(display) >= 0;
  }

  void Roundtrip() override { wl_display_roundtrip(Client.Display); }
  int Scale() const override { return Client.OutputScale; }
  bool FullScreenActive() const override { return Client.Toplevels.FullScreenActive(); }

  void Create(std::uint32_t layer) override {
    Surface = wl_compositor_create_surface(Client.Compositor);
    Layer = zwlr_layer_shell_v1_get_layer_surface(Client.LayerShell, Surface, Client.Output, layer,
                                                  "tarvoni");
    zwlr_layer_surface_v1_add_listener(Layer, &LayerListener, this);
    zwlr_layer_surface_v1_set_exclusive_zone(Layer, -1);
  }

  void Destroy() override {
    zwlr_layer_surface_v1_destroy(Layer);
    wl_surface_destroy(Surface);
    Layer = nullptr;
    Surface = nullptr;
    wl_display_flush(Client.Display);
  }

  void SetPlace(const TLayerPlace& place) override {
    zwlr_layer_surface_v1_set_anchor(Layer, place.Anchor);
    zwlr_layer_surface_v1_set_margin(Layer, place.MarginTop, 0, 0, place.MarginLeft);
    zwlr_layer_surface_v1_set_size(Layer, static_cast<uint32_t>(place.Width),
                                   static_cast<uint32_t>(place.Height));
  }

  void SetLayer(std::uint32_t layer) override {
    if (Client.LayerShellVersion >= 2) zwlr_layer_surface_v1_set_layer(Layer, layer);
  }

  // Before version 4 the layer shell knows no "on demand": a click then asks for the keyboard
  // outright, until the next show or dialog.
  void SetKeyboard(std::uint32_t interactivity) override {
    if (interactivity == KeyboardOnDemand && Client.LayerShellVersion < 4) interactivity = 1;
    zwlr_layer_surface_v1_set_keyboard_interactivity(Layer, interactivity);
  }

  TLayerPixels* FreeBuffer(int width, int height) override {
    Buffer = Pool->Free(width, height);
    if (!Buffer) return nullptr;
    Pixels = {Buffer->Data, Buffer->Width, Buffer->Height, Buffer->Stride};
    return &Pixels;
  }

  void Attach(int scale, int width, int height) override {
    wl_surface_set_buffer_scale(Surface, scale);
    wl_surface_attach(Surface, Buffer->Buffer, 0, 0);
    wl_surface_damage(Surface, 0, 0, width, height);
    Buffer->Busy = true;
    Commit();
  }

  void Commit() override {
    wl_surface_commit(Surface);
    wl_display_flush(Client.Display);
  }

 private:
  static void Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t,
                        uint32_t) {
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    static_cast<TWaylandLayerConnection*>(data)->Events->Configured();
  }
  static void Closed(void* data, zwlr_layer_surface_v1*) {
    static_cast<TWaylandLayerConnection*>(data)->Events->Closed();
  }
  static constexpr zwlr_layer_surface_v1_listener LayerListener = {Configure, Closed};

  // --- TWaylandInput: only what concerns the layer surface goes on

  bool Ours(wl_surface* surface) const { return Surface && surface == Surface; }
  void PointerAt(wl_surface* surface, double x, double y) override {
    if (Ours(surface)) Events->PointerAt(x, y);
  }
  void PointerLeft(wl_surface* surface) override {
    if (Ours(surface)) Events->PointerLeft();
  }
  void Pressed(wl_surface* surface) override {
    if (Ours(surface)) Events->Pressed();
  }
  // Every surface of this connection is the layer surface of one show or another: the keyboard
  // is the ticker's from an enter to a leave, also where the surface has gone meanwhile.
  void KeyboardEntered(wl_surface* surface) override { Events->KeyboardEntered(Ours(surface)); }
  void KeyboardLeft(wl_surface*) override { Events->KeyboardLeft(); }
  void KeyPressed(xkb_keysym_t key, TShiftState shift) override {
    Events->KeyPressed(VirtualKeyOf(key), shift);
  }

  TWaylandClient Client;
  std::unique_ptr<TShmPool> Pool;  // its buffers go before the connection
  TLayerEvents* Events = nullptr;
  wl_surface* Surface = nullptr;
  zwlr_layer_surface_v1* Layer = nullptr;
  TShmBuffer* Buffer = nullptr;
  TLayerPixels Pixels;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TLayerConnection* TarvoniNewLayerConnection() {
  return new TWaylandLayerConnection;
}
