/*
 * Writes prefab files into a folder, builds them and compares the live objects, or the error, with
 * what the JSON asked for. Door has plain values, references to an object, to components and to an
 * asset, and an event wired by method name; these are followed through loading, overriding and
 * cloning. Picture is a minimal asset that can load, be absent or be corrupt. The later tests turn
 * to files that fail, to nesting limits and to the places where assets are looked up.
 */
#include "Probe.h"
#include "platform/scene/templates/Wiring.h"

namespace miravo {
namespace {

class Picture : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".pic"};
  // Any content but this one word counts as corrupt, which is a different case from a file that is
  // not there.
  static Ref<Picture> Load(const AssetFile& file) {
    if (file.bytes != "picture") throw InvalidDataError(file.path + " is no picture");
    return Make<Picture>();
  }
};

class Door : public Component {
 public:
  std::string label = "default";
  int width = 1;
  Ref<SceneObject> sign;
  std::vector<Ref<Door>> others;
  Ref<Picture> picture;
  WiredEvent<int> onKnock;

  void Fields(FieldList& fields) override {
    Component::Fields(fields);
    // Names and arguments are matched by position, so both lists must be changed together.
    detail::VisitNamed(fields, "label, width, sign, others, picture, onKnock", label, width, sign,
                       others, picture, onKnock);
  }
  void Methods(MethodList& methods) override {
    Component::Methods(methods);
    methods("Answer", this, &Door::Answer);
  }
  void Answer(int knocks) { Trace::Add(label + ToText(knocks)); }
};

class TemplateTest : public SceneTest {
 protected:
  TemplateTest() {
    AppWide<ComponentRegistry>().Add<Door>();
    WriteFile("Art/Oak.pic", "picture");
    // The gate finds its sign by a path from itself. The / leads from the sign back to the root of
    // this file, so it means the gate even when that is nested in something larger.
    WriteFile("Shared/Gate.prefab", R"({
      "Door": {"label": "gate", "width": 2, "sign": "Sign", "picture": "Art/Oak"},
      "children": [{"name": "Sign", "Door": {"label": "sign", "others": ["/"]}}]})");
  }
};

TEST_F(TemplateTest, NestsATemplateWithOverridesAndResolvesReferences) {
  // The first gate gives no name and takes that of its file. Back changes fields of the root
  // directly and those of a child by its path under overrides. Door#2 is the second Door on an
  // object. Floor comes after Back, which refers to it, so references have to wait until the whole
  // tree stands.
  const auto hall = Build(R"({"layer": 5, "children": [
    {"template": "Shared/Gate"},
    {"name": "Back", "template": "Shared/Gate.prefab", "layer": 7, "active": false,
     "Door": {"width": 3, "others": ["../Gate", "/Floor:Door#2"]},
     "overrides": {"Sign": {"Door": {"label": "exit"}, "children": [{"name": "Lamp"}]}}},
    {"name": "Floor", "Door": {}, "Door#2": {"label": "trap"}}]})");
  const auto front = hall->Find("Gate")->GetComponent<Door>();
  const auto back = hall->Find("Back")->GetComponent<Door>();

  EXPECT_EQ(std::tuple(back->label, back->width, front->width), std::tuple("gate", 3, 2));
  EXPECT_EQ(back->sign, hall->Find("Back/Sign"));
  EXPECT_THAT(back->sign->GetComponent<Door>()->others, ElementsAre(back));
  EXPECT_EQ(back->sign->GetComponent<Door>()->label, "exit");
  EXPECT_EQ(front->sign->GetComponent<Door>()->label, "sign");
  EXPECT_EQ(back->others.at(0), front);
  EXPECT_EQ(back->others.at(1)->label, "trap");
  EXPECT_EQ(back->picture, front->picture);
  EXPECT_EQ(back->picture->Path(), "Art/Oak.pic");
  EXPECT_FALSE(hall->Find("Back")->IsActiveSelf());
  // A layer passes down until an object sets its own: Floor gets 5 from hall, while Lamp, added by
  // an override, gets 7 from Back.
  EXPECT_EQ(hall->Find("Floor")->Layer(), 5);
  EXPECT_EQ(hall->Find("Back/Sign/Lamp")->Layer(), 7);
}

TEST_F(TemplateTest, ACloneCopiesLiveFieldsAndRemapsOnlyInnerReferences) {
  const auto outside = SceneObject::Create("Outside")->AddComponent<Door>();
  const auto original = Build(R"({"template": "Shared/Gate"})");
  // Replaces the name that Build gave, so that the copy ends in a single (Clone).
  original->SetName("Gate");
  original->GetTransform().SetLocalPosition({0.1f, 2, 3});
  // One reference leads out of the tree, the other to a second Door inside it. The copy keeps the
  // first and points the second at its own Door.
  original->GetComponent<Door>()->others = {outside, original->AddComponent<Door>()};

  const auto copy = Instantiate(*original, outside->Owner());
  const auto doors = copy->GetComponents<Door>();
  EXPECT_EQ(copy->Path(), "Outside/Gate(Clone)");
  EXPECT_EQ(copy->GetTransform().LocalPosition(), Vec3(0.1f, 2, 3));
  EXPECT_EQ(doors.at(0)->sign, copy->Find("Sign"));
  EXPECT_THAT(doors.at(0)->others, ElementsAre(outside, doors.at(1)));
}

TEST_F(TemplateTest, WiredCallsComeFirstSurviveClearingAndFollowAClone) {
  // The first call names no target and goes to the door itself; the others reach below it by path,
  // to a component and to an object.
  const auto original = Build(R"({
    "Door": {"label": "own", "onKnock": [
      {"method": "Answer"},
      {"target": "Gate", "method": "Answer", "argument": 9},
      {"target": "Gate/Sign", "method": "SetActive", "argument": false}]},
    "children": [{"template": "Shared/Gate"}]})");
  const auto door = original->GetComponent<Door>();
  door->onKnock.Add(door.Get(), [] { Trace::Add("code"); });
  // Takes along the wired calls but not the listener added in code, so the first trace has no
  // "code" in it. The label set next shows that the copy calls its own gate and not the
  // original's.
  const auto copy = Instantiate(*original);
  copy->Find("Gate")->GetComponent<Door>()->label = "copy";

  copy->GetComponent<Door>()->onKnock.Raise(1);
  EXPECT_EQ(Trace::Take(), "own1 copy9");
  EXPECT_FALSE(copy->Find("Gate/Sign")->IsActiveSelf());
  door->onKnock.Raise(2);
  EXPECT_EQ(Trace::Take(), "own2 gate9 code");

  // Removes the listener added in code and leaves the wired calls. Those whose target has been
  // destroyed are then skipped, in a new clone as in the original.
  door->onKnock.Clear();
  original->Find("Gate")->DestroyNow();
  Instantiate(*original)->GetComponent<Door>()->onKnock.Raise(3);
  door->onKnock.Raise(4);
  EXPECT_EQ(Trace::Take(), "own3 own4");
}

TEST_F(TemplateTest, AMalformedFileNamesThePlaceAndLeavesNothing) {
  // One of the cases makes Bad name Loop, which closes the circle.
  WriteFile("Loop.prefab", R"({"children": [{"template": "Bad"}]})");
  WriteFile("Broken.prefab", R"({"Door": {"width": "wide"}})");
  // Loaded up front because some cases use it, and what it creates would otherwise come after the
  // count has been taken.
  Resources().Load<Template>("Shared/Gate");
  const std::pair<std::string, std::string> cases[] = {
      {R"({"name": "x",)", "Bad.prefab: parse error at line 1"},
      {R"({"name": "x", "Dor": {}})", "Bad.prefab: x: Dor: unknown component 'Dor'"},
      {R"({"name": "x", "Door#2": {}})", "x: Door#2: the components of one class are numbered"},
      {R"({"name": "x", "Door": {"Width": 1}})",
       "x: Door.Width: unknown field (there are: enabled,"},
      {R"({"name": "x", "visible": true})", "x: visible: unknown key"},
      {R"({"name": "x", "layer": 32})", "x: layer: expected a whole number from 0 to 31"},
      {R"({"name": "x", "children": [{}]})", "x/children[0]: an object needs a name"},
      {"7", "children[1]: expected an object"},
      {R"({"name": "x", "Door": {"sign": "y"}})", "x: Door.sign: there is no object at 'y'"},
      {R"({"name": "x", "Door": {"others": ["../ok"]}})", "others[0]: there is no Door at '../ok'"},
      {R"({"name": "x", "Door": {"picture": "Elm"}})", "picture: there is no Picture at 'Elm'"},
      {R"({"name": "x", "Door": {"onKnock": [{"method": "Slam"}]}})",
       "x: Door.onKnock[0]: there is no component with a method 'Slam'"},
      {R"({"name": "x", "Door": {"onKnock": [{"method": "Answer", "argument": "a"}]}})",
       "onKnock[0].argument: expected a whole number"},
      {R"({"template": "Shared/Gate", "overrides": {"Sing": {}}})",
       "Gate: overrides.Sing: there is no object at 'Sing'"},
      {R"({"template": "Broken"})", "template: Broken.prefab: Door.width: expected a whole number"},
      {R"({"template": "Loop"})", "Bad.prefab contains itself"},
  };
  RunFrames();
  const int objects = Object::Count();
  for (const auto& [node, message] : cases) {
    // The node becomes children[1] behind a valid one, whose probe must stay silent. The file is
    // rewritten under the same name each time, so a failed load must not be remembered for the
    // next case.
    WriteFile("Bad.prefab", R"({"children": [{"name": "ok", "Probe": {}}, )" + node + "]}");
    EXPECT_THAT([] { Resources().Load<Template>("Bad"); },
                ThrowsMessage<JsonError>(HasSubstr(message)));
  }
  RunFrames();
  EXPECT_EQ(Object::Count(), objects);
  EXPECT_EQ(Trace::Take(), "");
}

TEST_F(TemplateTest, FilesThatDoubleEachOthersDepthAreStopped) {
  WriteFile("T0.prefab", R"({"name": "a"})");
  std::string deepest = ".";
  // Each file takes the one before and hangs another copy of it below its deepest object, so the
  // depth doubles from 1 in T0 to 2, 4 and at last 256 in T8, though no file is deep by itself.
  for (int file = 1; file <= 8; ++file) {
    const std::string below = Format(R"({{"children": [{{"template": "T{0}"}}]}})", file - 1);
    WriteFile(Format("T{0}.prefab", file),
              Format(R"({{"name": "a", "template": "T{0}", "overrides": {{"{1}": {2}}}}})",
                     file - 1, deepest, below));
    // Grows from "." to "./a/." and then to "./a/./a/./a/.", which lead 0, 1 and 3 objects down.
    deepest += "/a/" + deepest;
  }
  EXPECT_THAT([] { Resources().Load<Template>("T8"); },
              ThrowsMessage<JsonError>(HasSubstr("more than 128 levels")));
}

TEST_F(TemplateTest, AChainOfDeepFilesIsStoppedOnTheWayDown) {
  // 32 files of 60 levels make 1920, and the limit of 128 falls in the third. T31 names a T32 that
  // is not written, so a loader that went to the bottom first would fail with another error.
  for (int file = 0; file < 32; ++file) {
    std::string node = Format(R"({{"template": "T{0}"}})", file + 1);
    for (int level = 0; level < 60; ++level) {
      node = Format(R"({{"name": "a", "children": [{0}]}})", node);
    }
    WriteFile(Format("T{0}.prefab", file), node);
  }
  EXPECT_THAT([] { Resources().Load<Template>("T0"); },
              ThrowsMessage<JsonError>(HasSubstr("more than 128 levels")));
}

TEST_F(TemplateTest, ACorruptAssetIsLoggedAndTheObjectIsStillBuilt) {
  WriteFile("Art/Torn.pic", "torn");
  // A file that is there but corrupt costs just the field, unlike a name that leads nowhere, which
  // fails the whole template.
  EXPECT_FALSE(Build(R"({"Door": {"picture": "Art/Torn"}})")->GetComponent<Door>()->picture);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Door.picture: Art/Torn.pic is no picture")));
}

TEST_F(TemplateTest, AFolderServesNothingOutsideItselfAndReleasesWhatIsUnused) {
  FolderAssets art(Folder() / "Art");
  // The second path ends at a real file inside the folder but leaves the folder on its way; the
  // third is absolute and the last is the folder itself.
  for (const std::string& path :
       {std::string("../Shared/Gate.prefab"), std::string("a/../../Art/Oak.pic"),
        (Folder() / "Art/Oak.pic").string(), std::string(".")}) {
    EXPECT_FALSE(art.Find<TextAsset>(path)) << path;
  }

  const auto used = art.Load<Picture>("Oak");
  // The same file as a second kind of asset, held weakly, so the release may drop the text but has
  // to keep the picture.
  const WeakRef<TextAsset> unused = art.Load<TextAsset>("Oak.pic");
  art.ReleaseUnused();
  EXPECT_FALSE(unused);
  EXPECT_EQ(art.Load<Picture>("Oak.pic"), used);
}

TEST_F(TemplateTest, ATemplateOfAnotherLibraryFindsWhatTheAppHasBuiltIn) {
  // A downloaded library that holds its own picture and names the built-in one as well.
  WriteFile("Bundle/Art/Elm.pic", "picture");
  WriteFile("Bundle/Hall.prefab", R"({"Door": {"picture": "Art/Elm"},
    "children": [{"name": "Side", "Door": {"picture": "Art/Oak"}}]})");
  FolderAssets bundle(Folder() / "Bundle");
  // Names are resolved in the bundle as well as in the app's own resources: Elm was written to the
  // bundle alone, Oak to the app alone. Ash, further down, is in neither and fails.
  const auto hall = Instantiate(*bundle.Load<Template>("Hall"));
  EXPECT_EQ(hall->GetComponent<Door>()->picture, bundle.Load<Picture>("Art/Elm"));
  EXPECT_EQ(hall->Find("Side")->GetComponent<Door>()->picture,
            Resources().Load<Picture>("Art/Oak"));

  WriteFile("Bundle/Lost.prefab", R"({"Door": {"picture": "Art/Ash"}})");
  EXPECT_THAT([&] { bundle.Load<Template>("Lost"); },
              ThrowsMessage<JsonError>(HasSubstr("there is no Picture at 'Art/Ash'")));
}

}  // namespace
}  // namespace miravo
