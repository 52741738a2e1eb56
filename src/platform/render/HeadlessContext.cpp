/*
 * Opens Mesa's surfaceless EGL platform and makes an OpenGL ES 3 context current with no surface
 * to draw to. A step that fails throws with the EGL error code.
 */
#include "platform/render/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/render/gl/Gpu.h"

namespace miravo {
namespace {

[[noreturn]] void Fail(std::string_view step) {
  ThrowNoUsableGl(Format("{0} failed with EGL error 0x{1:X4}", step, eglGetError()));
}

}  // namespace

HeadlessContext::HeadlessContext()
    : _display(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
  if (!_display || !eglInitialize(_display, nullptr, nullptr)) Fail("opening the driver");

  constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  // EGL creates a context for the API bound on the thread, so this comes first.
  eglBindAPI(EGL_OPENGL_ES_API);
  _context = eglCreateContext(_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
  if (!_context) Fail("creating a context");

  if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
    // The destructor does not run when the constructor throws. `Fail` reads the error code before
    // this clean-up can change it.
    const Finally destroy([this] { eglDestroyContext(_display, _context); });
    Fail("making the context current");
  }
}

// The display stays initialised: it is the whole process's, and EGL does not count its users.
HeadlessContext::~HeadlessContext() {
  // EGL puts off destroying a context that is still current.
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(_display, _context);
}

}  // namespace miravo
