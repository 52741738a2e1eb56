/*
 * Draws through sketches, which are callbacks registered at a place in the drawing order, and
 * reads the screen or a target back. Overlays draw in screen pixels over the 16 by 16 picture,
 * while other sketches are drawn by the cameras that see them. The meshes and textures used in a
 * callback are captured by reference, so they are declared before the sketch and outlive it. Later
 * tests cover drawing on demand, a change of screen size, and resources that live longer than the
 * application.
 */
#include <list>

#include "Sketch.h"
#include "platform/render/objects/MeshRenderer.h"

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
  // Made first, yet its sorting order puts it over the other one.
  const Sketch above({.isOverlay = true, .sortingOrder = 1}, [&](DrawContext& context) {
    context.Draw({.mesh = *corner, .material = Blended(), .tint = kWhite.WithAlpha(0.5f)});
  });
  const Sketch below({.isOverlay = true}, [&](DrawContext& context) {
    context.Draw({.mesh = *whole, .material = Blended(), .mainTexture = &texture});
  });

  // Black at half alpha over the white quarter gives 0.5; the other quarters stay as they are in
  // the texture.
  EXPECT_THAT(Screenshot(), HasCorners(kRed, kGreen, kBlue, {0.5f, 0.5f, 0.5f}));
}

TEST_F(DrawingTest, RangesScissorsAndStencilsLimitADraw) {
  Mesh mesh;
  mesh.Edit().AddRect({0, 0, 8, 16}, {}, kRed);
  mesh.Edit().AddRect({0, 0, 16, 16}, {}, kGreen);
  // Draws no colour and only writes 1 into the stencil, so the red of the first rectangle never
  // shows.
  RenderState mask = Blended().state;
  mask.colorWrite = false;
  mask.stencil = {.reference = 1, .onPass = StencilAction::Replace};
  RenderState masked = Blended().state;
  masked.stencil = {.test = Comparison::Equal, .reference = 1};
  const Sketch sketch({.isOverlay = true}, [&](DrawContext& context) {
    // A rectangle takes six indices, so this range is the first rectangle and the next draw's the
    // second. The mask has to come first, for the second draw tests against it.
    context.Draw({.mesh = mesh, .material = Blended(), .range = IndexRange{0, 6}, .state = mask});
    context.Draw({.mesh = mesh,
                  .material = Blended(),
                  .range = IndexRange{6, 6},
                  .state = masked,
                  .scissor = Rect{-4, 8, 40, 40}});
  });

  // The stencil leaves the left half and the scissor the upper half, which meet in one corner. The
  // scissor may reach beyond the screen.
  EXPECT_THAT(Screenshot(), HasCorners(kGreen, kBlack, kBlack, kBlack));
}

TEST_F(DrawingTest, ADrawableThatFailsIsLoggedAndTheOthersAreDrawn) {
  const auto whole = RectMesh({0, 0, 16, 16}, kGreen);
  const auto broken = RectMesh({0, 0, 16, 16});
  // A single rectangle has the vertices 0 to 3, so 4 is just past the end.
  broken->Edit().indices.back() = 4;
  // The returned callback refers to the mesh without owning it.
  const auto draws = [](const Mesh& mesh, std::optional<IndexRange> range = {}) {
    return [&mesh, range](DrawContext& context) {
      context.Draw({.mesh = mesh, .material = Blended(), .range = range});
    };
  };
  const Sketch badIndex({.isOverlay = true}, draws(*broken));
  // Three plus six reaches index 9, but the mesh has only six.
  const Sketch badRange({.isOverlay = true}, draws(*whole, IndexRange{3, 6}));
  const Sketch sound({.isOverlay = true}, draws(*whole));

  EXPECT_THAT(Screenshot().At(8, 8), IsColor(kGreen));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("vertex"), HasSubstr("range")));
}

TEST_F(DrawingTest, ACameraDrawsWhatItSeesByQueueOrderAndDistance) {
  const auto camera = Build(R"({"Camera": {"cullingMask": [0]}})")->GetComponent<Camera>();
  const auto other = Build(R"({"Camera": {"enabled": false}})")->GetComponent<Camera>();
  std::vector<std::string> drawn;
  // A list never moves its elements as it grows, so the sketches stay at the addresses where they
  // were built.
  std::list<Sketch> sketches;
  const auto add = [&](const char* name, DrawPlace place) {
    sketches.emplace_back(place, [&drawn, name](DrawContext&) { drawn.emplace_back(name); });
  };
  add("overlay", {.isOverlay = true, .sortingOrder = -9});
  add("raised glass", {.sortingOrder = 1, .center = {0, 0, 9}});
  add("near glass", {.center = {0, 0, 1}});
  add("far glass", {.center = {0, 0, 5}});
  add("far wall", {.queue = RenderQueue::Opaque, .center = {0, 0, 5}});
  // Its centre is outside the view, but a radius of 3 reaches in. The one that is out of view has
  // the same centre and a radius of 2.
  add("near wall", {.queue = RenderQueue::Opaque, .center = {4, 0, 2}, .radius = 3});
  // The camera's mask has only layer 0. Naming the camera makes it draw this sketch in spite of
  // layer 7.
  add("background", {.layer = 7, .onlyCamera = camera.Get(), .queue = RenderQueue::Background});
  add("another camera's", {.onlyCamera = other.Get()});
  add("another layer", {.layer = 7});
  add("out of view", {.center = {4, 0, 2}, .radius = 2});
  RunFrames();

  // Opaque sketches go from near to far and transparent ones from far to near. The sorting order
  // outranks distance, and an overlay follows all cameras even at -9.
  EXPECT_THAT(drawn, ElementsAre("background", "near wall", "far wall", "far glass", "near glass",
                                 "raised glass", "overlay"));
}

TEST_F(DrawingTest, OnDemandNothingIsDrawnUntilItIsReadAndThenOnlyOnce) {
  const auto camera = Build(R"({"Camera": {"backgroundColor": "#f00"}})")->GetComponent<Camera>();
  camera->targetTexture = Make<RenderTexture>(4, 4);
  int cameraDraws = 0;
  int screenDraws = 0;
  const auto whole = RectMesh({0, 0, 16, 16});
  const Sketch seen({}, [&](DrawContext&) { ++cameraDraws; });
  const Sketch composition({.isOverlay = true}, [&](DrawContext& context) {
    ++screenDraws;
    context.Draw(
        {.mesh = *whole, .material = Blended(), .mainTexture = camera->targetTexture.Get()});
  });
  auto& renderer = AppWide<Renderer>();
  RunFrames(2);
  // By default both the camera and the screen are drawn once a frame.
  EXPECT_EQ(std::pair(cameraDraws, screenDraws), std::pair(2, 2));

  renderer.SetDrawing(Drawing::OnDemand);
  camera->backgroundColor = kGreen;
  RunFrames(5);
  EXPECT_THAT(camera->targetTexture->ReadPixels().At(0, 0), IsColor(kGreen));
  // Five frames drew nothing. Reading the camera's texture then drew the camera once and left the
  // screen alone.
  EXPECT_EQ(std::pair(cameraDraws, screenDraws), std::pair(3, 2));

  camera->backgroundColor = kBlue;
  EXPECT_THAT(Screenshot().At(15, 15), IsColor(kBlue));
  // Nothing has changed since the screenshot, so this read must reuse the finished picture.
  renderer.ReadScreen();
  EXPECT_EQ(std::pair(cameraDraws, screenDraws), std::pair(4, 3));
}

TEST_F(DrawingTest, ThePictureFollowsTheScreenAndIsPresentedToFit) {
  int changes = 0;
  Object listener;
  auto& screen = AppWide<Screen>();
  screen.OnChanged.Add(&listener, [&] { ++changes; });
  RunFrames();
  screen.SetSize(10, 20);
  screen.SetSize(10, 20);

  // Setting the same size again is not a change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 10, 20}));
  EXPECT_EQ(Screenshot().Height(), 20);
  // The 10 by 20 picture is enlarged three times to the full height of 60, and (100 - 30) / 2 = 35
  // centres it.
  EXPECT_EQ(Renderer::PresentedArea(100, 60), (Rect{35, 0, 30, 60}));
}

TEST_F(DrawingTest, WhatWasDrawnMayOutliveTheApplication) {
  auto texture = Make<Texture>(Quarters());
  auto material = Material::Create("Lit");
  Build(R"({"Camera": {}})");
  const auto cube = Build(R"({"Transform": {"position": [0, 0, 2]},
                              "MeshFilter": {"primitive": "Cube"}, "MeshRenderer": {}})");
  material->SetMainTexture(texture);
  cube->GetComponent<MeshRenderer>()->material = material;
  // Ensures that the texture and material have really been used for drawing before the application
  // ends.
  EXPECT_NE(Screenshot().At(8, 8), kBlack);

  Quit();
  // The textures of the application are gone by now, and only the one held by the test remains.
  EXPECT_EQ(Texture::Count(), 1);
  // The material holds the texture too, so the count reaches zero only after both references are
  // dropped.
  material = nullptr;
  texture = nullptr;
  EXPECT_EQ(Texture::Count(), 0);
}

using NoContextTest = AppTest;

// Based on the plain application fixture instead of the one for pictures, so the renderer finds no
// graphics context to work with.
TEST_F(NoContextTest, TheRendererSaysWhatToInstall) {
  EXPECT_THAT([] { CreateAppWide<Renderer>(); },
              ThrowsMessage<GraphicsError>(HasSubstr("libgl1-mesa-dri")));
}

}  // namespace
}  // namespace miravo
