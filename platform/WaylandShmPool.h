#pragma once

#include <cstddef>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_shm;

// A shared-memory buffer that the compositor reads a surface's picture from: 32-bit ARGB,
// premultiplied, which QImage::Format_ARGB32_Premultiplied paints into as it stands.
struct TShmBuffer {
  wl_buffer* Buffer = nullptr;
  void* Data = nullptr;
  std::size_t Size = 0;
  int Width = 0, Height = 0, Stride = 0;
  bool Busy = false;  // attached, until the compositor releases it
  ~TShmBuffer();
};

// The buffers of one surface: a free one of the asked size is used again, others are dropped
// once released, so a window that is painted at each show keeps one or two.
class TShmPool {
 public:
  explicit TShmPool(wl_shm* shm) : Shm(shm) {}
  // A buffer that is not with the compositor, of that size in pixels; null when the memory
  // cannot be had.
  TShmBuffer* Free(int width, int height);

 private:
  wl_shm* Shm;
  std::vector<std::unique_ptr<TShmBuffer>> Buffers;
};
