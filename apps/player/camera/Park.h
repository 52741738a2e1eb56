#pragma once

#include <array>
#include <vector>

#include "platform/render/objects/Lights.h"
#include "platform/render/objects/MeshRenderer.h"
#include "player/camera/ParkCamera.h"
#include "player/camera/ParkWalker.h"

namespace miravo {

/// The sample park that the phone's camera looks into: a paved plaza of 16 by 16 metres with house
/// fronts all round and a poster on each wall. Its light follows park time (UTC + 8 h) from day to
/// night. It lives on its own layer, which the module's cameras do not see, below the objects that
/// survive scene loads.
class Park : public Object {
 public:
  static constexpr int kLayer = 30;
  static constexpr float kHalfSide = 8;
  static constexpr float kParkTimeOffsetHours = 8;

  /// Where the posters hang, and how large they are, in metres: their centres, the way they face,
  /// and their width and height.
  struct PosterPlace {
    Vec3 centre;
    float yaw;
    Vec2 size;
  };
  static const std::array<PosterPlace, 4>& PosterPlaces();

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
  struct Front {
    Ref<MeshRenderer> renderer;
    Ref<Texture> day;
    Ref<Texture> night;
  };
  std::vector<Front> _fronts;
};

}  // namespace miravo
