/*
 * Fills a texture by blitting through a material. The start of a frame only marks a real-time
 * texture as due, and `Redraw` does the work later, so several updates before a read cost one
 * draw.
 */
#include "platform/render/pictures/CustomRenderTexture.h"

#include "platform/core/loop/FrameLoop.h"
#include "platform/render/drawing/Blit.h"

namespace miravo {

CustomRenderTexture::CustomRenderTexture(int width, int height, PixelFormat format,
                                         Ref<Material> filling)
    : RenderTexture(width, height, format, DepthBuffer::None), material(std::move(filling)) {
  AppWide<FrameLoop>().On(Stage::Begin).Add(this, &CustomRenderTexture::BeginFrame);
}

void CustomRenderTexture::SetUpdateMode(TextureUpdate mode) {
  if (std::exchange(_mode, mode) != mode) BeginFrame();
}

void CustomRenderTexture::BeginFrame() {
  if (_mode == TextureUpdate::Realtime) MarkDue();
}

void CustomRenderTexture::Redraw() {
  if (!material) return;
  std::optional<TemporaryTexture> copy;
  // Declared after `copy`, so it runs first: `_previous` drops the texture before that returns to
  // the pool.
  const Finally forget([this] { _previous.Clear(); });
  if (isDoubleBuffered) {
    // A shader cannot reliably sample the texture it draws into, hence the copy.
    Blit(*this, *copy.emplace(Width(), Height(), Format()));
    _previous.SetTexture("_SelfTexture", **copy);
  }
  const Ref<Texture> source = material->MainTexture();
  Blit(source ? *source : White(), *this, {.material = material.Get(), .properties = &_previous});
}

}  // namespace miravo
