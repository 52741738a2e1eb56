/*
 * Translates render states, pixel formats, scissors and clears into GL calls, and keeps track of
 * the GL objects that exist. The functions set the switches they depend on each time instead of
 * remembering what GL has. When the tracker goes, it releases the objects that are left, while
 * their owners may live on.
 */
#include "platform/render/gl/Gpu.h"

namespace miravo {
namespace {

void SetCapability(GLenum capability, bool isEnabled) {
  isEnabled ? glEnable(capability) : glDisable(capability);
}

// GL numbers its comparisons in a row from GL_NEVER, so the enum has to keep GL's order.
GLenum ToGl(Comparison comparison) { return GL_NEVER + static_cast<GLenum>(comparison); }

GLenum ToGl(StencilAction action) {
  constexpr std::array<GLenum, 5> kActions{GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR};
  return kActions.at(static_cast<size_t>(action));
}

// Colours arrive already multiplied by their alpha. Half transparent red is (0.5, 0, 0, 0.5), and
// over white `Alpha` makes it (1, 0.5, 0.5, 1).
void ApplyBlend(Blend blend) {
  SetCapability(GL_BLEND, blend != Blend::Opaque);
  switch (blend) {
    case Blend::Opaque:
      return;
    case Blend::Alpha:
      return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Additive:
      // The second pair of factors keeps the target's alpha as it is, here and for `Multiply`.
      return glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    case Blend::Multiply:
      // The result is target * (source + 1 - alpha), so a fully transparent source leaves the
      // target unchanged.
      return glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  }
}

}  // namespace

Gpu& Gpu::Get() {
  if (Gpu* const gpu = FindAppWide<Gpu>()) return *gpu;
  throw GraphicsError("Drawing and reading back need a renderer, and the application has none.");
}

Gpu::Gpu() {
  GLint version = 0;
  // A context older than version 3 does not know this query and leaves the 0 in place, which then
  // fails the check.
  glGetIntegerv(GL_MAJOR_VERSION, &version);
  if (version < 3) ThrowNoUsableGl("no context of that version is current");
}

Gpu::~Gpu() {
  // GL puts off deleting a program while it is in use, so none may be in use when the objects go.
  glUseProgram(0);
  while (GpuObject* const object = _objects.PopFront()) object->Release();
}

uint8_t* Gpu::Scratch(size_t size) {
  // The buffer grows and never shrinks. Growing may move it, which ends the use of earlier
  // pointers.
  if (_scratch.size() < size) _scratch.resize(size);
  return _scratch.data();
}

void ThrowNoUsableGl(std::string_view reason) {
  throw GraphicsError(
      Format("There is no usable OpenGL ES 3: {0}. On Debian, install the packages libegl1, "
             "libegl-mesa0, libgles2 and libgl1-mesa-dri.",
             reason));
}

GlFormat ToGl(PixelFormat format) {
  // The rows stand in the order of `PixelFormat`, which is the index.
  constexpr std::array<GlFormat, 5> kFormats{{
      {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
      {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
      {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
      {GL_R16F, GL_RED, GL_HALF_FLOAT},
      {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
  }};
  return kFormats.at(static_cast<size_t>(format));
}

void ApplyState(const RenderState& state, bool isMirrored) {
  ApplyBlend(state.blend);
  glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);

  SetCapability(GL_CULL_FACE, state.cull != Cull::None);
  glCullFace(state.cull == Cull::Front ? GL_FRONT : GL_BACK);
  glFrontFace(isMirrored ? GL_CCW : GL_CW);

  // GL writes no depth while the test is off, so a draw that writes without comparing keeps it on
  // with `Always`.
  SetCapability(GL_DEPTH_TEST, state.depthWrite || state.depthTest != Comparison::Always);
  glDepthFunc(ToGl(state.depthTest));
  glDepthMask(state.depthWrite);

  const Stencil& stencil = state.stencil;
  // The reference is left out of the comparison, because alone it has no effect.
  const bool usesStencil = stencil != Stencil{.reference = stencil.reference};
  SetCapability(GL_STENCIL_TEST, usesStencil);
  if (!usesStencil) return;
  glStencilFunc(ToGl(stencil.test), stencil.reference, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, ToGl(stencil.onPass));
}

void ApplyScissor(const std::optional<Rect>& scissor) {
  // Switched off as well as on, or the scissor of an earlier draw would still cut this one.
  SetCapability(GL_SCISSOR_TEST, scissor.has_value());
  if (!scissor) return;
  // Of a number and a NaN, fmin and fmax give the number.
  const auto toPixel = [](float edge) {
    return static_cast<GLint>(std::lround(std::fmin(std::fmax(edge, 0.0f), 1e6f)));
  };
  // The edges are rounded and the size is their difference, so neighbours that share an edge
  // neither overlap nor leave a gap. From 10.4 to 20.6 gives a left of 10 and a width of 11. A
  // negative size would be a GL error, hence the floor of 0.
  const GLint left = toPixel(scissor->x);
  const GLint bottom = toPixel(scissor->y);
  glScissor(left, bottom, std::max(toPixel(scissor->Max().x) - left, 0),
            std::max(toPixel(scissor->Max().y) - bottom, 0));
}

void ClearBoundTarget(GLbitfield buffers, Color color) {
  // Clearing obeys the scissor and the write masks, so what an earlier draw set would otherwise
  // limit it.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  // Multiplied by alpha, as the blending expects of what is in the target.
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(buffers);
}

}  // namespace miravo
