/*
 * Draws widget trees on a screen of 256 by 192 and checks the resulting pixels. Layouts, image
 * types, rounded images and masks are compared with named reference pictures. The other tests look
 * at single pixels, at hits and at draw counts, which shows whether drawing agrees with hit
 * testing and whether later changes reach a canvas that was drawn before. The constructor writes
 * the two pictures that the trees use as sprites, so they exist before a tree is built.
 */
#include "platform/widgets/WidgetTest.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/canvas/CanvasGroup.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/graphics/RawImage.h"

namespace miravo {
namespace {

class WidgetPictures : public WithWidgets<PictureTest> {
 protected:
  WidgetPictures() : WithWidgets(256, 192) {
    // A dark frame with a differently coloured corner each, around a light middle.
    Bitmap frame(24, 24);
    // The fill stays visible only between the patches, in the middle of each edge. Each of the
    // nine fields is 8 pixels wide, which lets a border of 8 cut the frame exactly between them.
    // Rows count from the bottom, so (0, 16) is the top left corner.
    frame.Fill({0.15f, 0.2f, 0.35f});
    const auto paint = [&](int left, int bottom, Color color) {
      Bitmap patch(8, 8);
      patch.Fill(color);
      frame.Paste(left, bottom, patch);
    };
    paint(0, 16, {1, 0.3f, 0.3f});
    paint(16, 16, {0.3f, 0.9f, 0.4f});
    paint(16, 0, {0.3f, 0.5f, 1});
    paint(0, 0, {1, 0.85f, 0.2f});
    paint(8, 8, {0.9f, 0.9f, 0.9f});
    WritePicture("Frame.png", frame);

    Bitmap diamond(64, 64);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // The comparison gives an alpha of 0 or 1, so the diamond's edge has no soft pixels. Both
        // distances end in .5 and their sum is whole. Row 1 therefore keeps only columns 31 and
        // 32, and row 0 keeps none.
        diamond.Set(x, y, Color().WithAlpha(std::abs(x - 31.5f) + std::abs(y - 31.5f) < 32));
      }
    }
    WritePicture("Diamond.png", diamond);
  }
};

TEST_F(WidgetPictures, Layout) {
  // The grid is the only row with a flexible height, so it takes what the bar and the tabs leave
  // over; likewise the title takes the free width of the bar. Within 256 - 2 * 8 = 240 units three
  // cells need 3 * 64 + 2 * 6 = 204 and a fourth would need 274, so D wraps onto a second row.
  Show(R"({
    "Image": {"color": "#eef1f6"}, "VerticalLayoutGroup": {"padding": 8, "spacing": 6},
    "children": [
      {"name": "Bar", "Image": {"color": "#223"},
       "HorizontalLayoutGroup": {"padding": 4, "spacing": 4, "alignment": "Left"}, "children": [
        {"name": "Back", "RectTransform": {"size": [24, 24]}, "Image": {"color": "#f66"}},
        {"name": "Title", "RectTransform": {"size": [0, 10]}, "Image": {},
         "LayoutElement": {"flexible": [1, 0]}},
        {"name": "Help", "RectTransform": {"size": [16, 16]}, "Image": {"color": "#fc3"}}]},
      {"name": "Grid", "Image": {"color": "#ccd"}, "LayoutElement": {"flexible": [0, 1]},
       "GridLayoutGroup": {"cellSize": [64, 40], "spacing": [6, 6], "alignment": "Center"},
       "children": [
        {"name": "A", "Image": {"color": "#38f"}}, {"name": "B", "Image": {"color": "#3b8"}},
        {"name": "C", "Image": {"color": "#a5e"}},
        {"name": "D", "Image": {}, "children": [
          {"name": "Square", "AspectRatioFitter": {}, "Image": {"color": "#f83"}}]}]},
      {"name": "Tabs", "RectTransform": {"size": [0, 20]},
       "HorizontalLayoutGroup": {"evenly": true}, "children": [
        {"name": "A", "Image": {"color": "#567"}}, {"name": "B", "Image": {"color": "#789"}},
        {"name": "C", "Image": {"color": "#9ab"}}]}]})");
  ExpectPicture(Screenshot(), "Layout");
}

TEST_F(WidgetPictures, SlicedTiledAndFilledImages) {
  // The twelve children make four columns of three: 4 * 56 + 3 * 6 = 242 of 256 across and 3 * 54
  // + 2 * 6 = 174 of 192 down. Narrow/Sliced is only 10 high, less than its two borders of 8
  // together, so the picture also covers borders that have to share too little room. The negative
  // height in the last uvRect turns the frame upside down.
  Show(R"({
    "Image": {"color": "#889"},
    "GridLayoutGroup": {"cellSize": [56, 54], "spacing": [6, 6], "alignment": "Center"},
    "children": [
      {"name": "Simple", "Image": {"sprite": "Frame"}},
      {"name": "Sliced", "Image": {"type": "Sliced"}},
      {"name": "Tiled", "Image": {"sprite": "Frame", "type": "Tiled"}},
      {"name": "Narrow", "RectTransform": {}, "children": [
        {"name": "Sliced", "RectTransform": {"anchor": "Top", "size": [0, 10]},
         "Image": {"type": "Sliced"}},
        {"name": "Aspect", "RectTransform": {"anchor": "Bottom", "size": [0, 36]},
         "Image": {"sprite": "Frame", "preserveAspect": true}}]},
      {"name": "A", "Image": {"sprite": "Frame", "type": "Filled", "fillAmount": 0.5}},
      {"name": "B", "Image": {"sprite": "Frame", "type": "Filled", "fillAmount": 0.25,
                              "fillMethod": "RightToLeft"}},
      {"name": "C", "Image": {"sprite": "Frame", "type": "Filled", "fillAmount": 0.75,
                              "fillMethod": "BottomToTop"}},
      {"name": "D", "Image": {"sprite": "Frame", "type": "Filled", "fillAmount": 0.5,
                              "fillMethod": "TopToBottom"}},
      {"name": "E", "Image": {"sprite": "Frame", "type": "Filled", "fillAmount": 0.375,
                              "fillMethod": "Clockwise"}},
      {"name": "F", "Image": {"sprite": "Frame", "type": "Filled", "fillAmount": 0.625,
                              "fillMethod": "CounterClockwise"}},
      {"name": "Flipped", "RawImage": {"texture": "Frame", "uvRect": [0, 1, 1, -1]}},
      {"name": "Coverage", "RawImage": {"color": "#f0f"}}]})");
  // The sprite named in the JSON has no border, so the sliced images get theirs by code. The
  // border of 8 matches the corner patches of the frame.
  const auto sliced =
      Make<Sprite>(Resources().Load<Texture>("Frame"), SpriteLayout{.border = Vec4(8)});
  for (const char* path : {"Sliced", "Narrow/Sliced"}) Get<Image>(path)->SetSprite(sliced);
  // The texture has two pixels of a single channel, the lowest and the highest value, drawn under
  // a magenta tint.
  const uint8_t ramp[] = {0, 255};
  Get<RawImage>("Coverage")
      ->SetTexture(Make<Texture>(Bitmap(PixelView{ramp, 2, 1, PixelFormat::R8})));
  ExpectPicture(Screenshot(), "Images");
}

TEST_F(WidgetPictures, RoundedImages) {
  // Four cells of 49 with gaps of 12 take 232 units, so the twelve children form three rows. A
  // radius of 999 is far more than half a cell and is cut down to what fits, which gives a circle
  // here and round ends on the pill of height 16. Ring and Clock have a fully transparent fill, so
  // only their borders appear. In Glass both fill and border are translucent, which would reveal
  // them overlapping.
  Show(R"({
    "Image": {"color": "#e8ecf4"},
    "GridLayoutGroup": {"cellSize": [49, 49], "spacing": [12, 12], "alignment": "Center"},
    "children": [
      {"name": "Plain", "RoundedImage": {"color": "#36f"}},
      {"name": "Circle", "RoundedImage": {"color": "#e44", "radius": 999}},
      {"name": "Corners", "RoundedImage": {"color": "#2a6", "radius": [24, 0, 12, 4]}},
      {"name": "Border", "RoundedImage": {"borderWidth": 3, "borderColor": "#223"}},
      {"name": "Ring", "RoundedImage": {"color": "#0000", "radius": 999, "borderWidth": 1,
                                        "borderColor": "#223"}},
      {"name": "Clock", "RoundedImage": {"color": "#0000", "radius": 999, "borderWidth": 6,
        "borderColor": "#e44", "type": "Filled", "fillMethod": "Clockwise", "fillAmount": 0.7}},
      {"name": "Card", "RectTransform": {}, "children": [
        {"name": "Shadow", "RectTransform": {"position": [0, -3]},
         "RoundedImage": {"color": "#0006", "softness": 14}},
        {"name": "Face", "RoundedImage": {}}]},
      {"name": "Picture", "RoundedImage": {"sprite": "Frame", "radius": 18, "borderWidth": 2}},
      {"name": "Turned", "Transform": {"rotation": [0, 0, 20], "scale": [0.8, 0.8, 1]},
       "RoundedImage": {"color": "#223", "radius": 0}},
      {"name": "Gradient", "RoundedImage": {}, "Gradient": {"from": "#f93", "to": "#c2c"}},
      {"name": "Glass", "RoundedImage": {"color": "#0003", "borderWidth": 4,
                                         "borderColor": "#0004"}},
      {"name": "Holder", "RectTransform": {}, "children": [
        {"name": "Pill", "RectTransform": {"size": [0, 16]},
         "RoundedImage": {"color": "#223", "radius": 999}}]}]})");
  ExpectPicture(Screenshot(), "Rounded");
}

TEST_F(WidgetPictures, EdgesStaySharpAndMeetAtAFractionalScale) {
  WriteFile("Cell.prefab", R"({
    "RoundedImage": {"color": "#f00", "radius": 0, "borderWidth": 1, "borderColor": "#00f"}})");
  // The tree is built directly because the canvas needs a camera of its own beside it. The camera
  // is moved and turned, so the edges must stay exact after a real projection and not just for a
  // canvas facing the axes.
  _shown = Build(R"({"children": [
    {"name": "Eye", "Camera": {}, "Transform": {"position": [3, 40, -7], "rotation": [10, 50, 0]}},
    {"name": "Row", "Canvas": {"renderMode": "Camera", "worldCamera": "/Eye"},
     "CanvasScaler": {"scaleMode": "ConstantPixelSize", "scaleFactor": 1.385},
     "HorizontalLayoutGroup": {"evenly": true}}]})");
  // Seven cells share 256 pixels, about 36.57 each, and a border of 1 unit measures 1.385 pixels.
  // Neither is whole, so without snapping the edges would blend.
  for (int count = 0; count < 7; ++count) {
    Instantiate(*Resources().Load<Template>("Cell"), Find("Row"));
  }

  const Bitmap picture = Screenshot();
  int borderPixels = 0;
  for (int x = 0; x < picture.Width(); ++x) {
    const Color color = picture.At(x, 50);
    // Each pixel of the row has to be pure fill or pure border. A mixed colour would mean a
    // blurred edge, and the background would show through a gap between two cells.
    EXPECT_THAT(color, testing::AnyOf(IsColor({1, 0, 0}, 0.05f), IsColor({0, 0, 1}, 0.05f))) << x;
    borderPixels += color.b > 0.5f;
  }
  // Two borders for each of the seven cells, each exactly one pixel wide: 7 * 2 = 14.
  EXPECT_EQ(borderPixels, 14);
}

TEST_F(WidgetPictures, Masks) {
  // The margin of -20 makes the stripes reach 20 units beyond their parent on each side, 108 in a
  // cell of 68. Without a working mask they would spill over the gaps of 16 and 20 into the
  // neighbouring cells.
  WriteFile("Stripes.prefab", R"({
    "RectTransform": {"margin": -20}, "Image": {"sprite": "Frame", "type": "Tiled"}})");
  // In Turned the stripes are rotated back by the angle of their mask, so they stand upright
  // inside a slanted outline. In Nested three masks apply to the stripes at once, while After is
  // drawn when the inner ones have ended and must be cut by the outer circle alone. Free is 80
  // wide in a cell of 68 and has a sorting canvas of its own, so the picture records how it is
  // treated by the mask and the fading around it.
  Show(R"({
    "Image": {"color": "#fff"},
    "GridLayoutGroup": {"cellSize": [68, 68], "spacing": [16, 20], "alignment": "Center"},
    "children": [
      {"name": "Rect", "RectMask": {}, "children": [{"template": "Stripes"}]},
      {"name": "Round", "RoundedImage": {"radius": [34, 34, 8, 34]}, "Mask": {"showGraphic": false},
       "children": [{"template": "Stripes"}]},
      {"name": "Shape", "Image": {"sprite": "Diamond"}, "Mask": {"showGraphic": false},
       "children": [{"template": "Stripes"}]},
      {"name": "Turned", "Transform": {"rotation": [0, 0, 12]}, "RectMask": {}, "children": [
        {"template": "Stripes", "Transform": {"rotation": [0, 0, -12]}}]},
      {"name": "Nested", "RoundedImage": {"radius": 99, "color": "#9cf"}, "Mask": {}, "children": [
        {"name": "Inner", "RectTransform": {"position": [24, 0]}, "Image": {"sprite": "Diamond"},
         "Mask": {}, "children": [
          {"name": "Upper", "RectTransform": {"anchor": "Top", "size": [0, 34]}, "RectMask": {},
           "children": [{"template": "Stripes"}]}]},
        {"name": "After", "RectTransform": {"anchor": "Bottom", "size": [0, 14]},
         "Image": {"color": "#223"}}]},
      {"name": "Faded", "CanvasGroup": {"alpha": 0.5}, "RectMask": {}, "children": [
        {"template": "Stripes"},
        {"name": "Free", "Canvas": {"overrideSorting": true, "sortingOrder": 1},
         "RectTransform": {"size": [80, 10]}, "Image": {"color": "#f00"}}]}]})");
  ExpectPicture(Screenshot(), "Masks");
}

TEST_F(WidgetPictures, CanvasesOfEachModeAreDrawnAndHitInTheSameOrder) {
  _shown = Build(R"({"children": [
    {"name": "Eye", "Camera": {"isMain": true}},
    {"name": "Near", "Canvas": {"renderMode": "Camera", "worldCamera": "/Eye", "planeDistance": 5},
     "GraphicRaycaster": {}, "children": [
      {"name": "Red", "RectTransform": {"size": [60, 20]}, "Image": {"color": "#f00"}}]},
    {"name": "Far", "Canvas": {"renderMode": "Camera", "worldCamera": "/Eye", "planeDistance": 20},
     "GraphicRaycaster": {}, "children": [{"name": "Blue", "Image": {"color": "#00f"}}]},
    {"name": "Green", "Canvas": {"renderMode": "World"}, "GraphicRaycaster": {},
     "Transform": {"position": [0, 0, 10], "rotation": [0, 30, 0], "scale": [0.1, 0.1, 0.1]},
     "RectTransform": {"size": [80, 80]}, "Image": {"color": "#0f0"}},
    {"name": "Top", "Canvas": {"sortingOrder": -5}, "GraphicRaycaster": {}, "children": [
      {"name": "White", "RectTransform": {"size": [10, 10]}, "Image": {}}]}]})");
  const Bitmap picture = Screenshot();
  // Each point is probed twice, by pixel and by hit, so the two orders cannot drift apart
  // unnoticed. White wins at the centre despite its sorting order of -5, since its canvas lies
  // over those seen by the camera. Behind it come Red at distance 5, Green at 10 and Blue at 20.
  // The second point lies inside Red, which spans x from 98 to 158, but outside White, which ends
  // at 133.
  const std::tuple<Vec2, const char*, Color> cases[] = {{{128, 96}, "White", {1, 1, 1}},
                                                        {{150, 96}, "Red", {1, 0, 0}},
                                                        {{128, 130}, "Green", {0, 1, 0}},
                                                        {{1, 190}, "Blue", {0, 0, 1}}};
  for (const auto& [point, name, color] : cases) {
    EXPECT_EQ(NameAt(point), name);
    EXPECT_THAT(picture.At(point.x, point.y), IsColor(color)) << name;
  }
  EXPECT_THAT(OnScreen("Near/Red"), IsRect(98, 86, 60, 20));
}

TEST_F(WidgetPictures, EveryKindOfChangeReachesTheNextPicture) {
  Show(R"({"CanvasGroup": {}, "children": [
    {"name": "Red", "Image": {"color": "#f00"}}, {"name": "Blue", "Image": {"color": "#00f"}}]})");
  // Each call takes a new screenshot, and the steps build on one another, so their order matters.
  const auto seen = [] { return Screenshot().At(10, 10); };
  EXPECT_THAT(seen(), IsColor({0, 0, 1}));
  Find("Red")->SetAsLastSibling();
  EXPECT_THAT(seen(), IsColor({1, 0, 0}));
  Get<Image>("Red")->SetColor({0, 1, 0});
  EXPECT_THAT(seen(), IsColor({0, 1, 0}));
  // At half size the image covers x from 64 to 192 and y from 48 to 144, so the probed pixel shows
  // the blue one behind it.
  Find("Red")->GetTransform().SetLocalScale(Vec3(0.5f));
  EXPECT_THAT(seen(), IsColor({0, 0, 1}));
  // The group's alpha is assigned directly, without a setter call, and must still show in the next
  // picture.
  Get<CanvasGroup>()->alpha = 0.5f;
  EXPECT_THAT(seen(), IsColor({0, 0, 0.5f}));
  const auto material = Material::Create("Unlit/Transparent");
  // An intensity of 2 makes up for the alpha of 0.5, so the pixel is full blue again.
  material->SetFloat("_Intensity", 2);
  Get<Image>("Blue")->SetMaterial(material);
  EXPECT_THAT(seen(), IsColor({0, 0, 1}));
  Find("Blue")->DestroyNow();
  EXPECT_THAT(seen(), IsColor({0, 0, 0}));
}

TEST_F(WidgetPictures, AGraphicWhoseMeshAloneChangesLooksAsOnACanvasBuiltAfresh) {
  // The ring shares its draw with those before it and after it, and the last has one of its own.
  const auto row = [](float fill) {
    // Doubled braces become single ones, and the lone {} takes the fill amount.
    return fmt::format(R"({{"RectMask": {{}}, "GridLayoutGroup": {{"cellSize": [40, 40]}},
      "children": [
        {{"name": "Plain", "Image": {{"color": "#f80"}}}},
        {{"name": "Framed", "Image": {{"sprite": "Frame"}}}},
        {{"name": "Ring", "Image": {{"sprite": "Frame", "type": "Filled",
                                     "fillMethod": "Clockwise", "fillAmount": {}}}}},
        {{"name": "After", "Image": {{"color": "#08f"}}}},
        {{"name": "Diamond", "Image": {{"sprite": "Diamond"}}}}]}})",
                       fill);
  };
  const auto draws = [this] { return _canvas->GetComponent<Canvas>()->DrawCount(); };
  Show(row(0.25f));
  // The row built afresh in one round is the one changed in the next. The ring thus goes from 0.25
  // to 0.625, to nothing, to full and to 0.375, and its mesh has to shrink, vanish and grow again
  // between its neighbours.
  for (const float fill : {0.625f, 0.0f, 1.0f, 0.375f}) {
    Get<Image>("Ring")->SetFillAmount(fill);
    const Bitmap changed = Screenshot();
    // The count is read after the screenshot and before the canvas is rebuilt, so it belongs to
    // the changed ring. Equal counts show that the change did not split the shared draw.
    const int changedDraws = draws();
    // The old row is destroyed at once, so that it cannot appear in the picture of the new one.
    _shown->DestroyNow();
    Show(row(fill));
    EXPECT_EQ(changed, Screenshot()) << fill;
    EXPECT_EQ(changedDraws, draws()) << fill;
  }
}

}  // namespace
}  // namespace miravo
