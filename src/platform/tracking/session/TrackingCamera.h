#pragma once

#include <memory>

#include "platform/core/lifetime/Ref.h"
#include "platform/scene/Component.h"

namespace miravo {

class Camera;
class Material;
class Texture;

/// Draws the camera's picture behind everything that the AR camera sees, filling the screen
/// whatever its shape and cropping what does not fit. The AR camera's projection is made from the
/// picture's intrinsics with the same crop, so that content stays on its target.
///
/// The material samples "_MainTex", the picture, as it is given in "_MainTex_ST"; a replacement
/// must do the same, and may add parameters of its own.
class VideoBackground {
 public:
  const Ref<Material>& GetMaterial() const { return _material; }
  /// Null brings back the built-in one.
  void SetMaterial(Ref<Material> material);

  bool IsRendering() const { return _isRendering; }
  void StartRendering() { _isRendering = true; }
  void StopRendering() { _isRendering = false; }

  /// The latest picture; empty before the first.
  Ref<Texture> Picture() const;

 private:
  friend class TrackingCamera;
  Ref<Material> _material;
  bool _isRendering = true;
  struct Drawing;
  std::shared_ptr<Drawing> _drawing;
};

/// The session's eye, on the AR camera's object: the session runs while it is enabled. It gives
/// the camera the projection of the phone's camera and draws the picture behind it.
class TrackingCamera : public Component {
 public:
  TrackingCamera();
  ~TrackingCamera() override;

  VideoBackground& Background() { return _background; }
  const Ref<Camera>& GetCamera() const { return _camera; }

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class TrackingSession;

  VideoBackground _background;
  Ref<Camera> _camera;
};

}  // namespace miravo
