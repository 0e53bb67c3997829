/*
 * Keeps the shared-memory buffers that a surface's picture is painted into and that the compositor
 * reads. TShmPool::Free hands out an idle buffer or has NewBuffer make one. Busy is set where a
 * buffer is attached, and Released clears it once the compositor's release event is dispatched.
 */
#include "platform/WaylandShmPool.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>

namespace {

void Released(void* data, wl_buffer*) { static_cast<TShmBuffer*>(data)->Busy = false; }

const wl_buffer_listener BufferListener = {Released};

std::unique_ptr<TShmBuffer> NewBuffer(wl_shm* shm, int width, int height) {
  auto buffer = std::make_unique<TShmBuffer>();
  buffer->Width = width;
  buffer->Height = height;
  buffer->Stride = width * 4;
  buffer->Size = static_cast<std::size_t>(buffer->Stride) * height;
  int fd = memfd_create("tarvoni-shm", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(buffer->Size)) < 0) {
    close(fd);
    return nullptr;
  }
  void* data = mmap(nullptr, buffer->Size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  // Data is still null here, so the buffer's destructor unmaps nothing.
  if (data == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  buffer->Data = data;
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int>(buffer->Size));
  buffer->Buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, buffer->Stride, WL_SHM_FORMAT_ARGB8888);
  // The wl_buffer keeps the pool's memory alive on the compositor's side, and the mapping keeps it
  // alive here, so pool and descriptor can both go.
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_buffer_add_listener(buffer->Buffer, &BufferListener, buffer.get());
  return buffer;
}

}  // namespace

TShmBuffer::~TShmBuffer() {
  if (Buffer) wl_buffer_destroy(Buffer);
  if (Data) munmap(Data, Size);
}

TShmBuffer* TShmPool::Free(int width, int height) {
  // A busy buffer of another size stays until a later call finds it released, because the
  // compositor may still read it.
  std::erase_if(Buffers, [&](const std::unique_ptr<TShmBuffer>& buffer) {
    return !buffer->Busy && (buffer->Width != width || buffer->Height != height);
  });
  for (auto& buffer : Buffers)
    if (!buffer->Busy) return buffer.get();
  auto buffer = NewBuffer(Shm, width, height);
  if (!buffer) return nullptr;
  Buffers.push_back(std::move(buffer));
  return Buffers.back().get();
}
