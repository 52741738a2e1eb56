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

Color Mix(Color from, Color to, float amount) {
  return Color::FromVec4(glm::mix(from.ToVec4(), to.ToVec4(), amount));
}

const Color kDaySky{0.55f, 0.74f, 0.93f};
const Color kNightSky{0x1a / 255.0f, 0x14 / 255.0f, 0x33 / 255.0f};

}  // namespace

const std::array<Park::PosterPlace, 4>& Park::PosterPlaces() {
  // Beside the shop doors, at a height a visitor looks at; a quad faces along -z before it turns.
  static const std::array<PosterPlace, 4> places{{
      {{-2.2f, 1.7f, kHalfSide - 0.02f}, 0, {0.8f, 1.2f}},
      {{kHalfSide - 0.02f, 1.7f, 2.2f}, 90, {0.8f, 1.2f}},
      {{2.2f, 1.7f, -kHalfSide + 0.02f}, 180, {0.8f, 1.2f}},
      {{-kHalfSide + 0.02f, 1.7f, -2.2f}, -90, {0.8f, 1.2f}},
  }};
  return places;
}

Park::Park(ParkCameraSettings camera) {
  _root = SceneObject::Create("Park", &AppWide<SceneManager>().PersistentRoot());
  _root->SetLayer(kLayer);
  BuildPlaza();
  const auto eye = SceneObject::Create("Eye", _root);
  _walker = Make<ParkWalker>(eye, kHalfSide - 0.4f);
  _camera = Make<ParkCamera>(eye, kLayer, camera);
  FollowParkTime();
  AppWide<FrameLoop>().On(Stage::LateUpdate).Add(this, &Park::FollowParkTime);
}

Park::~Park() {
  if (_root) _root->Destroy();
}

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
  const Sampling repeated{.filter = TextureFilter::Mipmapped, .wrap = TextureWrap::Repeat};
  const Sampling clamped{.filter = TextureFilter::Mipmapped};
  const float side = 2 * kHalfSide;
  AddPart("Paving", Primitive::Plane, {0, 0, 0}, {}, {side, 1, side},
          Make<Texture>(ParkArt::Paving(7), repeated), {side / 2, side / 2, 0, 0});

  // Two houses on each side, of different heights, their fronts facing the plaza.
  constexpr float kHeights[] = {9, 7.5f, 8.5f, 10, 7, 9.5f, 8, 8.8f};
  for (int wall = 0; wall < 4; ++wall) {
    const float yaw = wall * 90.0f;
    const Quat turn = FromEuler({0, yaw, 0});
    for (int house = 0; house < 2; ++house) {
      const int index = wall * 2 + house;
      const float height = kHeights[index];
      const Vec3 centre =
          turn * Vec3(house == 0 ? -kHalfSide / 2 : kHalfSide / 2, height / 2, kHalfSide);
      const auto seed = static_cast<uint32_t>(100 + index);
      Front front{.day = Make<Texture>(ParkArt::Facade(seed, false), clamped),
                  .night = Make<Texture>(ParkArt::Facade(seed, true), clamped)};
      const auto part = AddPart(Format("House{0}", index + 1), Primitive::Quad, centre, {0, yaw, 0},
                                {kHalfSide, height, 1}, front.day);
      front.renderer = part->GetComponent<MeshRenderer>();
      _fronts.push_back(std::move(front));
    }
  }

  for (int index = 0; index < ParkArt::kPosterCount; ++index) {
    const PosterPlace& place = PosterPlaces()[index];
    AddPart(Format("Poster{0}", index + 1), Primitive::Quad, place.centre, {0, place.yaw, 0},
            {place.size, 1}, Make<Texture>(ParkArt::Poster(index), clamped));
    // A lamp on a post in front of each poster, which lights it at night.
    const Vec3 post = place.centre + FromEuler({0, place.yaw, 0}) * Vec3(1.1f, -1.7f, -0.6f);
    AddPart(Format("Post{0}", index + 1), Primitive::Cylinder, post + Vec3(0, 1.4f, 0), {},
            {0.08f, 2.8f, 0.08f}, nullptr);
    const auto lamp = AddPart(Format("Lamp{0}", index + 1), Primitive::Sphere,
                              post + Vec3(0, 2.9f, 0), {}, Vec3(0.3f), nullptr);
    _lamps.push_back(lamp->AddComponent<LampLight>([](LampLight& light) {
      light.color = {1, 0.82f, 0.55f};
      light.range = 5;
    }));
  }

  const auto sky = SceneObject::Create("Sky", _root);
  sky->SetLayer(kLayer);
  _sun = sky->AddComponent<SunLight>();
  _ambient = sky->AddComponent<AmbientLight>();
}

float Park::Daylight(double parkHour) {
  // The sun rises at six and sets at six; dusk and dawn take about an hour.
  const double height = std::sin((parkHour - 6) / 12 * std::numbers::pi);
  return static_cast<float>(std::clamp((height + 0.1) / 0.35, 0.0, 1.0));
}

void Park::FollowParkTime() {
  const auto since = AppWide<Clock>().UtcNow().time_since_epoch();
  const double hour = std::fmod(
      std::chrono::duration<double, std::ratio<3600>>(since).count() + kParkTimeOffsetHours, 24);
  const float day = Daylight(hour);

  // The sun goes round from east to west, and stands 60° high at noon.
  const float across = static_cast<float>((hour - 6) / 12 * 180);
  const float high = std::max(10.0f, 60 * std::sin(glm::radians(std::clamp(across, 0.0f, 180.0f))));
  _sun->GetTransform().SetRotation(FromEuler({high, across - 90, 0}));
  _sun->color = Mix({1, 0.62f, 0.4f}, {1, 0.96f, 0.88f}, std::min(1.0f, high / 35));
  _sun->intensity = 0.75f * day;
  _ambient->color = Mix({0.08f, 0.07f, 0.16f}, {0.5f, 0.56f, 0.68f}, day);
  _ambient->groundColor = Mix({0.04f, 0.035f, 0.07f}, {0.34f, 0.3f, 0.26f}, day);
  for (const auto& lamp : _lamps) lamp->intensity = 0.9f * (1 - day);
  const bool isNight = day < 0.3f;
  for (const Front& front : _fronts) front.renderer->texture = isNight ? front.night : front.day;
  _camera->SetSky(Mix(kNightSky, kDaySky, day));
}

}  // namespace miravo
