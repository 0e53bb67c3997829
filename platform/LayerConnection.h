#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Events.h"
#include "platform/LayerShellRules.h"

// The ticker's connection to the Wayland compositor lives in a module of its own,
// libtarvoni-wayland.so (WaylandLayerConnection.cpp), that the program opens only in a Wayland
// session (WaylandModule.cpp): on X11 neither libwayland-client nor what it brings is loaded.
// The two sides share these classes' virtual functions and nothing else; no Wayland type shows
// here.

// What the compositor reports of the one layer surface, from inside TLayerConnection::Dispatch.
class TLayerEvents {
 public:
  virtual void PointerAt(double x, double y) = 0;
  virtual void PointerLeft() = 0;
  virtual void Pressed() = 0;
  // The compositor gives the keyboard to the surface, or to one that the program has destroyed
  // since (not current); it sends keys, pressed while the surface was shown, until it takes the
  // keyboard away, which it may do only after the program has destroyed the surface.
  virtual void KeyboardEntered(bool current) = 0;
  virtual void KeyboardLeft() = 0;
  // A key read through the compositor's keymap; 0 for one that the program does not look at.
  virtual void KeyPressed(std::uint16_t virtualKey, TShiftState shift) = 0;
  // The compositor has acknowledged the surface's size: it may be drawn.
  virtual void Configured() = 0;
  // The compositor took the surface away (its output went): the next show makes a new one.
  virtual void Closed() = 0;
  // A window of the desktop went full-screen or left it, or came or went.
  virtual void FullScreenChanged() = 0;

 protected:
  ~TLayerEvents() = default;
};

// A buffer of the surface to draw into: 32-bit ARGB, premultiplied, which
// QImage::Format_ARGB32_Premultiplied paints into as it stands.
struct TLayerPixels {
  void* Data = nullptr;
  int Width = 0, Height = 0, Stride = 0;
};

// One connection with at most one layer surface, on the top-left of the first output. The
// surface's settings take effect at the next Commit; Commit, Attach and Destroy send at once.
class TLayerConnection {
 public:
  virtual ~TLayerConnection() = default;

  // Connects and reads only the names of the compositor's globals; false when no compositor
  // answers.
  virtual bool ReadGlobals() = 0;
  virtual const std::vector<std::string>& Globals() const = 0;
  // Connects and binds what a layer surface needs; false when no compositor answers or it lacks
  // one of those.
  virtual bool Open(TLayerEvents& events) = 0;

  // The socket to watch, and what to do when it can be read: false once the compositor has gone.
  virtual int Fd() const = 0;
  virtual bool Dispatch() = 0;
  // Waits until the compositor has dealt with every request sent.
  virtual void Roundtrip() = 0;

  // The first output's scale.
  virtual int Scale() const = 0;
  virtual bool FullScreenActive() const = 0;

  // Makes the surface on that layer (LayerBottom, LayerTop), placed from the output's own
  // corner whatever panels keep for themselves.
  virtual void Create(std::uint32_t layer) = 0;
  virtual void Destroy() = 0;
  virtual void SetPlace(const TLayerPlace& place) = 0;
  // An older layer shell keeps the layer that the surface was made on.
  virtual void SetLayer(std::uint32_t layer) = 0;
  // KeyboardNone or KeyboardOnDemand; an older layer shell takes the keyboard outright instead.
  virtual void SetKeyboard(std::uint32_t interactivity) = 0;
  // A buffer that the compositor does not hold, of that size in pixels; null when the memory
  // cannot be had. Attach gives it to the surface, drawn at that scale over that many logical
  // pixels, and commits.
  virtual TLayerPixels* FreeBuffer(int width, int height) = 0;
  virtual void Attach(int scale, int width, int height) = 0;
  virtual void Commit() = 0;
};

// The one symbol that the module exports: it makes a connection that is not connected yet.
using TNewLayerConnection = TLayerConnection* (*)();
inline constexpr const char* NewLayerConnectionSymbol = "TarvoniNewLayerConnection";
