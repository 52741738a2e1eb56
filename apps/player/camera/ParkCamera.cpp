#include "player/camera/ParkCamera.h"

#include <random>

#include "platform/core/loop/Clock.h"
#include "platform/core/loop/FrameLoop.h"

namespace miravo {

ParkCamera::ParkCamera(const Ref<SceneObject>& eye, int layer, ParkCameraSettings settings)
    : _settings(settings),
      _intrinsics(settings.intrinsics.value_or(DefaultIntrinsics(settings.width, settings.height))),
      _picture(Make<RenderTexture>(settings.width, settings.height)) {
  // Disabled, so that only `Photograph` draws it and it is never the main camera.
  _camera = eye->AddComponent<Camera>([&](Camera& camera) {
    camera.cullingMask = LayerMask::Only(layer);
    camera.nearPlane = 0.05f;
    camera.farPlane = 200;
    camera.antialiasing = true;
    camera.SetEnabled(false);
  });
  _camera->SetProjection(Projection(_intrinsics, settings.width, settings.height,
                                    _camera->nearPlane, _camera->farPlane));

  std::mt19937 random(settings.seed);
  std::normal_distribution<float> gauss(0, std::max(settings.noise, 1e-6f));
  _noise.resize(1 << 16);
  for (int8_t& sample : _noise) {
    sample = static_cast<int8_t>(std::clamp(std::round(gauss(random)), -127.0f, 127.0f));
  }
  AppWide<FrameLoop>().On(Stage::EndOfFrame).Add(this, &ParkCamera::Capture);
}

ParkCamera::~ParkCamera() = default;

CameraIntrinsics ParkCamera::DefaultIntrinsics(int width, int height) {
  const float focal = height * 500.0f / 480;
  return {focal, focal, (width - 1) / 2.0f, (height - 1) / 2.0f};
}

Mat4 ParkCamera::Projection(const CameraIntrinsics& intrinsics, int width, int height, float near,
                            float far) {
  // A pixel's centre is at whole coordinates, from the top left with y down, and our view space
  // has y up: the image's left edge is at x = -0.5 and its top edge at y = -0.5.
  Mat4 projection(0);
  projection[0][0] = 2 * intrinsics.fx / width;
  projection[2][0] = (2 * intrinsics.cx + 1) / width - 1;
  projection[1][1] = 2 * intrinsics.fy / height;
  projection[2][1] = 1 - (2 * intrinsics.cy + 1) / height;
  projection[2][2] = (far + near) / (far - near);
  projection[3][2] = -2 * far * near / (far - near);
  projection[2][3] = 1;
  return projection;
}

ParkCamera::Pose ParkCamera::CurrentPose() const {
  const Transform& transform = _camera->GetTransform();
  return {transform.Position(), transform.Rotation()};
}

std::optional<Vec2> ParkCamera::Project(Vec3 point, const Pose& pose) const {
  const Vec3 seen = glm::inverse(pose.rotation) * (point - pose.position);
  if (seen.z <= 0) return std::nullopt;
  return Vec2(_intrinsics.fx * seen.x / seen.z + _intrinsics.cx,
              _intrinsics.cy - _intrinsics.fy * seen.y / seen.z);
}

CameraFrame ParkCamera::Photograph() {
  _camera->RenderInto(*_picture);
  const Bitmap pixels = _picture->ReadPixels(PixelFormat::Rgba8);
  const auto bytes = pixels.Bytes();
  CameraFrame frame{.width = pixels.Width(),
                    .height = pixels.Height(),
                    .format = CameraPixelFormat::Rgba8,
                    .pixels = std::vector<uint8_t>(bytes.begin(), bytes.end()),
                    .intrinsics = _intrinsics,
                    .timestamp = AppWide<Clock>().UnscaledTime()};
  AddNoise(frame);
  _pose = CurrentPose();
  return frame;
}

void ParkCamera::Capture() {
  // As a phone's camera, it rests while nobody holds it open.
  if (_camera && AppWide<CameraFrames>().IsOpen()) AppWide<CameraFrames>().Put(Photograph());
}

void ParkCamera::AddNoise(CameraFrame& frame) {
  ++_frames;
  if (_settings.noise <= 0) return;
  // Each frame draws its own random places in the table of samples, from the seed and the frame's
  // number, so that the noise neither repeats across the picture nor stands still between frames.
  uint64_t state = (_settings.seed + 1) * 0x9e3779b97f4a7c15ull ^ _frames * 0xbf58476d1ce4e5b9ull;
  uint8_t* pixel = frame.pixels.data();
  for (const uint8_t* end = pixel + frame.pixels.size(); pixel < end; pixel += 4) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    for (int channel = 0; channel < 3; ++channel) {
      const int value = pixel[channel] + _noise[(state >> (16 * channel)) & 0xffff];
      pixel[channel] = static_cast<uint8_t>(std::clamp(value, 0, 255));
    }
  }
}

}  // namespace miravo
