#pragma once

// The headers that include GL, as this one does, are private to the render library.

#include <GLES3/gl3.h>

#include <vector>

#include "platform/core/loop/FrameLoop.h"
#include "platform/render/gl/GpuObject.h"
#include "platform/render/materials/RenderState.h"
#include "platform/render/pictures/Bitmap.h"

namespace miravo {

/// Stands for the current context, for as long as there is a renderer.
///
/// No GL state is assumed to last from one operation to the next. Drivers drop redundant changes
/// cheaply, and this way a host may use the context between frames, and one render may set off
/// another.
class Gpu {
 public:
  /// Throws `GraphicsError` when there is no renderer.
  static Gpu& Get();

  Gpu();
  ~Gpu();

  void Track(GpuObject& object) { _objects.PushBack(object); }

  /// Room for pixels on their way to or from the GPU, good until the next call.
  uint8_t* Scratch(size_t size);

 private:
  IntrusiveList<GpuObject> _objects;
  std::vector<uint8_t> _scratch;
};

[[noreturn]] void ThrowNoUsableGl(std::string_view reason);

struct GlFormat {
  GLint stored;
  GLenum channels;
  GLenum type;
};

GlFormat ToGl(PixelFormat format);

/// GL takes a place in a buffer as a pointer.
inline const void* BufferOffset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

/// With `isMirrored` the corners of a triangle's front run anticlockwise.
void ApplyState(const RenderState& state, bool isMirrored);
void ApplyScissor(const std::optional<Rect>& scissor);
void ClearBoundTarget(GLbitfield buffers, Color color = {});

}  // namespace miravo
