#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/render/pictures/RenderTexture.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

/// A set of layers. A file lists their numbers.
struct LayerMask {
  uint32_t bits = ~0u;

  static LayerMask Only(int layer) { return {1u << layer}; }
  bool Has(int layer) const { return (bits >> layer & 1) != 0; }
  bool operator==(const LayerMask&) const = default;
};

MIRAVO_DECLARE_CODEC(LayerMask);

/// What a camera clears before it draws. `Color` also clears the depth.
enum class ClearMode { Color, Depth, Nothing };

/// Looks along its object's z axis, whatever that object's scale. While it is enabled it is drawn
/// every frame, over all of the screen or of its target texture.
///
/// A screen point is in the pixels of that target, and a viewport point runs from (0, 0) at its
/// bottom left to (1, 1). The z of both is the distance ahead of the camera.
class Camera : public Component {
 public:
  /// The first enabled camera that is marked as the main one.
  static Ref<Camera> Main();

  bool isMain = false;
  bool orthographic = false;
  /// From the bottom to the top, in degrees.
  float fieldOfView = 60;
  /// Half the height that an orthographic camera sees.
  float orthographicSize = 5;
  float nearPlane = 0.1f;
  float farPlane = 1000;

  /// Cameras with a higher depth are drawn later.
  float depth = 0;
  LayerMask cullingMask;
  ClearMode clearMode = ClearMode::Color;
  Color backgroundColor{0, 0, 0, 1};
  /// Smooths the edges of meshes, at a cost. Only with `ClearMode::Color`.
  bool antialiasing = false;
  /// Cameras that are drawn over this one's picture, wherever that goes, and not by themselves.
  std::vector<Ref<Camera>> stack;
  /// Empty for the screen.
  Ref<RenderTexture> targetTexture;

  Vec2 PixelSize() const;
  float Aspect() const;

  /// From the world to the camera's space.
  Mat4 View() const;
  Mat4 Projection() const { return _projection ? *_projection : DefaultProjection(); }
  /// The one that follows from the fields.
  Mat4 DefaultProjection() const;
  /// Holds until it is reset. It looks along +z, and depth runs from -1 to 1.
  void SetProjection(const Mat4& projection) { _projection = projection; }
  void ResetProjection() { _projection.reset(); }

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// Starts on the near plane.
  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const { return ViewportPointToRay(screen / PixelSize()); }
  /// What it sees at a distance, in its own space: bottom left, top left, top right, bottom right.
  std::array<Vec3, 4> FrustumCorners(float distance) const;

  /// Draws the camera's picture now, enabled or not, with the shape of `target`.
  void RenderInto(RenderTexture& target);

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;

  Vec3 ViewportToViewPoint(Vec3 viewport) const;

  std::optional<Mat4> _projection;
  /// During a render.
  const RenderTexture* _currentTarget = nullptr;
};

}  // namespace miravo
