/*
 * Checks cameras by arithmetic on points and by reading pixels of small scenes. The screen is 40
 * by 20 pixels, so a view is twice as wide as it is high, and an orthographic size of 1 gives ten
 * pixels to a unit. Unit squares are placed by their x, which makes their pixels easy to work out:
 * x = -1 lands around column 10, x = 1 around column 30. Handlers on the pipeline's events change
 * or destroy cameras while a frame is being drawn.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "Sketch.h"

namespace miravo {
namespace {

MATCHER_P(IsNear, expected, "") {
  *result_listener << Format("({0}, {1}, {2})", arg.x, arg.y, arg.z);
  // Compares by distance, as the values go through matrices and their inverses and come back with
  // rounding errors.
  return glm::distance(arg, expected) < 1e-3f;
}

class CameraTest : public PictureTest {
 protected:
  CameraTest() : PictureTest(40, 20) {}

  Ref<Camera> AddCamera(std::string_view fields) {
    return Build(Format(R"({{"Camera": {0}}})", fields))->GetComponent<Camera>();
  }

  /// A square of one unit, five units ahead of the origin.
  void AddSquare(float x, std::string_view color, int layer = 0) {
    Build(Format(R"({{"layer": {2}, "Transform": {{"position": [{0}, 0, 5]}},
                     "MeshFilter": {{"primitive": "Quad"}},
                     "MeshRenderer": {{"material": {{"shader": "Unlit/Color"}}, "color": "{1}"}}}})",
                 x, color, layer));
  }
};

TEST_F(CameraTest, PointsAndRaysConvertBothWaysUnderAnyProjection) {
  const auto camera = AddCamera(R"({"fieldOfView": 90, "nearPlane": 1, "orthographicSize": 2})");
  // Turned by 90 degrees, the camera looks along +x with its right towards -z. The scale of 3 must
  // not count, or the depth of the point would not be 4.
  camera->GetTransform().SetLocal({0, 1, 0}, FromEuler({0, 90, 0}), Vec3(3));
  const Vec3 point(4, 2, -2);
  const auto expectOnScreenAt = [&](Vec2 pixel) {
    EXPECT_THAT(camera->WorldToScreenPoint(point), IsNear(Vec3(pixel, 4)));
    EXPECT_THAT(camera->ScreenToWorldPoint({pixel, 4}), IsNear(point));
    const Ray ray = camera->ScreenPointToRay(pixel);
    // Rays start on the near plane, one unit ahead of the camera, not at the camera itself.
    EXPECT_FLOAT_EQ(ray.origin.x, 1);
    EXPECT_THAT(ray.At(glm::distance(ray.origin, point)), IsNear(point));
  };

  // The point is 4 ahead, 2 right and 1 up. At that depth the half view is 8 by 4, so x = 20 + 20
  // × 2/8 = 25 and y = 10 + 10 × 1/4 = 12.5.
  expectOnScreenAt({25, 12.5f});
  // Corners are in the camera's own space: at depth 3 the half view is 6 by 3, and this one is the
  // upper left.
  EXPECT_THAT(camera->FrustumCorners(3)[1], IsNear(Vec3(-6, 3, 3)));

  // The point sits at (0.25, 0.25) in normalized coordinates. The quarter turn takes it to (-0.25,
  // 0.25) and the shift of 0.5 back to (0.25, 0.25), so the same pixel is expected.
  const Mat4 shiftedAndTurned =
      glm::rotate(glm::translate(Mat4(1), {0.5f, 0, 0}), glm::radians(90.0f), kForward);
  camera->SetProjection(shiftedAndTurned * camera->Projection());
  expectOnScreenAt({25, 12.5f});

  // Drops the matrix that was set, so that the projection follows the camera's fields again.
  camera->ResetProjection();
  camera->orthographic = true;
  // The half view is now 4 by 2 at any depth: x = 20 + 20 × 2/4 and y = 10 + 10 × 1/2.
  expectOnScreenAt({30, 15});
}

TEST_F(CameraTest, CamerasAreDrawnByDepthAndStacksWithTheirBase) {
  AddSquare(-1, "#f00", 1);
  AddSquare(1, "#0f0", 2);
  // Made first but drawn last because of its depth. It clears depth only, which keeps the base
  // camera's picture beneath.
  const auto above = AddCamera(R"({"depth": 1, "orthographic": true, "orthographicSize": 1,
                                   "cullingMask": [1], "clearMode": "Depth"})");
  const auto base = AddCamera(R"({"isMain": true, "orthographic": true, "orthographicSize": 1,
                                  "cullingMask": [2], "backgroundColor": "#00f"})");
  const auto expectAll = [](const Bitmap& picture) {
    EXPECT_THAT(picture.At(10, 10), IsColor(kRed));
    EXPECT_THAT(picture.At(20, 10), IsColor(kBlue));
    EXPECT_THAT(picture.At(30, 10), IsColor(kGreen));
  };
  EXPECT_EQ(Camera::Main(), base);
  expectAll(Screenshot());

  base->stack = {above};
  base->targetTexture = Make<RenderTexture>(40, 20, PixelFormat::RgbaHalf);
  // A stacked camera follows its base into the texture, so neither of them leaves anything on the
  // screen.
  EXPECT_THAT(Screenshot().At(10, 10), IsColor(kBlack));
  expectAll(base->targetTexture->ReadPixels());
}

TEST_F(CameraTest, ADisabledCameraRendersOnRequestInTheTargetsShape) {
  AddSquare(0, "#f00");
  const auto camera =
      AddCamera(R"({"enabled": false, "orthographic": true, "orthographicSize": 1})");
  const TemporaryTexture target(8, 16, PixelFormat::RgbaHalf, DepthBuffer::DepthAndStencil);
  camera->RenderInto(*target);

  const Bitmap picture = target->ReadPixels();
  // The view is 1 unit wide and 2 high here, so the square fills the whole width. With the
  // screen's shape it would cover only the middle columns and miss column 0.
  EXPECT_THAT(picture.At(0, 8), IsColor(kRed));
  EXPECT_THAT(picture.At(0, 2), IsColor(kBlack));
  EXPECT_EQ(camera->PixelSize(), Vec2(40, 20));
}

TEST_F(CameraTest, HandlersCanMirrorOneRenderWhichThenNeedsItsCullingInverted) {
  AddSquare(1, "#f00");
  AddCamera(R"({"orthographic": true, "orthographicSize": 1})");
  auto& pipeline = AppWide<RenderPipeline>();
  bool inverts = false;
  Object mirror;
  pipeline.OnBeginCamera.Add(&mirror, [&](Camera& camera) {
    // Mirroring moves the square from column 30 to column 10 and also reverses its winding, so it
    // is culled as a back face unless culling is inverted.
    camera.SetProjection(glm::scale(camera.Projection(), {-1, 1, 1}));
    pipeline.invertCulling = inverts;
  });
  pipeline.OnEndCamera.Add(&mirror, [&](Camera& camera) {
    // Both changes outlast the camera's turn and must be undone here, since the next frame's
    // mirroring starts from whatever projection it finds.
    camera.ResetProjection();
    pipeline.invertCulling = false;
  });
  EXPECT_THAT(Screenshot().At(10, 10), IsColor(kBlack));

  inverts = true;
  EXPECT_THAT(Screenshot().At(10, 10), IsColor(kRed));
}

TEST_F(CameraTest, AHandlerMayDestroyCamerasInTheMiddleOfAFrame) {
  const auto first = AddCamera(R"({"backgroundColor": "#f00"})");
  const auto second = AddCamera(R"({"depth": 1, "backgroundColor": "#0f0"})");
  Object vandal;
  // Destroys the camera whose rendering has just begun as well as the one still waiting. Neither
  // background may reach the screen.
  AppWide<RenderPipeline>().OnBeginCamera.Add(&vandal, [&] {
    first->Owner().DestroyNow();
    second->Owner().DestroyNow();
  });

  EXPECT_THAT(Screenshot().At(0, 0), IsColor(kBlack));
}

}  // namespace
}  // namespace miravo
