/*
 * Checks helpers that fit nodes, pictures, canvases and cameras to a screen, and then a proxy that
 * puts property overrides on a graphic's material. The layout tests work on a screen of 1080 ×
 * 1920, from which their expected numbers follow. Screen size, safe area and render pipeline are
 * reached through app-wide objects, so the tests change those and then look at the nodes. In the
 * material tests an override or an animated value is set, a frame runs, and the material that the
 * image renders with is read back.
 */
#include "platform/render/drawing/RenderPipeline.h"
#include "platform/render/objects/SpriteRenderer.h"
#include "platform/widgets/WidgetTest.h"
#include "platform/widgets/graphics/Image.h"
#include "ui/controls/AspectHelpers.h"
#include "ui/controls/CameraHelpers.h"
#include "ui/controls/ControlsComponents.h"
#include "ui/controls/GraphicMaterialProxy.h"
#include "ui/controls/SafeAreaHandlers.h"

namespace miravo {
namespace {

// Changing this screen size means working out the expected rectangles and the canvas width again.
class LayoutHelpersTest : public WidgetTest {
 protected:
  LayoutHelpersTest() : WidgetTest(1080, 1920) { RegisterControlsComponents(); }
};

TEST_F(LayoutHelpersTest, ATurnedNodeTakesItsParentsTransposedSizeCentred) {
  Show(R"({"name": "Frame", "children": [{"name": "Turned", "RotatedNodeFillParent": {}}]})");
  // The parent's 1080 × 1920 becomes 1920 × 1080 around the same centre (540, 960), so the corner
  // is at x = 540 - 960 = -420 and y = 960 - 540 = 420.
  EXPECT_THAT(OnScreen("Turned"), IsRect(-420, 420, 1920, 1080));
}

TEST_F(LayoutHelpersTest, ATurnedFitterSwapsTheAxisThatItsRatioControls) {
  // 1080 × 1080 in the middle of the screen, with the fitter below it.
  Show(R"({"name": "Square", "RectTransform": {"size": [1080, 1080]}, "children": [
      {"name": "Picture", "RectTransform": {"size": [400, 400]}}]})");
  // The fitter is added by hand, and each setter is expected to resize the picture at once, as no
  // frame runs in this test.
  const auto fitter = Find("Picture")->AddComponent<RotatedAspectRatioFitter>();
  fitter->SetAspectRatio(16.f / 9);
  fitter->SetRotation(RotationAngle::Clockwise90);
  fitter->SetAspectMode(AspectMode::HeightControlsWidth);
  // Under a quarter turn the mode that normally derives the width derives the height instead: 400
  // / (16 / 9) = 225.
  EXPECT_NEAR(Get<RectTransform>("Picture")->Size().y, 400 / (16.f / 9), 0.01f);

  // The turn is taken back, so the cases below see the plain axes.
  fitter->SetRotation(RotationAngle::None);
  struct Case {
    AspectMode mode;
    Vec2 size;
  };
  // Fitting covers the square and enveloping lies within it.
  for (const Case& c : {Case{AspectMode::FitInParent, {1920, 1080}},
                        Case{AspectMode::EnvelopeParent, {1080, 607.5f}}}) {
    // Covering the 1080 square at 16:9 takes a width of 1080 · 16 / 9 = 1920; lying within it
    // leaves a height of 1080 · 9 / 16 = 607.5.
    fitter->SetAspectMode(c.mode);
    const Vec2 size = Get<RectTransform>("Picture")->Size();
    EXPECT_NEAR(size.x, c.size.x, 0.01f);
    EXPECT_NEAR(size.y, c.size.y, 0.01f);
    // Both modes also have to centre the picture on its parent.
    EXPECT_EQ(Get<RectTransform>("Picture")->AnchoredPosition(), Vec2(0));
  }
}

TEST_F(LayoutHelpersTest, SafeAreasAreFittedOnEnablingAndTheHelpersFollowTheScreen) {
  // Set before the nodes are shown, because they fit themselves when they are enabled.
  AppWide<Screen>().SetSafeArea({0, 100, 1080, 1700});
  Show(R"({"name": "Root", "CanvasHelper": {}, "children": [
      {"name": "SafeArea"}, {"name": "Own", "SafeAreaHandler": {}}]})");
  for (const auto* path : {"SafeArea", "Own"}) {
    SCOPED_TRACE(path);
    EXPECT_THAT(OnScreen(path), IsRect(0, 100, 1080, 1700));
  }
  int changes = 0;
  // The event belongs to the class and not to one helper, so it is reached without an instance.
  CanvasHelper::OnResolutionOrOrientationChanged().Add(&_listener, [&] { ++changes; });
  AppWide<Screen>().SetSafeArea({0, 0, 1080, 1800});
  RunFrames();
  EXPECT_THAT(OnScreen("SafeArea"), IsRect(0, 0, 1080, 1800));
  // A new safe area alone moves the node but is not reported as a change of resolution or
  // orientation.
  EXPECT_EQ(changes, 0);
  AppWide<Screen>().SetSize(1170, 2532);
  // The change of size is reported straight away, before a frame runs.
  EXPECT_EQ(changes, 1);

  // The first change of size fits the handler to the new screen's safe area; under a safe area
  // as it was, the next leaves its anchors as they are.
  const auto own = Get<RectTransform>("Own");
  // Puts the anchors where no fitting would, so that a refit shows up as a change back to 1.
  own->SetAnchors(Vec2(0), Vec2(0.5f));
  RunFrames();
  EXPECT_EQ(own->AnchorMax(), Vec2(1));
  // The same trick again, this time to show that the handler leaves them alone.
  own->SetAnchors(Vec2(0), Vec2(0.5f));
  RunFrames();
  EXPECT_EQ(own->AnchorMin(), Vec2(0));
  EXPECT_EQ(own->AnchorMax(), Vec2(0.5f));
}

TEST_F(LayoutHelpersTest, AResizableRawImageNeedsItsFitterAndFollowsTheTexture) {
  Show(R"({"name": "Shot", "RectTransform": {"size": [300, 300]}, "children": [
      {"name": "Fitted", "RawImage": {}, "AspectRatioFitter": {"mode": "WidthControlsHeight"},
       "ResizableRawImage": {}},
      {"name": "Lone", "RawImage": {}, "ResizableRawImage": {}}]})");
  // In this frame the component without a fitter logs its error and removes itself.
  RunFrames();
  EXPECT_THAT(TakeErrors(), ElementsAre("Failed to get RawImage or AspectRatioFitter component"));
  EXPECT_FALSE(Find("Lone")->GetComponent<ResizableRawImage>());

  const auto fitter = Get<AspectRatioFitter>("Fitted");
  // 200 × 100 pixels give a ratio of 2, so at a width of 300 the height becomes 150.
  Get<RawImage>("Fitted")->SetTexture(Make<Texture>(200, 100));
  RunFrames();
  EXPECT_TRUE(fitter->IsEnabled());
  EXPECT_EQ(fitter->AspectRatio(), 2);
  EXPECT_EQ(OnScreen("Fitted").Size(), Vec2(300, 150));
  Get<RawImage>("Fitted")->SetTexture(nullptr);
  // Without a texture there is no ratio to keep, and the fitter is switched off.
  RunFrames();
  EXPECT_FALSE(fitter->IsEnabled());
}

TEST_F(LayoutHelpersTest, AWorldCanvasFillsItsCamerasViewAtTheChosenDepth) {
  const auto world = Build(R"({"name": "World", "children": [
      {"name": "Eye", "Camera": {"nearPlane": 1, "farPlane": 11, "fieldOfView": 90}},
      {"name": "Board", "Canvas": {"renderMode": "World", "worldCamera": "../Eye"},
       "CustomProjectedCameraCanvasScaler": {"planeDistance": 2}},
      {"name": "Loose", "Canvas": {"renderMode": "World"}, "RectTransform": {"size": [30, 40]},
       "CustomProjectedCameraCanvasScaler": {}}]})");
  const auto loose = world->Find("Loose");
  // Remembered before any frame runs, to compare with at the end.
  const Vec3 looseAt = loose->GetTransform().Position();
  const auto scaler = world->Find("Board")->GetComponent<CustomProjectedCameraCanvasScaler>();
  // The template asks for 2, but the distance is a fraction of the camera's depth range and is
  // held between 0 and 1.
  EXPECT_EQ(scaler->PlaneDistance(), 1);
  scaler->SetPlaneDistance(-1);
  EXPECT_EQ(scaler->PlaneDistance(), 0);
  // Halfway between the near plane at 1 and the far plane at 11 is 1 + 0.5 · 10 = 6, the depth
  // checked below.
  scaler->SetPlaneDistance(0.5f);
  RunFrames();
  const auto board = world->Find("Board");
  EXPECT_LT(glm::distance(board->GetTransform().Position(), Vec3(0, 0, 6)), 1e-4f);
  // Laid out in the scaler's reference units, as an overlay on that screen would be.
  EXPECT_NEAR(board->GetComponent<RectTransform>()->Size().y, 700, 1e-2f);
  // At 6 units a 90 degree view is 12 units high.
  const Vec2 size = board->GetComponent<RectTransform>()->Size() * board->GetTransform().Scale().x;
  // Laid-out size times scale is the size in the world, and it must match the view: 2 · 6 · tan
  // 45° = 12.
  EXPECT_NEAR(size.y, 12, 1e-3f);
  // The width follows from the shape of the screen: 12 · 1080 / 1920 = 6.75.
  EXPECT_NEAR(size.x, 12 * 1080.f / 1920, 1e-3f);
  // Without a camera the canvas stays where and as large as it was.
  EXPECT_EQ(loose->GetTransform().Position(), looseAt);
  EXPECT_EQ(loose->GetTransform().Scale(), Vec3(1));
  EXPECT_EQ(loose->GetComponent<RectTransform>()->Size(), Vec2(30, 40));
  world->Destroy();
}

TEST_F(LayoutHelpersTest, AMirrorFlipsItsCameraOnlyWhileItRenders) {
  const auto eye = Build(R"({"name": "Eye", "Camera": {}, "Mirror": {"flipY": true}})");
  const auto camera = eye->GetComponent<Camera>();
  // The untouched projection, needed both to recognise the flip and to check that it is undone.
  const Mat4 plain = camera->Projection();
  auto& pipeline = AppWide<RenderPipeline>();
  // This and the flag below start with values that fail the checks, so a handler that never ran
  // would be noticed.
  Mat4 during(0);
  bool cullingDuring = true;
  // The projection is read from within the begin event, so the mirror must have changed it by the
  // time this handler runs.
  pipeline.OnBeginCamera.Add(&_listener, [&](Camera& seen) {
    if (&seen != camera.Get()) return;
    during = seen.Projection();
    cullingDuring = pipeline.invertCulling;
  });
  // The two events are raised by hand in place of a real render, always begin before end.
  pipeline.OnBeginCamera.Raise(*camera);
  pipeline.OnEndCamera.Raise(*camera);
  // The mirror flips x by itself; y is flipped because the template sets flipY.
  EXPECT_EQ(during[0][0], -plain[0][0]);
  EXPECT_EQ(during[1][1], -plain[1][1]);
  // Flipped both ways, the triangles still face as before.
  EXPECT_FALSE(cullingDuring);
  // The end event has to put back the exact matrix, or the flip would stay on the camera.
  EXPECT_EQ(camera->Projection(), plain);
  eye->Destroy();
}

class GraphicMaterialProxyTest : public WidgetTest {
 protected:
  GraphicMaterialProxyTest() { RegisterControlsComponents(); }

  // Asks the image anew at every call, as the material may be replaced between frames. It
  // dereferences the result, so it must not be used when the image has none.
  const Material& Rendered() { return *Get<Image>()->MaterialForRendering(); }
};

TEST_F(GraphicMaterialProxyTest, PropertyOverridesConvertAndCompareByTheirType) {
  EXPECT_EQ(PropertyOverride().type, PropertyType::Color);
  EXPECT_EQ(PropertyOverride().ToColor(), Color(0, 0, 0, 0));
  // Shorter values are filled up with zeros.
  EXPECT_EQ(PropertyOverride(Vec2(1, 2)).ToVector4(), Vec4(1, 2, 0, 0));
  EXPECT_EQ(PropertyOverride(int32_t{7}).ToVector4(), Vec4(7, 0, 0, 0));
  // The conversion cuts off towards zero: -2.7 becomes -2, not -3.
  EXPECT_EQ(PropertyOverride(-2.7f).ToInt(), -2);
  // Textures and numbers do not convert into each other in either direction, and asking for it
  // throws.
  EXPECT_THROW((void)PropertyOverride(Make<Texture>(1, 1)).ToFloat(), InvalidCastError);
  EXPECT_THROW((void)PropertyOverride(1.f).ToTexture(), InvalidCastError);
  EXPECT_THROW((void)PropertyOverride(Vec4(1)).ToNumber(), NotSupportedError);

  // Colours compare with a small tolerance, whereas plain floats the same 0.000001 apart count as
  // different.
  EXPECT_EQ(PropertyOverride(Color(0.5f, 0.5f, 0.5f, 1)),
            PropertyOverride(Color(0.500001f, 0.5f, 0.5f, 1)));
  EXPECT_NE(PropertyOverride(0.5f), PropertyOverride(0.500001f));
  // The type is part of the comparison, even when all four numbers agree.
  EXPECT_NE(PropertyOverride(Vec4(1)), PropertyOverride(Color(1, 1, 1, 1)));
  // Equal values must hash alike, or lookups in unordered containers would miss them.
  EXPECT_EQ(std::hash<PropertyOverride>()(PropertyOverride(3)),
            std::hash<PropertyOverride>()(PropertyOverride(3)));
  // The number format applies to each component, after the value has been widened to four.
  EXPECT_EQ(PropertyOverride(Vec2(1, 2)).ToString("{0:F1}"), "(1.0, 2.0, 0.0, 0.0)");
}

TEST_F(GraphicMaterialProxyTest, OverridesReachTheGraphicsOwnCopyOfItsMaterial) {
  Show(R"({"name": "Glow", "Image": {}, "GraphicMaterialProxy": {}})");
  const auto proxy = Get<GraphicMaterialProxy>();
  // The object has no renderer, so there are no animated values to poll.
  EXPECT_FALSE(proxy->PollFromRenderer());
  proxy->SetOverride("_Offset", Vec2(0.25f, 0.5f));
  // Setting the same name again replaces the earlier value.
  proxy->SetOverride("_Offset", Vec2(0.5f, 0.5f));
  RunFrames();
  // The default material is shared between graphics, so the override must go to a copy and leave
  // the shared one at zero.
  EXPECT_NE(&Rendered(), Graphic::DefaultMaterial().Get());
  EXPECT_EQ(Rendered().GetVector("_Offset"), Vec4(0.5f, 0.5f, 0, 0));
  EXPECT_EQ(Graphic::DefaultMaterial()->GetVector("_Offset"), Vec4(0));
  EXPECT_EQ((*proxy)["_Offset"].ToVector2(), Vec2(0.5f, 0.5f));
  // A name that was never set reads as the default override, transparent black.
  EXPECT_EQ((*proxy)["_Never"].ToColor(), Color(0, 0, 0, 0));

  // The result tells whether there was something to remove, so the second call gives false.
  EXPECT_TRUE(proxy->RemovePropertyOverride("_Offset"));
  EXPECT_FALSE(proxy->RemovePropertyOverride("_Offset"));
  // An override is put back, so that switching the proxy off is tested with one in place.
  proxy->SetOverride("_Offset", Vec2(1, 1));
  proxy->SetEnabled(false);
  RunFrames();
  // Tests the pointer itself, since it is empty here and Rendered() would dereference it.
  EXPECT_FALSE(Get<Image>()->MaterialForRendering());
}

TEST_F(GraphicMaterialProxyTest, AnimatedRendererValuesWinOverOverrides) {
  // The renderer is disabled and draws nothing; it only holds the values that an animation would
  // write.
  Show(R"({"name": "Glow", "Image": {}, "SpriteRenderer": {"enabled": false},
           "GraphicMaterialProxy": {"watchProperties": ["_Color", "_Unknown", "_MainTex_ST"]}})");
  const auto proxy = Get<GraphicMaterialProxy>();
  EXPECT_TRUE(proxy->PollFromRenderer());
  // Set to red so that it competes with the renderer's green, which has to win.
  proxy->SetOverride("_Color", Color(1, 0, 0, 1));
  Get<SpriteRenderer>()->properties.SetColor("_Color", Color(0, 1, 0, 1));
  Get<SpriteRenderer>()->properties.SetFloat("_Unknown", 3);
  Get<SpriteRenderer>()->properties.SetVector("_MainTex_ST", Vec4(2, 2, 0.5f, 0));
  RunFrames();
  EXPECT_EQ(Rendered().GetColor("_Color"), Color(0, 1, 0, 1));
  // Watching a name is not enough: this one is not added to the material as a float.
  EXPECT_FALSE(Rendered().HasFloat("_Unknown"));
  EXPECT_EQ(Rendered().GetVector("_MainTex_ST"), Vec4(2, 2, 0.5f, 0));
  // Auto update follows the animation from frame to frame.
  Get<SpriteRenderer>()->properties.SetColor("_Color", Color(0, 0, 1, 1));
  RunFrames();
  EXPECT_EQ(Rendered().GetColor("_Color"), Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace miravo
