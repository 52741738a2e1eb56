#pragma once

#include <memory>

#include "platform/core/base/Math.h"
#include "platform/core/lifetime/Ref.h"
#include "platform/scene/Component.h"

namespace miravo {

class Camera;
class Material;
class Texture;
struct CameraFrame;
class TrackingCamera;
namespace tracking {
struct Intrinsics;
}

/// The part of a camera picture that a screen of another shape shows when the picture fills it:
/// in the picture's pixels, from its top left corner with y down. What does not fit is cut off
/// evenly on both sides.
Rect VisiblePart(Vec2 pictureSize, Vec2 screenSize);

/// The projection that sees the world as the camera that took the picture does, over the visible
/// part of it: a point in front of the camera lands where the picture shows it on the screen.
/// Our axes: left-handed, y up, looking along +z.
Mat4 ProjectionOf(const tracking::Intrinsics& camera, Vec2 screenSize, float nearPlane,
                  float farPlane);

/// Draws the camera's picture behind everything that the AR camera sees, filling its view whatever
/// its shape. The material samples "_MainTex", the picture, through "_MainTex_ST", which holds the
/// visible part; a replacement must do the same, and may add parameters of its own.
class VideoBackground {
 public:
  VideoBackground();
  ~VideoBackground();

  /// The built-in one until it is replaced.
  const Ref<Material>& GetMaterial() const { return _material; }
  /// Null brings back the built-in one.
  void SetMaterial(Ref<Material> material);

  bool IsRendering() const { return _isRendering; }
  void StartRendering() { _isRendering = true; }
  void StopRendering() { _isRendering = false; }

  /// The latest picture; empty before the first.
  const Ref<Texture>& Picture() const { return _picture; }
  /// "_MainTex_ST" of the latest picture on the AR camera's view.
  Vec4 PictureArea() const { return _area; }

 private:
  friend class TrackingCamera;
  struct Drawing;

  void Show(TrackingCamera& camera, bool isShown);
  void Take(const CameraFrame& picture, Vec2 viewSize);

  Ref<Material> _material;
  bool _isRendering = true;
  Ref<Texture> _picture;
  Vec4 _area{1, 1, 0, 0};
  uint64_t _pictureNumber = 0;
  std::unique_ptr<Drawing> _drawing;
};

/// The session's eye, on the AR camera's object: the session runs while it is enabled. Each frame
/// it gives the camera the projection of the phone's camera and draws the picture behind.
class TrackingCamera : public Component {
 public:
  TrackingCamera();
  ~TrackingCamera() override;

  VideoBackground& Background() { return _background; }
  /// The camera on the same object.
  Ref<Camera> GetCamera() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Step();

  VideoBackground _background;
};

}  // namespace miravo
