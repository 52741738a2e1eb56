/*
 * Draws cameras and overlays into a texture of the screen's size, which a host can then present or
 * read. `RenderFrame` marks the pictures as due and either draws them at once or leaves them until
 * they are asked for. `DrawCameras` puts the cameras in order, each passes with its stack through
 * `DrawCamera` to `DrawScene`, and `DrawVisible` sorts and draws what is seen. Handlers can set
 * off a render inside another, so the two shared stacks are used from a remembered position
 * upwards and cut back to it at the end.
 */
#include "platform/render/Renderer.h"

#include "platform/render/drawing/Blit.h"
#include "platform/render/gl/Gpu.h"
#include "platform/render/post/PostProcessVolume.h"

namespace miravo {
namespace {

/// Whether any of the sphere is on the inner side of all six planes of the view.
bool IsInView(const Mat4& viewProjection, Vec3 center, float radius) {
  // A point's clip coordinates are its products with these rows. It is inside when x, y and z each
  // lie between -w and w, so w + x and w - x, for instance, must not be negative.
  const Mat4 rows = glm::transpose(viewProjection);
  for (int axis = 0; axis < 3; ++axis) {
    for (const Vec4& plane : {rows[3] + rows[axis], rows[3] - rows[axis]}) {
      // The planes are not normalised, so the radius is scaled to match: with a normal of length 2
      // and a radius of 3, the sphere is out below -6. One near a corner may pass although it is
      // outside.
      if (glm::dot(plane, Vec4(center, 1)) < -radius * glm::length(Vec3(plane))) return false;
    }
  }
  return true;
}

bool IsVisible(const DrawPlace& place, const DrawContext& context) {
  const Camera* const camera = context.GetCamera();
  // Overlays belong to the pass without a camera, and everything else to the passes with one.
  if (!camera || place.isOverlay) return !camera && place.isOverlay;
  // A place tied to one camera skips the test of the culling mask.
  if (place.onlyCamera ? place.onlyCamera != camera : !camera->cullingMask.Has(place.layer)) {
    return false;
  }
  return !place.radius || IsInView(context.ViewProjection(), place.center, *place.radius);
}

/// Smaller for what is drawn earlier.
float SortingDistance(const DrawPlace& place, const DrawContext& context) {
  const float ahead = (context.View() * Vec4(place.center, 1)).z;
  // NaN has no place in an order, and would break the sort.
  if (place.isOverlay || std::isnan(ahead)) return 0;
  // Transparent things go from far to near and others from near to far: distances of 2 and 5
  // become -2 and -5, which puts the 5 first.
  return place.queue == RenderQueue::Transparent ? -ahead : ahead;
}

}  // namespace

Renderer::Renderer() {
  CreateAppWide<Gpu>();
  AppWide<FrameLoop>().On(Stage::Render).Add(this, &Renderer::RenderFrame);
}

void Renderer::RenderFrame() {
  _isScreenDue = true;
  for (const Camera* camera : _pipeline._cameras) {
    if (camera->targetTexture) camera->targetTexture->MarkDue();
  }
  if (_drawing == Drawing::OnDemand) return;

  // NOLINTNEXTLINE(modernize-loop-convert): a camera's handlers may enable and disable cameras.
  for (size_t index = 0; index < _pipeline._cameras.size(); ++index) {
    if (const auto* target = _pipeline._cameras[index]->targetTexture.Get()) target->CatchUp();
  }
  DrawScreen();
}

void Renderer::DrawScreen() {
  if (!_screenTexture || _screenTexture->Size() != _screen.Size()) {
    _screenTexture = Make<RenderTexture>(_screen.Width(), _screen.Height());
  }
  // Cleared before drawing, so that a handler that reads the screen meanwhile gets the texture as
  // it stands and does not start this again.
  _isScreenDue = false;
  _screenTexture->Clear({0, 0, 0, 1});
  DrawCameras(nullptr, *_screenTexture);
  // A context without a camera lets only overlays through `IsVisible`.
  DrawContext overlays(*_screenTexture);
  overlays.ClearStencil();
  DrawVisible(overlays);
}

RenderTexture& Renderer::CurrentScreen() {
  if (_isScreenDue) DrawScreen();
  return *_screenTexture;
}

Bitmap Renderer::ReadScreen() { return CurrentScreen().ReadPixels(PixelFormat::Rgb8); }

Rect Renderer::PresentedArea(int width, int height) {
  const Vec2 window(width, height);
  const Vec2 screen = AppWide<Screen>().Size();
  // The smaller ratio makes both sides fit. A screen of 800 x 600 in a window of 1000 x 600 has
  // the ratios 1.25 and 1, so it keeps its size and starts at x = 100.
  const Vec2 size = glm::round(screen * std::min(window.x / screen.x, window.y / screen.y));
  const Vec2 corner = glm::floor((window - size) / 2.0f);
  return Rect::Between(corner, corner + size);
}

void Renderer::Present(int width, int height) {
  RenderTexture& screen = CurrentScreen();
  screen.BindAsTarget();
  // Only the drawing side changes, so the blit still reads from the screen texture. The clear then
  // blackens the margins around the picture.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  ClearBoundTarget(GL_COLOR_BUFFER_BIT, {0, 0, 0, 1});
  const Rect area = PresentedArea(width, height);
  const glm::ivec2 min = area.Min();
  const glm::ivec2 max = area.Max();
  glBlitFramebuffer(0, 0, screen.Width(), screen.Height(), min.x, min.y, max.x, max.y,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Or the host's own drawing would change our last mesh.
  glBindVertexArray(0);
}

void Renderer::Finish() { glFinish(); }

void Renderer::DrawCameras(const RenderTexture* wanted, RenderTexture& target) {
  // A camera in another's stack is drawn along with that one, and must not be drawn a second time
  // by itself.
  const auto isStacked = [&](const Camera* camera) {
    return std::ranges::any_of(_pipeline._cameras, [&](const Camera* base) {
      return std::ranges::count(base->stack, camera, &Ref<Camera>::Get) > 0;
    });
  };

  const size_t first = _cameraStack.size();
  const Finally pop([&] { _cameraStack.resize(first); });
  for (Camera* camera : _pipeline._cameras) {
    if (camera->targetTexture.Get() != wanted || isStacked(camera)) continue;
    // Inserting after equal depths keeps such cameras in the order of the pipeline's list.
    const auto deeper = std::ranges::upper_bound(_cameraStack.begin() + first, _cameraStack.end(),
                                                 camera->depth, {}, &Camera::depth);
    _cameraStack.insert(deeper, camera);
  }
  for (size_t index = first; index < _cameraStack.size(); ++index) {
    Camera& camera = *_cameraStack[index];
    // Asked only now, since the handlers of a camera drawn before may have disabled this one. A
    // failure is logged, and the next camera still gets its turn.
    if (camera.IsActiveAndEnabled()) LogFailureOf([&] { DrawCameraStack(camera, target); });
  }
}

void Renderer::DrawCameraStack(Camera& camera, RenderTexture& target) {
  DrawCamera(camera, target, camera.clearMode);
  // NOLINTNEXTLINE(modernize-loop-convert): a handler may change the stack.
  for (size_t index = 0; index < camera.stack.size(); ++index) {
    Camera* const above = camera.stack[index].Get();
    if (above && above->IsActiveAndEnabled()) DrawCamera(*above, target, ClearMode::Depth);
  }
}

void Renderer::DrawCamera(Camera& camera, RenderTexture& target, ClearMode clearMode) {
  if (camera._currentTarget) throw InvalidOperationError("The camera is already being drawn.");
  camera._currentTarget = &target;
  _pipeline.OnBeginCamera.RaiseAndLogErrors(camera);
  // Runs on the early returns and on exceptions too, so each begin has its end and the camera can
  // be drawn again.
  const Finally end([&] {
    _pipeline.OnEndCamera.RaiseAndLogErrors(camera);
    camera._currentTarget = nullptr;
  });

  // A handler may have destroyed it.
  if (!camera.IsAlive()) return;
  const auto volume = camera.Owner().GetComponent<PostProcessVolume>();
  if (!volume || !volume->HasEffect()) return DrawScene(camera, target, clearMode);

  const TemporaryTexture picture(target.Width(), target.Height(), PixelFormat::RgbaHalf,
                                 DepthBuffer::DepthAndStencil);
  // The effect needs the whole picture, so what the target already holds is copied in first. With
  // `ClearMode::Color` it would be cleared away anyway.
  if (clearMode != ClearMode::Color) {
    picture->Clear();
    Blit(target, *picture);
  }
  DrawScene(camera, *picture, clearMode);
  volume->Apply(*picture, target);
}

void Renderer::DrawScene(const Camera& camera, RenderTexture& target, ClearMode clearMode) {
  if (camera.antialiasing && clearMode == ClearMode::Color) target.BeginMultisampling();
  const Finally resolve([&] { target.EndMultisampling(); });

  DrawContext context(target, camera);
  if (clearMode == ClearMode::Color) context.Clear(camera.backgroundColor);
  if (clearMode == ClearMode::Depth) context.Clear(std::nullopt);
  DrawVisible(context);
}

void Renderer::DrawVisible(DrawContext& context) {
  const size_t first = _itemStack.size();
  const Finally pop([&] { _itemStack.resize(first); });
  _pipeline._drawables.ForEach([&](Drawable& drawable) {
    LogFailureOf([&] {
      const DrawPlace place = drawable.Place();
      if (!IsVisible(place, context)) return;
      // The sequence settles ties by the order of the walk, as the sort is not stable.
      _itemStack.push_back({&drawable, place, SortingDistance(place, context), _itemStack.size()});
    });
  });

  std::ranges::sort(_itemStack.begin() + first, _itemStack.end(), {}, [](const Item& item) {
    return std::tuple(item.place.queue, item.place.sortingOrder, item.distance, item.sequence);
  });
  for (size_t index = first; index < _itemStack.size(); ++index) {
    // By index, because drawing may set off another render that adds to the vector and moves its
    // storage.
    LogFailureOf([&] { _itemStack[index].drawable->Draw(context); });
  }
}

}  // namespace miravo
