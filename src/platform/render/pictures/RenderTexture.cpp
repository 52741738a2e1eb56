/*
 * Makes textures that can be drawn into, lends out temporary ones and keeps the active target. A
 * texture has up to two framebuffers: a plain one over its own pixels and a multisampled one.
 * `BindAsTarget` chooses between them and builds the chosen one on first use, and
 * `EndMultisampling` resolves the second into the first. An update that is due waits for
 * `CatchUp`, which calls the virtual `Redraw`.
 */
#include "platform/render/pictures/RenderTexture.h"

#include "platform/render/Renderer.h"
#include "platform/render/gl/Gpu.h"

namespace miravo {
namespace {

/// The most that every driver must offer.
constexpr int kSamples = 4;

// A texture on loan is not in `_idle`, so no two borrowers get the same one. It comes back with
// its last picture still in it.
class TexturePool : public Object {
 public:
  TexturePool() { AppWide<FrameLoop>().On(Stage::Cleanup).Add(this, &TexturePool::FreeUnwanted); }

  Ref<RenderTexture> Take(int width, int height, PixelFormat format, DepthBuffer depth) {
    const auto fitting = std::ranges::find_if(_idle, [&](const Idle& idle) {
      const RenderTexture& texture = *idle.texture;
      return texture.Width() == width && texture.Height() == height && texture.Format() == format &&
             texture.Depth() == depth;
    });
    if (fitting == _idle.end()) return Make<RenderTexture>(width, height, format, depth);
    Ref<RenderTexture> texture = std::move(fitting->texture);
    _idle.erase(fitting);
    return texture;
  }

  void PutBack(Ref<RenderTexture> texture) {
    // The next borrower must not inherit this one's filter or wrapping.
    texture->SetSampling({});
    _idle.push_back({std::move(texture)});
  }

 private:
  static constexpr int kFramesKept = 30;

  struct Idle {
    Ref<RenderTexture> texture;
    int frames = 0;
  };

  void FreeUnwanted() {
    for (Idle& idle : _idle) ++idle.frames;
    // The count starts at 0 with each return, so a texture goes at the 31st cleanup that finds it
    // unused.
    std::erase_if(_idle, [](const Idle& idle) { return idle.frames > kFramesKept; });
  }

  std::vector<Idle> _idle;
};

}  // namespace

RenderTexture::RenderTexture(int width, int height, PixelFormat format, DepthBuffer depth)
    : Texture(width, height, format), _depth(depth) {}

void RenderTexture::Clear(Color color) { DrawContext(*this).Clear(color); }

void RenderTexture::Redraw() { AppWide<Renderer>().DrawCameras(this, *this); }

void RenderTexture::CatchUp() const {
  // The flag is cleared before drawing, so a `Redraw` that samples this very texture, as a
  // double-buffered one does, does not start another.
  if (!std::exchange(_isDue, false)) return;
  // This may be in the middle of another camera's render, whose mirroring is its own.
  bool& invertCulling = AppWide<RenderPipeline>().invertCulling;
  const Finally restore(
      [&, outer = std::exchange(invertCulling, false)] { invertCulling = outer; });
  // To its readers the texture has had this picture all along.
  const_cast<RenderTexture&>(*this).Redraw();
}

void RenderTexture::OnReshaped() {
  // Their attachments have the old size. Once released they no longer exist, and `BindAsTarget`
  // builds them anew.
  _plain.framebuffer.Release();
  _multisampled.framebuffer.Release();
}

void RenderTexture::BindAsTarget() {
  Surface& surface = _isMultisampling ? _multisampled : _plain;
  // This must be asked before `Name`, which creates the framebuffer.
  const bool isNew = !surface.framebuffer.Exists();
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer.Name());
  if (isNew) Attach(surface, _isMultisampling ? kSamples : 0);
  glViewport(0, 0, Width(), Height());
  // The smaller levels no longer match once something is drawn.
  InvalidateMipmaps();
}

void RenderTexture::Attach(Surface& surface, int samples) {
  const auto attach = [&](GLenum place, GpuObject& buffer, GLenum format) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    // With 0 samples this gives ordinary storage, so one call serves both surfaces.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, Width(), Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, place, GL_RENDERBUFFER, buffer.Name());
  };
  if (samples > 0) {
    attach(GL_COLOR_ATTACHMENT0, surface.color, ToGl(Format()).stored);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Bind(), 0);
  }
  if (_depth == DepthBuffer::DepthAndStencil) {
    attach(GL_DEPTH_STENCIL_ATTACHMENT, surface.depth, GL_DEPTH24_STENCIL8);
  }

  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Otherwise the next `BindAsTarget` would find the framebuffer there and use it incomplete.
    surface.framebuffer.Release();
    throw GraphicsError(miravo::Format("This GPU cannot draw into a {0} texture of {1} by {2}.",
                                       Format(), Width(), Height()));
  }
  // New depth and stencil storage has undefined contents. Colour is left alone, since for the
  // plain surface it is the texture, which may already hold a picture.
  ClearBoundTarget(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderTexture::EndMultisampling() {
  if (!std::exchange(_isMultisampling, false)) return;
  // The flag is off by now, so this binds the plain surface for drawing and reading. The next line
  // redirects only the reading.
  BindAsTarget();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled.framebuffer.Name());
  // The scissor rectangle would also clip the blit.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

namespace {

struct ActiveTargetSlot {
  Ref<RenderTexture> target;
};

}  // namespace

Ref<RenderTexture> ActiveTarget::Get() {
  const auto* const slot = FindAppWide<ActiveTargetSlot>();
  return slot ? slot->target : nullptr;
}

void ActiveTarget::Set(Ref<RenderTexture> target) {
  // Clearing a target that was never set does not create the slot.
  if (target || FindAppWide<ActiveTargetSlot>()) {
    AppWide<ActiveTargetSlot>().target = std::move(target);
  }
}

TemporaryTexture::TemporaryTexture(int width, int height, PixelFormat format, DepthBuffer depth)
    : _texture(AppWide<TexturePool>().Take(width, height, format, depth)) {}

TemporaryTexture& TemporaryTexture::operator=(TemporaryTexture other) noexcept {
  // `other` leaves with the old texture, and its destructor puts that back into the pool.
  std::swap(_texture, other._texture);
  return *this;
}

TemporaryTexture::~TemporaryTexture() {
  auto* const pool = FindAppWide<TexturePool>();
  // Without a pool the reference is simply dropped. A moved-from object holds no texture and
  // returns nothing.
  if (pool && _texture) pool->PutBack(std::move(_texture));
}

}  // namespace miravo
