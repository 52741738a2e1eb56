/*
 * Drives sprite buttons, a clickable slider, an orientation handler and hyperlink text through
 * small JSON scenes, frames and touches given in screen pixels. The sprite button tests write
 * event names into one list, so a single comparison checks which events came and in what order.
 * The hyperlink tests inject a router that records what it is asked to open, then tap points
 * worked out from the link boxes. Most effects are read only after frames have run, since
 * colliders, layouts and meshes are made there.
 */
#include "gameplay/actions/IEventActionRouter.h"
#include "platform/device/Phone.h"
#include "platform/inject/Container.h"
#include "platform/scene/physics/BoxCollider.h"
#include "platform/widgets/WidgetTest.h"
#include "ui/controls/ClickableSlider.h"
#include "ui/controls/ControlsComponents.h"
#include "ui/controls/HyperlinkText.h"
#include "ui/controls/SpriteButton.h"

namespace miravo {
namespace {

// GoogleTest makes a new fixture for each test, so the list of heard events starts empty every
// time.
class ControlsTest : public WidgetTest {
 protected:
  // The scenes name these components in JSON, so their types are registered before a test body
  // builds one.
  ControlsTest() { RegisterControlsComponents(); }

  /// Notes each event of a button as it comes.
  void Listen(SpriteButton& button) {
    // Each handler keeps its own copy of the name, as it runs long after this function has
    // returned. It also holds the fixture's pointer, so the button must not raise events once the
    // fixture is gone.
    const auto note = [this](std::string name) { return [this, name] { heard.push_back(name); }; };
    button.buttonEvents.OnTouchDown.Add(&_listener, note("down"));
    button.buttonEvents.OnClicked.Add(&_listener, note("click"));
    button.buttonEvents.OnTouchUp.Add(&_listener, note("up"));
    button.buttonEvents.OnEnabled.Add(&_listener, note("enabled"));
    button.buttonEvents.OnDisabled.Add(&_listener, note("disabled"));
  }

  // Event names in order of arrival. Nothing clears it within a test, so a comparison at the end
  // covers the whole sequence.
  std::vector<std::string> heard;
};

/// A 1 × 1 unit sprite button in front of a camera that shows 4 × 4 units on 400 × 400 pixels.
constexpr std::string_view kSpriteScene = R"({"name": "World", "children": [
    {"name": "Eye", "PhysicsRaycaster": {},
     "Camera": {"isMain": true, "orthographic": true, "orthographicSize": 2}},
    {"name": "Back", "Transform": {"position": [0, 0, 5]}, "SpriteRenderer": {},
     "SpriteButton": {}}]})";

TEST_F(ControlsTest, ASpriteButtonIsTappedThroughTheColliderThatItAddsToItsSprite) {
  const auto world = Build(kSpriteScene);
  const auto back = world->Find("Back");
  // The sprite is set before the first frame runs, so that it is there when the collider gets its
  // size.
  back->GetComponent<SpriteRenderer>()->sprite = Make<Sprite>(Make<Texture>(100, 100));
  const auto button = back->GetComponent<SpriteButton>();
  Listen(*button);
  RunFrames();
  ASSERT_TRUE(back->GetComponent<BoxCollider>());
  // Only width and height are compared; the depth of the box is left open.
  EXPECT_EQ(Vec2(back->GetComponent<BoxCollider>()->size), Vec2(1, 1));

  // 400 pixels over 4 units make 100 pixels a unit, so the button covers 150 to 250 on both axes
  // and (200, 200) is its centre.
  Touch(TouchPhase::Began, {200, 200});
  // The pressed tint is expected at once, with no frame between the touch and the check.
  EXPECT_EQ(back->GetComponent<SpriteRenderer>()->color, Color(0.8f, 0.8f, 0.8f, 1));
  Touch(TouchPhase::Ended, {200, 200});
  EXPECT_EQ(back->GetComponent<SpriteRenderer>()->color, Color(1, 1, 1, 1));
  // Half a unit off the centre is beside it.
  Tap({200 + 60, 200});
  // The last tap, at x = 260, is 10 pixels past the edge at 250 and adds nothing. For a real touch
  // the release is told before the click.
  EXPECT_THAT(heard, ElementsAre("down", "up", "click"));
}

TEST_F(ControlsTest, ASpriteButtonTellsOfEachChangeOfInteractabilityOnce) {
  const auto world = Build(kSpriteScene);
  const auto button = world->Find("Back")->GetComponent<SpriteButton>();
  const auto renderer = world->Find("Back")->GetComponent<SpriteRenderer>();
  Listen(*button);
  RunFrames();

  button->SetInteractable(false);
  // The repeated call changes nothing, so it must not add a second "disabled".
  button->SetInteractable(false);
  RunFrames(2);
  EXPECT_EQ(renderer->color, Color(0.5f, 0.5f, 0.5f, 1));
  // While the button is disabled, neither a simulated click nor a real tap may leave an entry.
  button->SimulateClick();
  Tap({200, 200});
  // Written directly, as a clip does, it is noticed within a frame.
  button->interactable = true;
  RunFrames(2);
  EXPECT_EQ(renderer->color, Color(1, 1, 1, 1));
  button->SimulateClick();
  // A simulated click tells of the click before the release, the reverse of a real touch.
  EXPECT_THAT(heard, ElementsAre("disabled", "enabled", "down", "click", "up"));
  world->Destroy();
}

TEST_F(ControlsTest, ASpriteButtonsTemplateWiresItsEventsAndLooks) {
  const auto world = Build(R"({"name": "World", "children": [
      {"name": "Eye", "PhysicsRaycaster": {},
       "Camera": {"isMain": true, "orthographic": true, "orthographicSize": 2}},
      {"name": "Back", "Transform": {"position": [0, 0, 5]}, "SpriteRenderer": {},
       "BoxCollider": {"size": [2, 2, 0.1]},
       "SpriteButton": {"pressedColor": "#f00",
                        "buttonEvents": {"OnClicked": [{"target": "../Sign", "method": "SetActive",
                                                        "argument": false}]}}},
      {"name": "Sign"}]})");
  RunFrames();
  // Its own collider is kept, and catches the finger well off the centre.
  EXPECT_EQ(world->Find("Back")->GetComponents<BoxCollider>().size(), 1u);
  // 80 pixels are 0.8 units: beyond the 0.5 that a default box reaches from its centre, but within
  // the 1 unit of the template's 2 × 2 box.
  Touch(TouchPhase::Began, {200 + 80, 200});
  // The template's pressedColor takes the place of the default grey tint.
  EXPECT_EQ(world->Find("Back")->GetComponent<SpriteRenderer>()->color, Color(1, 0, 0, 1));
  Touch(TouchPhase::Ended, {200 + 80, 200});
  // The template's own listener calls SetActive(false) on the sibling, so a hidden sign proves
  // that the click arrived.
  EXPECT_FALSE(world->Find("Sign")->IsActiveSelf());
  world->Destroy();
}

TEST_F(ControlsTest, ASpriteButtonWithNothingDrawnGetsABoxOfTheDefaultSize) {
  const auto world = Build(R"({"name": "Bare", "SpriteButton": {}})");
  RunFrames();
  const auto collider = world->GetComponent<BoxCollider>();
  ASSERT_TRUE(collider);
  // There is no renderer to measure, so the box falls back to 1 unit on each axis, centred on the
  // object.
  EXPECT_EQ(collider->size, Vec3(1));
  EXPECT_EQ(collider->center, Vec3(0));
  world->Destroy();
}

TEST_F(ControlsTest, AClickableSliderTellsOfTheFingerOnceTheValueIsThere) {
  Show(R"({"name": "Scrub", "RectTransform": {"size": [200, 20]}, "Image": {},
           "ClickableSlider": {}})");
  const auto slider = Get<ClickableSlider>();
  std::vector<float> values;
  // The value is read inside the handler, so an event raised before the slider had moved would
  // record the old value.
  slider->OnPointerDownAction.Add(&_listener, [&] { values.push_back(slider->Value()); });
  // -1 marks the release and lies well away from the value expected for the press.
  slider->OnPointerUpAction.Add(&_listener, [&] { values.push_back(-1); });
  // 150 of the 200 units of width is 0.75 of the range; 10 is half the height.
  Tap(OnScreen(".").Min() + Vec2(150, 10));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(values[0], 0.75f, 0.02f);
  EXPECT_EQ(values[1], -1);
}

TEST_F(ControlsTest, AFadeInHandlerShowsOneGroupForEachOfTwoOrientations) {
  const auto root = Build(R"({"name": "Turns", "children": [{"name": "Tall"}, {"name": "Wide"}],
      "FadeInHandler": {"portraitSpecifics": ["Tall"], "landscapeSpecific": ["Wide"]}})");
  // The cases share one object and depend on their order: FaceUp expects what LandscapeLeft left
  // behind, and Unknown what Portrait did.
  struct Case {
    DeviceOrientation orientation;
    bool isTallShown;
    bool isWideShown;
  };
  // Landscape-left shows the first group; lying flat keeps what was there.
  for (const Case& c : {Case{DeviceOrientation::LandscapeLeft, true, false},
                        Case{DeviceOrientation::FaceUp, true, false},
                        Case{DeviceOrientation::Portrait, false, true},
                        Case{DeviceOrientation::Unknown, false, true}}) {
    SCOPED_TRACE(EnumName(c.orientation));
    AppWide<Phone>().orientation = c.orientation;
    // The orientation is only written to the phone; the handler picks it up when a frame runs.
    RunFrames();
    EXPECT_EQ(root->Find("Tall")->IsActiveSelf(), c.isTallShown);
    EXPECT_EQ(root->Find("Wide")->IsActiveSelf(), c.isWideShown);
  }
  root->Destroy();
}

/// Notes the links that it is asked to open.
class NotingRouter : public Service<IEventActionRouter> {
 public:
  Task<> DoAction(std::string actionName, std::optional<EventActionParam> param) override {
    // Gives entries such as "OpenUrl:terms". A call without a parameter throws from value(), while
    // a parameter without a string leaves nothing after the colon.
    heard.push_back(actionName + ":" + param.value().String.value_or(""));
    co_return;
  }
  std::vector<std::string> heard;
};

TEST_F(ControlsTest, LinksCountCharactersAndTheirVisibleQuads) {
  struct Case {
    const char* text;
    const char* shown;
    // The first pair counts characters of the shown text, the second mesh vertices at four for
    // each visible character; both ends are exclusive. In "Read our terms." the link covers
    // characters 5 to 14. Four letters come before it, so it starts at vertex 16, and its eight
    // letters end at 16 + 32 = 48.
    std::vector<std::array<int, 4>> links;  // orgStart, orgEnd, start, end
  };
  // A link with an empty target and one that is never closed stay in the text as written and give
  // no link. In "Läs vår text" the letters ä and å count as one character each, although UTF-8
  // stores them in two bytes.
  const std::vector<Case> cases = {
      {"Read <href=terms>our terms</href>.", "Read our terms.", {{5, 14, 16, 48}}},
      {"No links here", "No links here", {}},
      {"<href=>empty</href> key", "<href=>empty</href> key", {}},
      {"Läs <href=a>vår</href> <href=b>text</href>",
       "Läs vår text",
       {{4, 7, 12, 24}, {8, 12, 24, 40}}},
      {"<href=a>open", "<href=a>open", {}},
  };
  // One object serves all cases, so links left over from an earlier text would show up in the
  // next.
  HyperlinkText text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // This call also fills Links(), so it has to come before they are read.
    EXPECT_EQ(text.GetOutputText(c.text), c.shown);
    std::vector<std::array<int, 4>> links;
    for (const auto& link : text.Links()) {
      links.push_back({link.orgStartIndex, link.orgEndIndex, link.startIndex, link.endIndex});
    }
    EXPECT_EQ(links, c.links);
  }
}

TEST_F(ControlsTest, AWrappedLinkIsColouredUnderlinedAndTappableOnEachOfItsLines) {
  const auto router = Make<NotingRouter>();
  Container container;
  container.BindInstance<IEventActionRouter>(router);
  _shown = Build(R"({"name": "Terms", "RectTransform": {"size": [160, 200]},
    "HyperlinkText": {"text": "Please read <href=terms>the terms of entry</href> now",
                      "fontSize": 20, "color": "#000", "m_InnerTextColor": "#36f"}})",
                 _canvas);
  // The router reaches the label through injection, which has to happen before the taps.
  container.InjectTree(*_shown);
  RunFrames(2);
  const auto text = Get<HyperlinkText>();
  // GetText keeps the markup; the tags are left out only of what is drawn.
  EXPECT_EQ(text->GetText(), "Please read <href=terms>the terms of entry</href> now");
  ASSERT_EQ(text->Links().size(), 1u);
  const HyperlinkInfo& link = text->Links()[0];
  // The label is too long for a width of 160 and wraps, which gives one box for each line.
  ASSERT_EQ(link.boxes.size(), 2u);
  // The y axis points up, so the first line's box is the higher one; the 1 lets the two overlap
  // slightly.
  EXPECT_GT(link.boxes[0].Min().y, link.boxes[1].Max().y - 1);
  // The boxes bound the label's letters, not the whole height of their lines.
  for (const Rect& box : link.boxes) EXPECT_LT(box.height, text->GetLayout().Lines()[0].height);

  const WidgetMesh& mesh = text->GetMesh();
  const int quads = static_cast<int>(mesh.Vertices().size()) / 4;
  // Every visible character, and one underline for each of the link's lines.
  EXPECT_EQ(quads, 10 + 15 + 3 + 2);
  // The start index counts vertices, so it can be used on the mesh directly: 10 letters before the
  // link put it at 40.
  EXPECT_EQ(mesh.Vertices()[link.startIndex].color, FromJson<Color>(R"("#36f")"));
  EXPECT_EQ(mesh.Vertices()[0].color, Color(0, 0, 0, 1));

  const Rect shown = OnScreen(".");
  // Boxes are in the label's own coordinates. Taking off its rectangle's lower corner and adding
  // the corner on screen turns them into touch points.
  for (const Rect& box : link.boxes) Tap(shown.Min() + box.Center() - text->GetRect().Min());
  // A tap in the lower right corner, away from the text, must not add a third entry.
  Tap({shown.Max().x - 2, shown.Min().y + 2});
  EXPECT_THAT(router->heard, ElementsAre("OpenUrl:terms", "OpenUrl:terms"));
  _shown->Destroy();
}

TEST_F(ControlsTest, ALinkOpensOnlyFromStrictlyInsideAShownLabelAndWithARouter) {
  struct Case {
    const char* what;
    bool hasRouter;
    /// Up from the first box's bottom edge, at half its width.
    float dy;
    std::vector<std::string> heard;
  };
  for (const Case& c :
       {Case{"on the edge", true, 0, {}}, Case{"just inside", true, 1, {"OpenUrl:a"}},
        Case{"without a router", false, 1, {}}}) {
    SCOPED_TRACE(c.what);
    // The router is made even when it is not bound, so that the last check can show it heard
    // nothing.
    const auto router = Make<NotingRouter>();
    Container container;
    if (c.hasRouter) container.BindInstance<IEventActionRouter>(router);
    // The second line is cut off by the rectangle.
    _shown = Build(R"({"name": "Terms", "RectTransform": {"size": [300, 30]},
      "HyperlinkText": {"text": "<href=a>First</href>\n<href=b>Second</href>", "fontSize": 20,
                        "truncate": true}})",
                   _canvas);
    container.InjectTree(*_shown);
    RunFrames(2);
    const auto text = Get<HyperlinkText>();
    ASSERT_EQ(text->Links().size(), 2U);
    ASSERT_EQ(text->Links()[0].boxes.size(), 1U);
    // A line that is cut off keeps its entry in Links() but has no box, so there is nothing to
    // tap.
    EXPECT_THAT(text->Links()[1].boxes, IsEmpty());
    // The shown label's letters and its underline; nothing of the one cut off.
    EXPECT_EQ(text->GetMesh().Vertices().size(), 4U * (5 + 1));

    const Rect& box = text->Links()[0].boxes[0];
    // With dy = 0 the point lies exactly on the bottom edge, which does not count as a hit; one
    // unit higher does.
    const Vec2 local(box.Center().x, box.Min().y + c.dy);
    Tap(OnScreen(".").Min() + local - text->GetRect().Min());
    EXPECT_EQ(router->heard, c.heard);
    _shown->Destroy();
    // Lets the destruction finish, so that the old label is gone before the next case shows one in
    // the same place.
    RunFrames();
  }
}

}  // namespace
}  // namespace miravo
