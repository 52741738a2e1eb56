/*
 * Fits the phone's camera picture to a screen of another shape. The scene's projection and the
 * background's texture area both come from the same crop, which keeps content and picture aligned.
 * In each frame `Step` lets the session track first, then gives the camera its projection and the
 * background its picture. The background keeps the pixels in a texture, which a drawable bound to
 * that one camera paints.
 */
#include "platform/tracking/session/TrackingCamera.h"

#include <climits>

#include "platform/core/loop/FrameLoop.h"
#include "platform/device/CameraFrames.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/drawing/Drawable.h"
#include "platform/render/materials/Material.h"
#include "platform/render/meshes/Primitives.h"
#include "platform/render/pictures/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/camera/CameraFrame.h"
#include "platform/tracking/session/TrackingSession.h"

namespace miravo {
namespace {

constexpr std::string_view kShader = "AR/VideoBackground";

}  // namespace

Rect VisiblePart(Vec2 pictureSize, Vec2 screenSize) {
  // An empty size would lead to a division by zero below.
  if (pictureSize.x <= 0 || pictureSize.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
    return {0, 0, pictureSize.x, pictureSize.y};
  }
  const float screenAspect = screenSize.x / screenSize.y;
  // The screen is wider than the picture, so rows are cut: 1920x1080 on a 2400x1080 screen keeps a
  // height of 1920 / 2.222 = 864, from row 108.
  if (screenAspect > pictureSize.x / pictureSize.y) {
    const float height = pictureSize.x / screenAspect;
    return {0, (pictureSize.y - height) / 2, pictureSize.x, height};
  }
  // Here columns are cut: 640x480 on a 480x640 screen keeps a width of 480 * 0.75 = 360, from
  // column 140.
  const float width = pictureSize.y * screenAspect;
  return {(pictureSize.x - width) / 2, 0, width, pictureSize.y};
}

Mat4 ProjectionOf(const tracking::Intrinsics& camera, Vec2 screenSize, float nearPlane,
                  float farPlane) {
  const Vec4 k(camera.fx, camera.fy, camera.cx, camera.cy);
  const Rect seen = VisiblePart({camera.width, camera.height}, screenSize);
  // A point (x, y, z) lands at u = fx x / z + cx, v = cy - fy y / z in the picture's pixels; the
  // visible part then spans -1 to 1 on the screen, with v down and the screen's y up.
  Mat4 projection(0);
  projection[0][0] = 2 * k.x / seen.width;
  // The offset is zero when the optical centre lies in the middle of the visible part: with cx
  // 320, a left edge of 140 and a width of 360, 2 * 180 / 360 - 1 = 0.
  projection[2][0] = 2 * (k.z - seen.x) / seen.width - 1;
  projection[1][1] = 2 * k.y / seen.height;
  projection[2][1] = 1 - 2 * (k.w - seen.y) / seen.height;
  // With the next line this maps depth `nearPlane` to -1 and `farPlane` to 1 after the division;
  // the two planes must differ.
  projection[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
  projection[3][2] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
  // Makes the clip-space w the depth z, which gives the division by z.
  projection[2][3] = 1;
  return projection;
}

// Holds plain references, so it must go before the background and the camera do;
// `VideoBackground::Show` drops it when the tracking camera is disabled.
struct VideoBackground::Drawing : Drawable {
  explicit Drawing(VideoBackground& background, const Camera& camera)
      : background(background), camera(camera) {
    Show();
  }
  ~Drawing() override { Hide(); }

  DrawPlace Place() const override {
    return {.onlyCamera = &camera, .queue = RenderQueue::Background, .sortingOrder = INT_MIN};
  }

  void Draw(DrawContext& context) override {
    // Asked at every draw, so stopping and starting the background needs no new drawing, and
    // nothing is drawn before the first picture.
    if (!background._isRendering || !background._picture || !background._material) return;
    properties.SetVector(kMainTexture.ScaleAndOffset(), background._area);
    context.Draw({.mesh = MeshOf(Primitive::Quad),
                  .material = *background._material,
                  .properties = &properties,
                  .mainTexture = background._picture.Get()});
  }

  VideoBackground& background;
  const Camera& camera;
  PropertyBlock properties;
};

VideoBackground::VideoBackground() : _material(Material::Create(kShader)) {}
VideoBackground::~VideoBackground() = default;

void VideoBackground::SetMaterial(Ref<Material> material) {
  _material = material ? std::move(material) : Material::Create(kShader);
}

void VideoBackground::Show(TrackingCamera& camera, bool isShown) {
  // The old drawing goes first, so repeated calls never leave two of them.
  _drawing.reset();
  const Ref<Camera> eye = camera.GetCamera();
  if (isShown && eye) _drawing = std::make_unique<Drawing>(*this, *eye);
}

void VideoBackground::Take(const CameraFrame& picture, Vec2 viewSize) {
  if (picture.width <= 0 || picture.height <= 0) return;
  const Rect seen = VisiblePart({picture.width, picture.height}, viewSize);
  const Vec2 size(picture.width, picture.height);
  // The texture has y up, the picture y down.
  _area = {seen.width / size.x, seen.height / size.y, seen.x / size.x,
           1 - (seen.y + seen.height) / size.y};
  // The area above is renewed even for a picture already taken, because the view may have changed
  // its shape; the pixels are not uploaded twice.
  if (_picture && picture.number == _pictureNumber) return;
  _pictureNumber = picture.number;
  PixelView view = tracking::PixelsOf(picture);
  // Declared out here because `view` may refer to its pixels until the upload below.
  Bitmap gray;
  if (view.format == PixelFormat::R8) {
    // Shaders see a one-channel texture as red.
    gray = Bitmap(picture.width, picture.height, PixelFormat::Rgb8);
    for (int row = 0; row < picture.height; ++row) {
      const uint8_t* from = view.Row(row);
      uint8_t* to = gray.Row(row);
      for (int x = 0; x < picture.width; ++x) to[3 * x] = to[3 * x + 1] = to[3 * x + 2] = from[x];
    }
    view = gray.View();
  }
  if (!_picture) {
    _picture = Make<Texture>(Bitmap(view));
  } else {
    _picture->SetPixels(view);
  }
}

TrackingCamera::TrackingCamera() = default;
TrackingCamera::~TrackingCamera() = default;

Ref<Camera> TrackingCamera::GetCamera() const { return Owner().GetComponent<Camera>(); }

void TrackingCamera::OnEnable() {
  AppWide<CameraFrames>().Open();
  AppWide<TrackingSession>().Start(*this);
  AppWide<FrameLoop>().On(Stage::Input).Add(this, &TrackingCamera::Step);
  _background.Show(*this, true);
}

void TrackingCamera::OnDisable() {
  _background.Show(*this, false);
  AppWide<FrameLoop>().On(Stage::Input).Remove(this, &TrackingCamera::Step);
  // Takes back the projection that `Step` set from the phone's camera.
  if (const Ref<Camera> camera = GetCamera()) camera->ResetProjection();
  if (auto* const session = FindAppWide<TrackingSession>()) session->Stop(*this);
  if (auto* const frames = FindAppWide<CameraFrames>()) frames->Close();
}

void TrackingCamera::Step() {
  TrackingSession& session = AppWide<TrackingSession>();
  // Only the camera that the session runs with tracks; another one still shows the picture.
  if (session.CurrentCamera().Get() == this) session.Step();
  const auto picture = AppWide<CameraFrames>().Latest();
  const Ref<Camera> camera = GetCamera();
  // The session has stepped by now, so it notices a camera that delivers nothing even though this
  // returns early.
  if (!picture || !camera) return;
  const tracking::Intrinsics intrinsics{picture->intrinsics.fx, picture->intrinsics.fy,
                                        picture->intrinsics.cx, picture->intrinsics.cy,
                                        picture->width,         picture->height};
  // Set anew in each frame, since the view's size and the planes may change between two pictures.
  camera->SetProjection(
      ProjectionOf(intrinsics, camera->PixelSize(), camera->nearPlane, camera->farPlane));
  _background.Take(*picture, camera->PixelSize());
}

}  // namespace miravo
