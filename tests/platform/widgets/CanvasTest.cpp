/*
 * Builds canvases from JSON and checks how they scale, answer hit tests, rebuild and batch their
 * draws. Most expectations are screen rectangles, object names under a point, or counters read
 * before and after a change. Changes to sprites and materials take effect in a frame, so those
 * tests run frames before they look.
 */
#include "platform/widgets/WidgetTest.h"
#include "platform/widgets/canvas/CanvasScaler.h"
#include "platform/widgets/canvas/CanvasSystem.h"
#include "platform/widgets/graphics/RoundedImage.h"

namespace miravo {
namespace {

using Canvases = WidgetTest;

// With match left out the width decides: 800 / 400 gives scale 2 and a canvas of 400 x 800. The
// reference [600, 400] gives the same, because it is turned to suit the upright screen. Match 1
// takes the height instead, 1600 / 400 = 4, hence 200 x 400. By physical size, 320 dpi gives scale
// 2.
TEST_F(Canvases, TheScalerSetsTheSizeAsSoonAsTheCanvasWakes) {
  AppWide<Screen>().SetSize(800, 1600);
  AppWide<Screen>().SetDpi(320);
  const std::pair<const char*, Vec2> cases[] = {
      {R"({"referenceSize": [400, 600]})", {400, 800}},
      {R"({"referenceSize": [600, 400]})", {400, 800}},
      {R"({"referenceSize": [400, 400], "match": 1})", {200, 400}},
      {R"({"scaleMode": "ConstantPixelSize", "scaleFactor": 8})", {100, 200}},
      {R"({"scaleMode": "ConstantPhysicalSize"})", {400, 800}},
  };
  for (const auto& [fields, size] : cases) {
    _shown = Build(std::string(R"({"Canvas": {}, "CanvasScaler": )") + fields + "}");
    EXPECT_EQ(Get<RectTransform>()->Size(), size) << fields;
    EXPECT_THAT(OnScreen("."), IsRect(0, 0, 800, 1600));
  }
}

// As a root its size comes from the scaler; as a child the margin of 10 counts again, leaving 380
// of the parent's 400.
TEST_F(Canvases, ARootThatIsPutBelowAnotherCanvasTakesItsOwnPlacementBack) {
  _shown = Build(R"({"Canvas": {}, "CanvasScaler": {"referenceSize": [100, 100]}, "Image": {},
                     "RectTransform": {"margin": 10}})");
  _shown->SetParent(_canvas);
  EXPECT_THAT(OnScreen("."), IsRect(10, 10, 380, 380));
  EXPECT_FALSE(Get<Canvas>()->IsRoot());

  EXPECT_EQ(AppWide<Input>().HitTest({200, 200}), _shown);
  // The image belongs to the nested canvas, so it can't be hit through the parent once that canvas
  // is disabled.
  Get<Canvas>()->SetEnabled(false);
  EXPECT_EQ(NameAt({200, 200}), "");
}

TEST_F(Canvases, HitTestingHonoursOrderMasksGroupsAndFlags) {
  Show(R"({"name": "Back", "Image": {}, "children": [
    {"name": "Raised", "RectTransform": {"anchor": "Left", "size": [20, 0]}, "Image": {},
     "Canvas": {"overrideSorting": true, "sortingOrder": 1}},
    {"name": "Later", "RectTransform": {"anchor": "Left", "size": [40, 0]}, "Image": {"color": "#0000"}},
    {"name": "Round", "RectTransform": {"size": [100, 100]}, "Mask": {},
     "RoundedImage": {"radius": 50, "raycastTarget": false}, "children": [
      {"name": "InRound", "RectTransform": {"margin": -50}, "Image": {}}]},
    {"name": "Window", "RectTransform": {"anchor": "Top", "size": [50, 50]}, "RectMask": {}, "children": [
      {"name": "InWindow", "RectTransform": {"margin": -50}, "Image": {}}]},
    {"name": "Ghost", "CanvasGroup": {"blocksRaycasts": false}, "children": [
      {"name": "InGhost", "Image": {}}]},
    {"name": "Glass", "Image": {"raycastTarget": false}},
    {"name": "Off", "Image": {"enabled": false}},
    {"name": "Flat", "Transform": {"scale": [0, 1, 1]}, "Image": {}},
    {"name": "Mirrored", "Transform": {"scale": [1, -1, 0]}, "Image": {},
     "RectTransform": {"anchor": "Right", "size": [20, 20]}}]})");
  // Raised wins at x = 10 through its sorting order, although Later follows it, and Later is hit
  // despite its transparent colour. The point (245, 245) is inside Round's square but about 64
  // from its centre, beyond the radius of 50, so the mask cuts InRound off there. Window spans y
  // 350 to 400, which hides InWindow at 340. Ghost, Glass, Off and Flat come after these and must
  // let the points through.
  const std::pair<Vec2, const char*> cases[] = {
      {{10, 200}, "Raised"},       {{30, 200}, "Later"},     {{200, 200}, "InRound"},
      {{245, 245}, "Back(Clone)"}, {{200, 390}, "InWindow"}, {{200, 340}, "Back(Clone)"},
      {{390, 200}, "Mirrored"},    {{500, 200}, ""}};
  for (const auto& [point, name] : cases) EXPECT_EQ(NameAt(point), name);
}

TEST_F(Canvases, NothingIsRebuiltUntilSomethingChanges) {
  Show(R"({"VerticalLayoutGroup": {"evenly": true}, "children": [
    {"name": "A", "RoundedImage": {}, "Gradient": {}, "Button": {}},
    {"name": "B", "Image": {}, "LayoutElement": {}, "Slider": {}}]})");
  const auto counts = [] {
    return std::pair(AppWide<LayoutQueue>().RebuildCount(), AppWide<CanvasSystem>().RebuildCount());
  };
  const auto before = counts();
  // As an animator does that writes the same values again.
  for (const auto& component : _shown->GetComponentsInChildren<Component>()) {
    // Transforms are left out; the other components are told of a change though no value differs.
    if (!component.As<Transform>()) component->OnFieldsChanged();
  }
  RunFrames(3);
  EXPECT_EQ(counts(), before);

  Get<RoundedImage>("A")->SetBorderWidth(2);
  RunFrames(3);
  // That graphic and its canvas.
  EXPECT_EQ(counts(), std::pair(before.first, before.second + 2));
}

TEST_F(Canvases, GraphicsShareADrawUntilTheTextureChanges) {
  Show(R"({"RectMask": {}, "GridLayoutGroup": {}, "children": [
    {"name": "A", "RoundedImage": {}}, {"name": "B", "Image": {}}, {"name": "C", "Image": {}},
    {"name": "D", "Image": {}}]})");
  const auto newSprite = [] { return Make<Sprite>(Make<Texture>(2, 2)); };
  Get<Image>("B")->SetSprite(newSprite());
  Get<Image>("D")->SetSprite(Get<Image>("B")->GetSprite());
  RunFrames();
  // A and C have no sprite and fit into the draw that uses B's texture.
  EXPECT_EQ(_canvas->GetComponent<Canvas>()->DrawCount(), 1);
  Get<Image>("C")->SetSprite(newSprite());
  RunFrames();
  // Now A and B share one draw, C needs its own, and D can't rejoin B because C is drawn between
  // them.
  EXPECT_EQ(_canvas->GetComponent<Canvas>()->DrawCount(), 3);
}

// Blackens a copy, so the colour is not written to the base material it was handed.
class Dimmer : public Component, public IMaterialModifier {
  Ref<Material> ModifyMaterial(Ref<Material> base) override {
    auto copy = base->Copy();
    copy->SetColor(kMainColor, {0, 0, 0});
    return copy;
  }
};

TEST_F(Canvases, AMaterialModifierCountsWhileItIsEnabled) {
  const auto dimmer = Show(R"({"Image": {}})")->AddComponent<Dimmer>();
  const auto image = Get<Image>();
  image->SetMaterialDirty();
  RunFrames();
  EXPECT_EQ(image->MaterialForRendering()->GetColor(kMainColor), Color(0, 0, 0));
  dimmer->SetEnabled(false);
  // The test marks the material dirty itself after each change to the modifier, so that the next
  // frame works it out again.
  image->SetMaterialDirty();
  RunFrames();
  EXPECT_FALSE(image->MaterialForRendering());
}

}  // namespace
}  // namespace miravo
