#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/objects/Lights.h"
#include "platform/render/objects/MeshRenderer.h"
#include "platform/render/pictures/Bitmap.h"
#include "player/camera/ParkCamera.h"
#include "player/camera/ParkWalker.h"

namespace miravo {

/// A poster on one of the park's walls, in metres. Its own frame has its origin at the poster's
/// centre, x along its width and y up its height as a visitor in front of it sees them, and z into
/// the wall: the frame in which a tracker reports an image target's pose.
struct ParkPoster {
  /// What the poster's image target is called.
  std::string_view name;
  Vec3 centre;
  /// Degrees about y; at 0 the poster faces -z.
  float yaw = 0;
  /// The printed width and height.
  Vec2 size;

  /// From the poster's frame to the park's.
  Mat4 ToPark() const;
  /// Top left, top right, bottom right and bottom left, as seen from in front, in the park.
  std::array<Vec3, 4> Corners() const;
  /// The printed picture of the park's poster of this name, drawn anew on each call; the same
  /// every time. Throws `KeyNotFoundError` for a name that the park has no poster of.
  Bitmap Picture() const;
};

/// The sample park that the phone's camera looks into: a paved plaza of 16 by 16 metres with house
/// fronts all round and a poster beside each wall's shop. Its light follows park time (UTC + 8 h):
/// by night the plaster goes dark and windows, shops and the lamps by the posters are lit.
///
/// It lives on its own layer, which the module's cameras do not see, below the objects that survive
/// scene loads. Keep it as a plain member or local, not in a `Ref`: it takes the plaza down the
/// moment it is destroyed, so that a park made next sees nothing of it. Park axes are the scene's:
/// left-handed, y up, the plaza's centre at the origin on the ground.
class Park : public Object {
 public:
  static constexpr int kLayer = 30;
  static constexpr float kHalfSide = 8;
  static constexpr float kParkTimeOffsetHours = 8;

  static std::span<const ParkPoster> Posters();

  /// Draws the park's pictures on the application's first park, and shares them with later ones.
  explicit Park(ParkCameraSettings camera = {});
  ~Park() override;

  ParkWalker& Walker() const { return *_walker; }
  ParkCamera& Camera() const { return *_camera; }

  /// From 0 at night to 1 by day, for this hour of park time.
  static float Daylight(double parkHour);

 private:
  Ref<SceneObject> AddPart(const std::string& name, Primitive shape, Vec3 position, Vec3 degrees,
                           Vec3 scale, Ref<Texture> texture, Vec4 tiling = {1, 1, 0, 0});
  void BuildPlaza();
  void FollowParkTime();

  Ref<SceneObject> _root;
  Ref<ParkWalker> _walker;
  Ref<ParkCamera> _camera;

  Ref<SunLight> _sun;
  Ref<AmbientLight> _ambient;
  std::vector<Ref<LampLight>> _lamps;
  /// What glows at night: the house fronts through their glow pictures, and the lamps' globes.
  std::vector<Ref<MeshRenderer>> _windows;
  std::vector<Ref<MeshRenderer>> _globes;
};

}  // namespace miravo
