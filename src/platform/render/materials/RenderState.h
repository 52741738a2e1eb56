#pragma once

#include <cstdint>

#include "platform/core/json/Json.h"

namespace miravo {

/// How a shader's colour, which is premultiplied, meets what is already there.
enum class Blend { Opaque, Alpha, Additive, Multiply };
/// Which side of a triangle is left out. From the front its corners run clockwise.
enum class Cull { Back, Front, None };
enum class Comparison { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilAction { Keep, Zero, Replace, Increment, Decrement };

/// A pixel is drawn where `reference` passes `test` against the stencil, which then gets `onPass`.
struct Stencil {
  Comparison test = Comparison::Always;
  uint8_t reference = 0;
  StencilAction onPass = StencilAction::Keep;

  bool operator==(const Stencil&) const = default;
  MIRAVO_FIELDS(test, reference, onPass)
};

/// Within a camera's picture, lower queues are drawn first.
enum class RenderQueue { Background, Opaque, Transparent };

struct RenderState {
  RenderQueue queue = RenderQueue::Opaque;
  Blend blend = Blend::Opaque;
  Cull cull = Cull::Back;
  Comparison depthTest = Comparison::LessEqual;
  bool depthWrite = true;
  bool colorWrite = true;
  Stencil stencil;

  bool operator==(const RenderState&) const = default;
  MIRAVO_FIELDS(queue, blend, cull, depthTest, depthWrite, colorWrite, stencil)
};

}  // namespace miravo
