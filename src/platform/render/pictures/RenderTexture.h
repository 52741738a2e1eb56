#pragma once

#include "platform/render/pictures/Texture.h"

namespace miravo {

enum class DepthBuffer { None, DepthAndStencil };

/// A texture that can be drawn into: by a camera, by `Blit`, or through a `DrawContext`. It starts
/// transparent. `RgbaHalf` keeps colours that are brighter than white.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, PixelFormat format = PixelFormat::Rgba8,
                DepthBuffer depth = DepthBuffer::DepthAndStencil);

  DepthBuffer Depth() const { return _depth; }

  /// Fills it, and resets its depth and stencil.
  void Clear(Color color = {0, 0, 0, 0});

 protected:
  /// Draws this frame's picture: by default, with the cameras that have it as their target.
  virtual void Redraw();
  /// Has `Redraw` called before the texture is next sampled or read.
  void MarkDue() { _isDue = true; }
  void CatchUp() const override;

 private:
  friend class DrawContext;
  friend class Renderer;

  // The attachments would no longer fit.
  using Texture::SetPixels;

  void BindAsTarget();

  DepthBuffer _depth;
  GpuObject _framebuffer{GpuObject::Kind::Framebuffer};
  GpuObject _depthBuffer{GpuObject::Kind::Renderbuffer};
  mutable bool _isDue = false;
};

/// A render texture on loan from a pool, to which it goes back with this handle. What it holds at
/// first is undefined. The pool frees those that nobody has asked for in a while.
class TemporaryTexture {
 public:
  TemporaryTexture(int width, int height, PixelFormat format = PixelFormat::Rgba8,
                   DepthBuffer depth = DepthBuffer::None);
  TemporaryTexture(TemporaryTexture&&) = default;
  TemporaryTexture& operator=(TemporaryTexture other) noexcept;
  ~TemporaryTexture();

  RenderTexture& operator*() const { return *_texture; }
  RenderTexture* operator->() const { return &*_texture; }

 private:
  Ref<RenderTexture> _texture;
};

}  // namespace miravo
