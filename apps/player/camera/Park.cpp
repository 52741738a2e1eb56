/*
 * Builds the rendered park that stands in for the phone's camera view, and keeps its light in step
 * with the app's clock. The constructor builds the houses, posters, lamps and sky under one root,
 * then adds the walker and the camera, which share the eye object. FollowParkTime sets sun,
 * ambient light, windows, lamps and sky colour from a single daylight value, once at the end of
 * construction and then in each LateUpdate. Textures are shared by all parks of the application.
 */
#include "player/camera/Park.h"

#include <cmath>
#include <numbers>

#include "platform/core/base/Format.h"
#include "platform/core/loop/Clock.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "player/camera/ParkArt.h"

namespace miravo {
namespace {

// Blends linearly and does not clamp, so callers keep `amount` from 0 to 1.
Color Mix(Color from, Color to, float amount) {
  return Color::FromVec4(glm::mix(from.ToVec4(), to.ToVec4(), amount));
}

const Color kDaySky{0.55f, 0.74f, 0.93f};
const Color kNightSky{0x12 / 255.0f, 0x0e / 255.0f, 0x26 / 255.0f};
const Color kLampLight{1, 0.82f, 0.55f};
const Color kWindowLight{1, 0.78f, 0.42f};

constexpr PropertyId kEmission = "_Emission";
constexpr PropertyId kEmissionMap = "_EmissionMap";

// Four walls of two houses. BuildPlaza's index, wall * 2 + house, runs up to 7 and reads the
// heights, fronts and glows alike.
constexpr int kHouseCount = 8;

/// The park's pictures, drawn once for the application: several parks in one run (a test, the
/// photos for the datasets) share them.
struct ParkTextures {
  ParkTextures() {
    const Sampling repeated{.filter = TextureFilter::Mipmapped, .wrap = TextureWrap::Repeat};
    const Sampling clamped{.filter = TextureFilter::Mipmapped};
    paving = Make<Texture>(ParkArt::Paving(7), repeated);
    for (int house = 0; house < kHouseCount; ++house) {
      auto [picture, glow] = ParkArt::Facade(static_cast<uint32_t>(100 + house));
      fronts.push_back(Make<Texture>(picture, clamped));
      glows.push_back(Make<Texture>(glow, clamped));
    }
    // Kept in the order of Posters(), since BuildPlaza uses one index for both.
    for (const ParkPoster& poster : Park::Posters()) {
      posters.push_back(Make<Texture>(poster.Picture(), clamped));
    }
  }

  Ref<Texture> paving;
  std::vector<Ref<Texture>> fronts;
  std::vector<Ref<Texture>> glows;
  std::vector<Ref<Texture>> posters;
};

}  // namespace

// The poster is turned about its own centre first and then moved; the other way round, the turn
// would swing it about the park's origin.
Mat4 ParkPoster::ToPark() const {
  return glm::translate(Mat4(1), centre) * glm::mat4_cast(FromEuler({0, yaw, 0}));
}

// Goes round from the poster's own -x, +y corner to +x, +y, then down and back. PosterLumi, 0.8 by
// 1.2 and unturned at (-2.2, 1.7), has its first corner at x -2.6, y 2.3.
std::array<Vec3, 4> ParkPoster::Corners() const {
  const Mat4 toPark = ToPark();
  std::array<Vec3, 4> corners;
  const Vec2 half = size / 2.0f;
  const Vec2 signs[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (size_t index = 0; index < corners.size(); ++index) {
    corners[index] = Vec3(toPark * Vec4(signs[index] * half, 0, 1));
  }
  return corners;
}

Bitmap ParkPoster::Picture() const {
  // By name, so that a copy draws the same picture.
  const auto posters = Park::Posters();
  const auto found = std::ranges::find(posters, name, &ParkPoster::name);
  if (found == posters.end()) throw KeyNotFoundError(Format("The park has no poster '{0}'.", name));
  return ParkArt::Poster(static_cast<int>(found - posters.begin()));
}

// The array is static, so the span stays valid after the call. Its order matters: Picture() takes
// a poster's place in it as the number of the artwork.
std::span<const ParkPoster> Park::Posters() {
  // Beside the shop doors, at a height a visitor looks at, a little off each wall.
  static const std::array<ParkPoster, ParkArt::kPosterCount> posters{{
      {"PosterLumi", {-2.2f, 1.7f, kHalfSide - 0.02f}, 0, {0.8f, 1.2f}},
      {"PosterLanterns", {kHalfSide - 0.02f, 1.7f, 2.2f}, 90, {0.8f, 1.2f}},
      {"PosterFireworks", {2.2f, 1.7f, -kHalfSide + 0.02f}, 180, {0.8f, 1.2f}},
      {"PosterCarousel", {-kHalfSide + 0.02f, 1.7f, -2.2f}, -90, {0.8f, 1.2f}},
  }};
  return posters;
}

Park::Park(ParkCameraSettings camera) {
  _root = SceneObject::Create("Park", &AppWide<SceneManager>().PersistentRoot());
  _root->SetLayer(kLayer);
  BuildPlaza();
  const auto eye = SceneObject::Create("Eye", _root);
  _walker = Make<ParkWalker>(eye, kHalfSide - 0.4f);
  _camera = Make<ParkCamera>(eye, kLayer, camera);
  // Needs the sun, the ambient light and the camera made above. Called here so that the park is
  // lit before its first LateUpdate.
  FollowParkTime();
  AppWide<FrameLoop>().On(Stage::LateUpdate).Add(this, &Park::FollowParkTime);
}

Park::~Park() {
  // At once, so that a park made next does not share the plaza and the lights with this one.
  if (_root) _root->DestroyNow();
}

// Each part gets the layer that the camera was made with. `tiling` holds the texture's scale in x
// and y and its offset in z and w; posts and lamps pass no texture.
Ref<SceneObject> Park::AddPart(const std::string& name, Primitive shape, Vec3 position,
                               Vec3 degrees, Vec3 scale, Ref<Texture> texture, Vec4 tiling) {
  const auto part = SceneObject::Create(name, _root);
  part->SetLayer(kLayer);
  part->GetTransform().SetLocal(position, FromEuler(degrees), scale);
  part->AddComponent<MeshFilter>([&](MeshFilter& filter) { filter.primitive = shape; });
  part->AddComponent<MeshRenderer>([&](MeshRenderer& renderer) {
    renderer.texture = std::move(texture);
    renderer.properties.SetVector(kMainTexture.ScaleAndOffset(), tiling);
  });
  return part;
}

void Park::BuildPlaza() {
  const ParkTextures& textures = AppWide<ParkTextures>();
  const float side = 2 * kHalfSide;
  AddPart("Paving", Primitive::Plane, {0, 0, 0}, {}, {side, 1, side}, textures.paving,
          {side / 2, side / 2, 0, 0});

  // Two houses on each side, of different heights, their fronts facing the plaza.
  const auto glowing = Material::Create("Lit");
  glowing->SetKeyword("EMISSION_MAP", true);
  constexpr float kHeights[kHouseCount] = {9, 7.5f, 8.5f, 10, 7, 9.5f, 8, 8.8f};
  for (int wall = 0; wall < 4; ++wall) {
    const float yaw = wall * 90.0f;
    const Quat turn = FromEuler({0, yaw, 0});
    for (int house = 0; house < 2; ++house) {
      const int index = wall * 2 + house;
      const float height = kHeights[index];
      // Worked out for the wall at +z and then turned. Each house is half a wall wide, so centres
      // at a quarter of the wall either side of the middle make the two meet there, and half the
      // height puts the foot on the ground.
      const Vec3 centre =
          turn * Vec3(house == 0 ? -kHalfSide / 2 : kHalfSide / 2, height / 2, kHalfSide);
      const auto part = AddPart(Format("House{0}", index + 1), Primitive::Quad, centre, {0, yaw, 0},
                                {kHalfSide, height, 1}, textures.fronts[index]);
      const auto renderer = part->GetComponent<MeshRenderer>();
      renderer->material = glowing;
      renderer->properties.SetTexture(kEmissionMap, textures.glows[index]);
      _windows.push_back(renderer);
    }
  }

  for (size_t index = 0; index < Posters().size(); ++index) {
    const ParkPoster& poster = Posters()[index];
    AddPart(std::string(poster.name), Primitive::Quad, poster.centre, {0, poster.yaw, 0},
            {poster.size, 1}, textures.posters[index]);
    // A lamp on a post in front of each poster, to its right, which lights it at night.
    const Quat turn = FromEuler({0, poster.yaw, 0});
    // Taking off the poster's own height brings the post's foot to the ground: 1.7 - 1.7 = 0. The
    // rest moves it 0.9 sideways and 0.9 from the wall into the plaza.
    const Vec3 post = poster.centre + turn * Vec3(0.9f, -poster.centre.y, -0.9f);
    AddPart(Format("Post{0}", index + 1), Primitive::Cylinder, post + Vec3(0, 1.35f, 0), {},
            {0.07f, 2.7f, 0.07f}, nullptr);
    const auto lamp = AddPart(Format("Lamp{0}", index + 1), Primitive::Sphere,
                              post + Vec3(0, 2.8f, 0), {}, Vec3(0.26f), nullptr);
    _globes.push_back(lamp->GetComponent<MeshRenderer>());
    _lamps.push_back(lamp->AddComponent<LampLight>([](LampLight& light) {
      light.color = kLampLight;
      light.range = 6;
    }));
  }

  const auto sky = SceneObject::Create("Sky", _root);
  sky->SetLayer(kLayer);
  _sun = sky->AddComponent<SunLight>();
  _ambient = sky->AddComponent<AmbientLight>();
}

// Gives 0 for night and 1 for full day. At six the height is 0, so the result is 0.1 / 0.35, about
// 0.29; it leaves 0 at about 5:37 and reaches 1 shortly before seven.
float Park::Daylight(double parkHour) {
  // The sun rises at six and sets at six; dusk and dawn take about an hour.
  const double height = std::sin((parkHour - 6) / 12 * std::numbers::pi);
  return static_cast<float>(std::clamp((height + 0.1) / 0.35, 0.0, 1.0));
}

void Park::FollowParkTime() {
  const auto since = AppWide<Clock>().UtcNow().time_since_epoch();
  // Counts hours since the epoch, which began at midnight UTC, so the remainder by 24 is the hour
  // of the day: 04:00 UTC with an offset of eight hours gives 12.
  const double hour = std::fmod(
      std::chrono::duration<double, std::ratio<3600>>(since).count() + kParkTimeOffsetHours, 24);
  const float day = Daylight(hour);

  // The sun goes round from east to west, and stands 60° high at noon.
  const float across = static_cast<float>((hour - 6) / 12 * 180);
  // `across` is 0 at six, 90 at noon and 180 at eighteen. At eight it is 30, so the sun stands at
  // 30°. At night the clamp makes the sine 0 and the floor of 10° holds, unseen because the
  // intensity is 0 then.
  const float high = std::max(10.0f, 60 * std::sin(glm::radians(std::clamp(across, 0.0f, 180.0f))));
  _sun->GetTransform().SetRotation(FromEuler({high, across - 90, 0}));
  _sun->color = Mix({1, 0.62f, 0.4f}, {1, 0.96f, 0.88f}, std::min(1.0f, high / 35));
  _sun->intensity = 0.75f * day;
  _ambient->color = Mix({0.07f, 0.065f, 0.13f}, {0.5f, 0.56f, 0.68f}, day);
  _ambient->groundColor = Mix({0.03f, 0.028f, 0.05f}, {0.34f, 0.3f, 0.26f}, day);
  const float night = 1 - day;
  // Lamps and windows fade in as the day fades out: at six in the morning `night` is about 0.71,
  // so the lamps burn at about 1.57 of their 2.2.
  for (const auto& lamp : _lamps) lamp->intensity = 2.2f * night;
  const Color dark{0, 0, 0};
  for (const auto& renderer : _windows) {
    renderer->properties.SetColor(kEmission, Mix(dark, kWindowLight, night * 0.95f));
  }
  for (const auto& renderer : _globes) {
    renderer->properties.SetColor(kEmission, Mix(dark, kLampLight, night));
  }
  _camera->SetSky(Mix(kNightSky, kDaySky, day));
}

}  // namespace miravo
