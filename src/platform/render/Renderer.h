#pragma once

#include <vector>

#include "platform/render/Screen.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/drawing/RenderPipeline.h"
#include "platform/render/pictures/RenderTexture.h"

namespace miravo {

/// When pictures are drawn.
enum class Drawing {
  EveryFrame,
  /// For runs that nobody watches. The screen, a camera's target or a custom texture is drawn only
  /// once it is read or shown, at most once a frame, from the scene as it is by then.
  OnDemand,
};

/// Draws the frames: `CreateAppWide<Renderer>()`. An OpenGL ES 3 context must be current on the
/// main thread from then until the application ends. Without a renderer everything else still
/// works, short of drawing and reading back.
///
/// At `Stage::Render` it brings the textures that cameras and materials draw into up to date. It
/// then draws the other enabled cameras by depth, and the overlays, into a screen of its own, which
/// a host with a window presents.
class Renderer : public Object {
 public:
  /// Throws `GraphicsError` when no such context is current.
  Renderer();

  void SetDrawing(Drawing drawing) { _drawing = drawing; }

  /// Draws the screen now, whether or not that is due.
  void DrawScreen();
  /// The latest frame, as `PixelFormat::Rgb8`.
  Bitmap ReadScreen();

  /// Copies the latest frame to the context's default framebuffer, which has the size given.
  void Present(int width, int height);
  /// Where that puts it: centred, and as large as fits.
  static Rect PresentedArea(int width, int height);

  /// Waits until the GPU has done all that it was asked to.
  void Finish();

 private:
  friend class Camera;
  friend class RenderTexture;

  struct Item {
    Drawable* drawable;
    DrawPlace place;
    float distance;
    size_t sequence;
  };

  void RenderFrame();
  RenderTexture& CurrentScreen();
  /// Draws the enabled cameras whose target texture is `wanted`, which is null for the screen.
  void DrawCameras(const RenderTexture* wanted, RenderTexture& target);
  void DrawCameraStack(Camera& camera, RenderTexture& target);
  void DrawCamera(Camera& camera, RenderTexture& target, ClearMode clearMode);
  void DrawScene(const Camera& camera, RenderTexture& target, ClearMode clearMode);
  void DrawVisible(DrawContext& context);

  Screen& _screen = AppWide<Screen>();
  RenderPipeline& _pipeline = AppWide<RenderPipeline>();
  Drawing _drawing = Drawing::EveryFrame;
  Ref<RenderTexture> _screenTexture;
  bool _isScreenDue = true;

  // One render can set off another, so each takes the top of these for its own and leaves the rest.
  std::vector<Camera*> _cameraStack;
  std::vector<Item> _itemStack;
};

}  // namespace miravo
