#pragma once

#include "platform/render/gl/GpuObject.h"

namespace miravo {

/// An OpenGL ES 3 context that needs no display, current on this thread for as long as it lives.
/// It must outlive the `Renderer`, as it does when it is made app-wide first.
class HeadlessContext {
 public:
  /// Throws a `GraphicsError` that says what to install.
  HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;
  ~HeadlessContext();

 private:
  void* _display;
  void* _context = nullptr;
};

}  // namespace miravo
