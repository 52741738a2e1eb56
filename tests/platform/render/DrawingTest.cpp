#include "Sketch.h"

namespace miravo {
namespace {

class DrawingTest : public PictureTest {
 protected:
  DrawingTest() : PictureTest(16, 16) {}

  static const Material& Blended() { return Material::Shared("Unlit/Transparent"); }
};

TEST_F(DrawingTest, OverlaysShowTexturesUprightAndBlendInTheirOrder) {
  const Texture texture(Quarters());
  const auto whole = RectMesh({0, 0, 16, 16});
  const auto corner = RectMesh({8, 0, 8, 8}, kBlack);
  const Sketch above({.isOverlay = true, .sortingOrder = 1}, [&](DrawContext& context) {
    context.Draw({.mesh = *corner, .material = Blended(), .tint = kWhite.WithAlpha(0.5f)});
  });
  const Sketch below({.isOverlay = true}, [&](DrawContext& context) {
    context.Draw({.mesh = *whole, .material = Blended(), .mainTexture = &texture});
  });

  EXPECT_THAT(Screenshot(), HasCorners(kRed, kGreen, kBlue, {0.5f, 0.5f, 0.5f}));
}

TEST_F(DrawingTest, RangesScissorsAndStencilsLimitADraw) {
  Mesh mesh;
  mesh.Edit().AddRect({0, 0, 8, 16}, {}, kRed);
  mesh.Edit().AddRect({0, 0, 16, 16}, {}, kGreen);
  RenderState mask = Blended().state;
  mask.colorWrite = false;
  mask.stencil = {.reference = 1, .onPass = StencilAction::Replace};
  RenderState masked = Blended().state;
  masked.stencil = {.test = Comparison::Equal, .reference = 1};
  const Sketch sketch({.isOverlay = true}, [&](DrawContext& context) {
    context.Draw({.mesh = mesh, .material = Blended(), .range = IndexRange{0, 6}, .state = mask});
    context.Draw({.mesh = mesh,
                  .material = Blended(),
                  .range = IndexRange{6, 6},
                  .state = masked,
                  .scissor = Rect{-4, 8, 40, 40}});
  });

  EXPECT_THAT(Screenshot(), HasCorners(kGreen, kBlack, kBlack, kBlack));
}

}  // namespace
}  // namespace miravo
