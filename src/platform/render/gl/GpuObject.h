#pragma once

#include <cstdint>

#include "platform/core/base/Errors.h"
#include "platform/core/base/IntrusiveList.h"

namespace miravo {

MIRAVO_ERROR(GraphicsError, Error);

/// Owns one GL object, which is created when it is first needed. The renderer takes all that are
/// left with it when it goes, so an owner may be created before it and destroyed after it.
class GpuObject : public ListLink {
 public:
  enum class Kind { Texture, Framebuffer, Renderbuffer, Buffer, VertexArray, Program };

  explicit GpuObject(Kind kind) : _kind(kind) {}
  ~GpuObject() { Release(); }

  bool Exists() const { return _name != 0; }
  /// Creates the object if need be. Throws `GraphicsError` when there is no renderer.
  uint32_t Name();
  void Release();

 private:
  Kind _kind;
  uint32_t _name = 0;
};

}  // namespace miravo
