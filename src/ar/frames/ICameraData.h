#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/core/lifetime/Ref.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

class Texture;

/// How a camera frame's raw pixels are laid out, as a texture would be.
enum class GraphicsFormat {
  None,
  B5G6R5_UNormPack16,
  R8_UNorm,
  R8G8B8_SRGB,
  R8G8B8A8_SRGB,
  B8G8R8A8_SRGB,
  B8G8R8A8_UNorm,
};

/// The bytes of a frame's pixels, which it keeps alive.
struct RawPixels {
  std::shared_ptr<const void> owner;
  const uint8_t* data = nullptr;
  /// Pixels, each `stride` bytes after the one before.
  size_t count = 0;
  size_t stride = 0;
};

/// A view of `T` values over raw pixels, one per pixel.
template <class T>
class RawView {
 public:
  RawView() = default;
  explicit RawView(RawPixels pixels) : _pixels(std::move(pixels)) {}

  size_t size() const { return _pixels.count; }
  bool empty() const { return _pixels.count == 0; }
  /// Bytes from one element to the next.
  size_t Stride() const { return _pixels.stride; }
  T operator[](size_t index) const {
    T value{};
    std::memcpy(&value, _pixels.data + index * _pixels.stride, std::min(sizeof(T), _pixels.stride));
    return value;
  }

 private:
  RawPixels _pixels;
};

/// The current camera frame, as a texture and as raw pixels. Fetched at most once a frame.
class ICameraData {
 public:
  virtual ~ICameraData() = default;

  /// Empty without a frame, or for a format that has no texture.
  virtual Ref<Texture> CameraTexture() = 0;
  virtual int Width() = 0;
  virtual int Height() = 0;
  virtual int BufferWidth() = 0;
  virtual int BufferHeight() = 0;
  /// In bytes.
  virtual int BufferStride() = 0;
  virtual GraphicsFormat RawDataFormat() = 0;
  virtual RawPixels GetRawPixels() = 0;
  virtual Task<RawPixels> GetRawDataAsync() = 0;

  template <class T>
  RawView<T> GetRawData() {
    return RawView<T>(GetRawPixels());
  }
};

}  // namespace miravo
