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
  void OnReshaped() override;

 private:
  friend class DrawContext;
  friend class Renderer;

  struct Surface {
    GpuObject framebuffer{GpuObject::Kind::Framebuffer};
    /// Not for the surface that is the texture itself.
    GpuObject color{GpuObject::Kind::Renderbuffer};
    GpuObject depth{GpuObject::Kind::Renderbuffer};
  };

  void BindAsTarget();
  void Attach(Surface& surface, int samples);

  /// What is drawn in between goes to a surface with several samples a pixel, whose contents are
  /// undefined at first and which replaces the picture in the end.
  void BeginMultisampling() { _isMultisampling = true; }
  void EndMultisampling();

  DepthBuffer _depth;
  Surface _plain;
  Surface _multisampled;
  bool _isMultisampling = false;
  mutable bool _isDue = false;
};

/// The render texture that is active: the target of code that names none, such as reading "the
/// current target" back. None stands for the screen. Whoever makes another one active puts the one
/// before back, most simply with an `ActiveTargetScope`.
class ActiveTarget {
 public:
  static Ref<RenderTexture> Get();
  static void Set(Ref<RenderTexture> target);
};

/// Remembers the active target and puts it back as it ends, also when an error leaves the scope.
class ActiveTargetScope {
 public:
  ActiveTargetScope() : _previous(ActiveTarget::Get()) {}
  ActiveTargetScope(const ActiveTargetScope&) = delete;
  ActiveTargetScope& operator=(const ActiveTargetScope&) = delete;
  ~ActiveTargetScope() { ActiveTarget::Set(std::move(_previous)); }

 private:
  Ref<RenderTexture> _previous;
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
