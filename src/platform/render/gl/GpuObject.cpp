/*
 * Creates and deletes the different kinds of GL object through one table of function pairs. Asking
 * for a name creates the object at first and puts it on the renderer's list, and releasing it
 * undoes both, after which a name can be asked for again.
 */
#include "platform/render/gl/GpuObject.h"

#include "platform/render/gl/Gpu.h"

namespace miravo {
namespace {

struct Operations {
  void (*create)(GLsizei, GLuint*);
  void (*destroy)(GLsizei, const GLuint*);
};

/// In the order of `GpuObject::Kind`.
constexpr Operations kOperations[] = {
    {glGenTextures, glDeleteTextures},
    {glGenFramebuffers, glDeleteFramebuffers},
    {glGenRenderbuffers, glDeleteRenderbuffers},
    {glGenBuffers, glDeleteBuffers},
    {glGenVertexArrays, glDeleteVertexArrays},
    {[](GLsizei, GLuint* name) { *name = glCreateProgram(); },
     [](GLsizei, const GLuint* name) { glDeleteProgram(*name); }},
};

}  // namespace

uint32_t GpuObject::Name() {
  if (!Exists()) {
    // Comes first because it throws without a renderer, before anything is created.
    Gpu::Get().Track(*this);
    kOperations[static_cast<size_t>(_kind)].create(1, &_name);
  }
  return _name;
}

void GpuObject::Release() {
  if (!Exists()) return;
  kOperations[static_cast<size_t>(_kind)].destroy(1, &_name);
  _name = 0;
  Unlink();
}

}  // namespace miravo
