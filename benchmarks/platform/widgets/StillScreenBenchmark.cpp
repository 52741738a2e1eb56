/*
 * Compares a screen full of widgets on which nothing changes with the same rectangles drawn as one
 * mesh. The screen is built from JSON templates and run until its layouts have had time to settle.
 * One benchmark then counts allocations and rebuilds over still frames. The other copies the
 * settled rectangles into plain quads, destroys the canvas and times what remains. The last figure
 * is the ratio of the two times.
 */
#include "platform/core/loop/Application.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/Template.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/canvas/CanvasSystem.h"
#include "platform/widgets/canvas/ScreenSpace.h"
#include "platform/widgets/graphics/Image.h"
#include "support/Figures.h"

namespace miravo {
namespace {

// At five graphics a card, 40 cards give the 200 that the figures' titles speak of. Change one and
// the titles no longer fit.
constexpr int kCardCount = 40;

// The name "Cards" appears as the scroll view's content, as the child's name and in the lookup of
// the StillScreen constructor, so the three must change together.
constexpr std::string_view kScreen = R"({
  "Canvas": {}, "CanvasScaler": {}, "GraphicRaycaster": {}, "ScrollView": {"content": "Cards"},
  "RectMask": {},
  "children": [{
    "name": "Cards", "RectTransform": {"anchor": "Top"}, "ContentSizeFitter": {},
    "GridLayoutGroup": {"cellSize": [187, 38], "spacing": [4, 4], "padding": [6, 4]}}]})";

/// Five graphics.
constexpr std::string_view kCard = R"({
  "RoundedImage": {"radius": 8}, "Button": {},
  "HorizontalLayoutGroup": {"padding": 4, "spacing": 4, "alignment": "Left"},
  "children": [
    {"name": "Icon", "RectTransform": {"size": [30, 30]}, "Image": {}},
    {"name": "Lines", "LayoutElement": {"flexible": [1, 0]},
     "VerticalLayoutGroup": {"spacing": 4, "evenly": true},
     "children": [{"name": "Title", "Text": {"text": "Magic 魔法", "fontSize": 12}},
                  {"name": "Detail", "Image": {}}]},
    {"name": "Go", "RectTransform": {"size": [44, 24]}, "Toggle": {},
     "RoundedImage": {"color": "#36f", "borderWidth": 2}}]})";

/// A phone's screen that is covered by 200 graphics, in layouts and with controls.
class StillScreen {
 public:
  // The order matters: the services are in place and the widget components registered before the
  // templates that name those components are loaded.
  StillScreen() {
    SetResources(Make<FolderAssets>(MIRAVO_RESOURCES));
    CreateAppWide<HeadlessContext>();
    CreateAppWide<Renderer>();
    RegisterWidgetComponents();

    Bitmap pixels(64, 64);
    pixels.Fill({0.2f, 0.4f, 0.8f, 0.9f});
    sprite = Make<Sprite>(Make<Texture>(std::move(pixels)));
    canvas = Instantiate(*Load(kScreen));
    // The card is loaded once and instantiated 40 times under the grid.
    const auto card = Load(kCard);
    for (int count = 0; count < kCardCount; ++count) {
      const auto added = Instantiate(*card, canvas->Find("Cards"));
      for (const char* path : {"Icon", "Lines/Detail"}) {
        added->Find(path)->GetComponent<Image>()->SetSprite(sprite);
      }
    }
  }

  static void RunFrame() {
    AppWide<FrameLoop>().RunFrame(Seconds(1.0 / 60));
    AppWide<Renderer>().Finish();
  }

  static void Settle() {
    for (int frame = 0; frame < 10; ++frame) RunFrame();
  }

  // Declared first, so it exists before the constructor's body runs and is destroyed last, after
  // the canvas and the sprite.
  Application application;
  Ref<Sprite> sprite;
  Ref<SceneObject> canvas;

 private:
  static Ref<Template> Load(std::string_view text) {
    return Template::Load({"Benchmark.prefab", std::string(text), Resources()});
  }
};

/// One textured quad for each graphic of a canvas, all in one draw.
class PlainQuads : public Drawable {
 public:
  // Takes the rectangles as they are now, so the canvas must already be laid out. The mesh keeps
  // its own copy of them, and the canvas may go afterwards.
  PlainQuads(const SceneObject& canvas, Ref<Texture> texture) : _texture(std::move(texture)) {
    for (const auto& graphic : canvas.GetComponentsInChildren<Graphic>()) {
      _mesh.Edit().AddRect(ScreenRectOf(graphic->GetRectTransform()).value());
    }
    Show();
  }

  DrawPlace Place() const override { return {.isOverlay = true}; }

  void Draw(DrawContext& context) override {
    context.Draw({.mesh = _mesh,
                  .material = Material::Shared("Unlit/Transparent"),
                  .mainTexture = _texture.Get()});
  }

 private:
  Mesh _mesh;
  Ref<Texture> _texture;
};

void StillWidgets(benchmark::State& state) {
  const StillScreen screen;
  StillScreen::Settle();
  // Both counts run on from the start, so only the difference between two readings tells what the
  // timed frames did.
  const auto rebuilds = [] {
    return AppWide<LayoutQueue>().RebuildCount() + AppWide<CanvasSystem>().RebuildCount();
  };
  const auto before = rebuilds();
  {
    // The block ends the counter's life before the next counter is stored, which would otherwise
    // add allocations of its own.
    const AllocationCounter counter(state);
    for (auto _ : state) StillScreen::RunFrame();
  }
  // A total, not an average per frame: a single rebuild in thousands of frames reads 1 and misses
  // the target of 0.
  state.counters["rebuilds"] = static_cast<double>(rebuilds() - before);
}
BENCHMARK(StillWidgets);

void StillPlainQuads(benchmark::State& state) {
  const StillScreen screen;
  StillScreen::Settle();
  // The steps depend on their order: settle to get final rectangles, copy them, destroy the
  // canvas, then settle again so that the frames after its removal are not timed. The screen
  // object stays alive, because it holds the application.
  const PlainQuads quads(*screen.canvas, screen.sprite->GetTexture());
  screen.canvas->DestroyNow();
  StillScreen::Settle();
  for (auto _ : state) StillScreen::RunFrame();
}
BENCHMARK(StillPlainQuads);

const RegisterFigure kRebuilds(
    {.title = "Layouts and meshes rebuilt on a still screen of 200 widgets",
     .benchmark = "StillWidgets",
     .counter = "rebuilds",
     .atMost = 0});

const RegisterFigure kAllocations({.title = "Allocations in a frame of those widgets",
                                   .benchmark = "StillWidgets",
                                   .counter = "allocations",
                                   .atMost = 0,
                                   .beside = "OneAllocation:allocations"});

// With quads at 1 ms a frame, the widgets may take up to 2 ms.
const RegisterFigure kTime({.title = "A frame of those widgets over plain textured quads",
                            .benchmark = "StillWidgets",
                            .baseline = "StillPlainQuads",
                            .atMost = 2});

}  // namespace
}  // namespace miravo
