/*
 * Tests the user, GPS and storybook tabs inside a real debug menu, and the panel that edits the
 * pose of an area target piece. Test services stand in for the settings, the login and the
 * collectibles: they note requests in Trace, and the tests raise the answers themselves. The
 * fixture keeps these services as members and binds the same instances into the scenes it opens,
 * so a test can change them before or after the menu opens. The bookshelf comes from a local file
 * in editor mode or, in one test, from a loopback server.
 */
#include <fstream>

#include "ar/area/IAreaTarget.h"
#include "ar/state/SystemStateManager.h"
#include "content/bundles/AppVersionModel.h"
#include "content/config/AppConfigModels.h"
#include "content/config/ConfigSchema.h"
#include "content/config/IConfigLoader.h"
#include "content/config/StoryBookConfig.h"
#include "debug/DebugTest.h"
#include "debug/tabs/AreaTargetDebugPolygonSettingPanel.h"
#include "debug/tabs/DebugTabManagers.h"
#include "debug/tabs/GpsDebugTab.h"
#include "debug/tabs/StoryBookDebugTab.h"
#include "debug/tabs/UserDebugTab.h"
#include "gameplay/collectible/CollectiblesDTO.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "hostbridge/login/ILogInNativeService.h"
#include "platform/device/Phone.h"
#include "platform/io/server/LoopbackServer.h"
#include "platform/scene/Transform.h"
#include "platform/widgets/controls/Dropdown.h"
#include "platform/widgets/controls/InputField.h"
#include "platform/widgets/graphics/Image.h"
#include "shell/startup/UserGlobalSetting.h"
#include "support/Trace.h"

namespace miravo {
namespace {

/// The park's general settings, with the test locations that a test gives.
class TestSettings : public Service<IConfigLoader> {
 public:
  AppGeneralSettingModel general;
  /// How many frames the settings take to come.
  int frames = 0;

 protected:
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool /*silent*/) override {
    // Waits before it reads the settings, so the answer holds what they are when the wait ends.
    // With 0 frames it answers without giving up a frame.
    for (int frame = 0; frame < frames; ++frame) co_await NextFrame();
    // Types are told apart by the address of their descriptor. Any model other than the general
    // settings comes back as null.
    if (type != &ConfigModelTypeOf<AppGeneralSettingModel>()) co_return nullptr;
    auto holder = Make<ConfigModelHolder<AppGeneralSettingModel>>();
    holder->model = general;
    co_return holder;
  }
};

// Requests only leave a trace and bring no answer by themselves. A test raises the matching event
// when it wants one, so it can look at the tab in between.
class TestLogin : public Service<ILogInNativeService> {
 public:
  Event<bool>& OnIsLoggedInResponse() override { return _isLoggedIn; }
  Event<const LoginResponseDTO&>& OnLoginResultResponse() override { return _login; }
  void RequestIsLoggedIn() override { Trace::Add("IsLoggedIn"); }
  Task<bool> RequestIsLoggedInAsync() override { co_return true; }
  void DoLogin() override { Trace::Add("DoLogin"); }

 private:
  Event<bool> _isLoggedIn;
  Event<const LoginResponseDTO&> _login;
};

class TestCollectibles : public Service<ICollectibleNativeService> {
 public:
  Event<const std::optional<CollectiblesDTO>&>& OnSetCollectiblesResponse() override {
    return _set;
  }
  Event<const std::optional<CollectiblesDTO>&>& OnUpdateCollectibleResponse() override {
    return _update;
  }
  const std::string& OnProgressCollectibleId() const override { return _none; }
  Task<std::string> LoadCollectibleConfig() override { co_return ""; }
  Task<> GetCollectiblesRequest() override {
    Trace::Add("Get");
    co_return;
  }
  Task<> PostCollectiblesRequest(std::string name, std::string type) override {
    Trace::Add("Post:" + name + ":" + type);
    co_return;
  }

 private:
  Event<const std::optional<CollectiblesDTO>&> _set;
  Event<const std::optional<CollectiblesDTO>&> _update;
  // A member because OnProgressCollectibleId returns a reference, which needs a string that
  // outlives the call.
  std::string _none;
};

class DebugTabsTest : public DebugTest {
 protected:
  DebugTabsTest() {
    AppWide<Phone>().dataPath = Folder() / "data";
    // An empty list, which is not the same as no list at all: some tests reset the optional to
    // cover that case too. The settings exist by now, as member initializers run before the
    // constructor's body.
    settings->general.AvailableLocations = std::vector<AvailableLocationModel>{};
  }

  /// Opens the menu in a scene with the three tabs of a storybook of that world.
  void OpenStorybook(const std::string& world = "Park") {
    // The world is captured by value and becomes the title of the storybook tab. The order of the
    // three tab managers below is the order of the tabs in the menu.
    Scene([this, world](Container& container) {
      container.BindInstance(settings).As<IConfigLoader>();
      container.BindInstance(login).As<ILogInNativeService>();
      container.BindInstance(collectibles).As<ICollectibleNativeService>();
      container.BindInstance<IStoryBookConfig>(Make<StoryBookConfig>(
          FromJson<StoryBookConfig>(Format(R"({{"ArWorldName": "{0}"}})", world))));
      container.Bind<UserDebugTabManager>().AsInterfacesAndSelf();
      container.Bind<GpsDebugTabManager>().AsInterfacesAndSelf();
      container.Bind<StoryBookDebugTabManager>().AsInterfacesAndSelf();
    });
    Debugger()->ToggleDebugMenu(true);
    RunFrames();
  }

  static void Show(const std::string& tab) {
    Click(tab);
    // Gives the tab just clicked two frames to start before the test looks at it.
    RunFrames(2);
  }

  // Looks the tab up anew on each call, so a test that closes the menu or changes the scene does
  // not go on with a tab of the old one. It needs an open menu that holds the tab.
  static Ref<GpsDebugTab> Gps() { return Menu()->Owner().GetComponentInChildren<GpsDebugTab>(); }
  static Ref<Dropdown> Locations() { return Gps()->Owner().GetComponentInChildren<Dropdown>(); }
  static Ref<UserDebugTab> User() { return Menu()->Owner().GetComponentInChildren<UserDebugTab>(); }

  // Gives the names in the order of the children, so tests can check the order of the buttons as
  // well as their presence.
  static std::vector<std::string> ButtonsBelow(const std::string& parent) {
    std::vector<std::string> names;
    for (const auto& child : Named(Menu()->Owner(), parent)->Children()) {
      names.push_back(child->Name());
    }
    return names;
  }

  /// Where an editor run with local configuration reads it.
  void WriteBookShelf(std::string_view text) {
    AppWide<Phone>().isEditor = true;
    WriteFile("Settings.json", R"({"ProjectSymbols": {"LOAD_LOCAL_CONFIGS": true}})");
    Resources().ReleaseUnused();
    const auto file = AppWide<Phone>().dataPath / "GameConfig/bookShelf.json";
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a tab can read it.
    std::ofstream(file) << text;
  }

  Ref<TestSettings> settings = Make<TestSettings>();
  Ref<TestLogin> login = Make<TestLogin>();
  Ref<TestCollectibles> collectibles = Make<TestCollectibles>();
};

TEST_F(DebugTabsTest, TheMenuOffersTheUserGpsAndStorybookTabsInTheirOrder) {
  OpenStorybook();
  EXPECT_THAT(Menu()->TabNames(), ElementsAre("User", "GPS", "Park"));
  TakeErrors();
}

TEST_F(DebugTabsTest, TheGpsTabPreselectsThePinnedPlaceAndPinsWhatIsChosen) {
  settings->general.AvailableLocations = std::vector<AvailableLocationModel>{
      {.Lat = 22.249176, .Long = 114.168285}, {.Lat = 22.3, .Long = 114.25}};
  WriteBookShelf(R"({"Storybooks": {}})");
  OpenStorybook();
  Show("GPS");
  ASSERT_TRUE(Gps()->IsInitialized());
  EXPECT_THAT(Locations()->Options(), ElementsAre("22.249176,114.168285", "22.3,114.25", "None"));
  // Entry 0 is the place that is pinned at the start. Without a match the choice would be "None",
  // at index 2 here.
  EXPECT_EQ(Locations()->Value(), 0);

  Locations()->SetValue(1);
  RunFrames(2);
  EXPECT_EQ(StubNativeLocation().GetLocation().Lat, 22.3);
  EXPECT_EQ(StubNativeLocation().GetLocation().Lng, 114.25);
  EXPECT_EQ(Named(Gps()->Owner(), "Message")->GetComponent<Text>()->GetText(),
            "Selected Location: 22.3,114.25");

  // "None" pins the origin, without the settings.
  settings->general.AvailableLocations.reset();
  // Index 2 is "None", one past the two places. The list is gone from the settings by now, so this
  // choice cannot depend on looking the place up there.
  Locations()->SetValue(2);
  RunFrames();
  EXPECT_EQ(StubNativeLocation().GetLocation().Lat, 0);
  EXPECT_EQ(StubNativeLocation().GetLocation().Lng, 0);
}

TEST_F(DebugTabsTest, ThePinnedPlaceIsPreselectedOnlyWithinAMillionthOfADegree) {
  // The pinned place is 22.249176, 114.168285. The second case is off by 0.0000005 in both figures
  // and matches at index 1. The third is off by a whole millionth in latitude and the fourth by
  // two in longitude, so both fall back to "None", which is at index 1 after their single place.
  // With no list, "None" is alone at index 0.
  const struct {
    std::optional<std::vector<AvailableLocationModel>> locations;
    int preselected;
  } cases[] = {
      {std::nullopt, 0},
      {std::vector<AvailableLocationModel>{{.Lat = 22.3, .Long = 114.2},
                                           {.Lat = 22.2491765, .Long = 114.1682845}},
       1},
      {std::vector<AvailableLocationModel>{{.Lat = 22.249177, .Long = 114.168285}}, 1},
      {std::vector<AvailableLocationModel>{{.Lat = 22.249176, .Long = 114.168287}}, 1},
  };
  WriteBookShelf(R"({"Storybooks": {}})");
  for (const auto& [locations, preselected] : cases) {
    settings->general.AvailableLocations = locations;
    OpenStorybook();
    Show("GPS");
    EXPECT_EQ(Locations()->Value(), preselected);
    // "None" is added after the places, so there is one option more than there are places, and
    // exactly one when there is no list.
    EXPECT_EQ(Locations()->Options().size(), locations ? locations->size() + 1 : 1);
    EXPECT_EQ(Locations()->Options().back(), "None");
  }
}

TEST_F(DebugTabsTest, TheGpsTabListsTheStorybooksWithEntryIds) {
  WriteBookShelf(R"({"Storybooks": {
    "Magic": {"VantorEntryIds": ["magic", "wand"]},
    "Hidden": {},
    "Empty": {"VantorEntryIds": []}}})");
  OpenStorybook();
  Show("GPS");
  // What counts is that the entry ids are there, not how many: "Empty" has a list without entries
  // and gets a button, while "Hidden" has no list and gets none.
  EXPECT_THAT(ButtonsBelow("Storybooks"), ElementsAre("Magic", "Empty"));
  EXPECT_EQ(Named(Menu()->Owner(), "Magic")->GetComponentInChildren<Text>()->GetText(), "Magic");
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(DebugTabsTest, AMissingOrMalformedBookshelfGivesAnErrorAndNoButtonsButTheLocationsWork) {
  const struct {
    std::optional<std::string_view> bookShelf;
    std::string error;
  } cases[] = {
      {std::nullopt, "GpsDebugTab: Failed to fetch bookShelf.json - empty response"},
      {R"({"Storybooks": [1, 2)", "GpsDebugTab: Failed to read bookShelf.json: "},
  };
  settings->general.AvailableLocations =
      std::vector<AvailableLocationModel>{{.Lat = 22.3, .Long = 114.25}};
  for (const auto& [bookShelf, error] : cases) {
    // The turn before ended with 22.3 pinned. Left so, that place would be preselected, and the
    // check at the end would hold even if the choice did nothing.
    StubNativeLocation().SetLocation({22.249176, 114.168285, 0});
    std::filesystem::remove_all(AppWide<Phone>().dataPath);
    WriteBookShelf(bookShelf.value_or(""));
    // The missing case still goes through WriteBookShelf for its editor settings, and only then
    // loses the file.
    if (!bookShelf) std::filesystem::remove_all(AppWide<Phone>().dataPath);
    OpenStorybook();
    Show("GPS");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error)));
    EXPECT_THAT(ButtonsBelow("Storybooks"), IsEmpty());
    Locations()->SetValue(0);
    RunFrames();
    EXPECT_EQ(StubNativeLocation().GetLocation().Lat, 22.3);
  }
}

TEST_F(DebugTabsTest, AMenuClosedWhileTheGpsTabWaitsForTheSettingsLeavesNothingRunning) {
  settings->general.AvailableLocations =
      std::vector<AvailableLocationModel>{{.Lat = 22.3, .Long = 114.25}};
  WriteBookShelf(R"({"Storybooks": {"Magic": {"VantorEntryIds": ["magic"]}}})");
  // Far more frames than opening the menu and showing the tab take, so the tab is still waiting
  // when the menu closes.
  settings->frames = 30;
  OpenStorybook();
  Show("GPS");
  ASSERT_FALSE(Gps()->IsInitialized());
  Debugger()->ToggleDebugMenu(false);
  // Longer than the 30 frames of the wait, so the settings arrive after the tab is gone, and
  // anything still running would have its chance to log an error.
  RunFrames(40);
  EXPECT_THAT(TakeErrors(), IsEmpty());

  // Hidden before it was done, the tab starts again the next time it shows.
  Debugger()->ToggleDebugMenu(true);
  RunFrames();
  // The menu reopens on the tab shown last, which is GPS. Going to the user tab and back therefore
  // interrupts its start once more.
  Show("User");
  Show("GPS");
  RunUntil([] { return Gps()->IsInitialized(); });
  EXPECT_THAT(Locations()->Options(), ElementsAre("22.3,114.25", "None"));
  // One button, although the tab was started several times over.
  EXPECT_THAT(ButtonsBelow("Storybooks"), ElementsAre("Magic"));
}

TEST_F(DebugTabsTest, AGpsTabHiddenWhileTheServerAnswersListsEachStorybookOnce) {
  // Atomic because the server's handler adds to it while the test reads it. Declared before the
  // server, so that it outlives the handler that refers to it.
  std::atomic<int> answered = 0;
  LoopbackServer server;
  server.Route("GET", "/8.17.0/bookShelf.json", [&](const ServedRequest&) {
    // Holds the answer back long enough for the test to hide the tab while the request is still on
    // its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ++answered;
    return ServedResponse{.body = R"({"Storybooks": {"Magic": {"VantorEntryIds": ["magic"]}}})"};
  });
  server.Start();
  const auto setting = Make<UserGlobalSetting>();
  setting->ExternalCdnEndPoint = server.Url("");
  Scene([&](Container& container) {
    container.BindInstance(settings).As<IConfigLoader>();
    container.BindInstance(setting);
    // The version is part of the address asked for, so it has to agree with the route
    // "/8.17.0/bookShelf.json" above.
    container.BindInstance(Make<AppVersionModel>("8.17.0"));
    // Bound before the user tab, so the menu opens on GPS, which then asks for its bookshelf
    // without a click.
    container.Bind<GpsDebugTabManager>().AsInterfacesAndSelf();
    container.Bind<UserDebugTabManager>().AsInterfacesAndSelf();
    container.BindInstance(login).As<ILogInNativeService>();
    container.BindInstance(collectibles).As<ICollectibleNativeService>();
  });
  Debugger()->ToggleDebugMenu(true);
  RunFrames();
  // Hidden while its bookshelf is on the way, the tab stops before it is set up; the answer still
  // makes its list, and showing the tab again makes it anew.
  Show("User");
  // The answer takes real time, which frames of simulated time would not wait for.
  RunInRealTimeUntil([&] { return answered == 1; });
  RunFrames(5);
  Show("GPS");
  RunInRealTimeUntil([] { return Gps()->IsInitialized(); });
  RunFrames(2);
  // Two requests were made, one before the tab was hidden and one after, and the second list
  // replaces the first instead of adding to it.
  EXPECT_THAT(ButtonsBelow("Storybooks"), ElementsAre("Magic"));
}

TEST_F(DebugTabsTest, TheUserTabSaysWhatItAskedAndWhatCameBackButNeverTheToken) {
  OpenStorybook();
  Show("User");
  EXPECT_THAT(ButtonsBelow("Buttons"), ElementsAre("IsSignIn", "SignIn", "GetCollectibles",
                                                   "PostCollectible", "TestToast", "TestError"));
  std::vector<std::string> shown;
  // Keeps the message after each press, and the lambda below does so after each answer. The single
  // list thus checks every text in its order.
  const auto press = [&](const std::string& button) {
    Click(button);
    shown.push_back(User()->Message());
  };
  const auto answer = [&](auto raise) {
    raise();
    shown.push_back(User()->Message());
  };

  press("IsSignIn");
  // A second press asks again even though no answer has come, which the trace shows as two
  // "IsLoggedIn".
  press("IsSignIn");
  answer([&] { login->OnIsLoggedInResponse().Raise(true); });
  answer([&] { login->OnIsLoggedInResponse().Raise(false); });
  press("SignIn");
  answer([&] {
    // The token is given so that its absence can be checked: the message expected below has the
    // code and the data only.
    login->OnLoginResultResponse().Raise({.code = "200", .token = "secret", .data = "kept"});
  });
  press("GetCollectibles");
  answer([&] { collectibles->OnSetCollectiblesResponse().Raise(std::nullopt); });
  press("PostCollectible");
  answer([&] { collectibles->OnUpdateCollectibleResponse().Raise(CollectiblesDTO{}); });

  EXPECT_THAT(shown, ElementsAre("Checking Sign In Status...", "Checking Sign In Status...",
                                 "Sign In Status: True", "Sign In Status: False", "Sign In Pressed",
                                 "Login Response: Code: 200, Data: kept", "Get Collectibles...",
                                 "Set Collectibles Response: null", "Post Collectible...",
                                 "Update Collectible Response: " + CollectiblesDTO{}.ToString()));
  // The requests as the services got them. The post carries the name "Lanternfall Arch" and the
  // type "badge".
  EXPECT_EQ(Trace::Take(), "IsLoggedIn IsLoggedIn DoLogin Get Post:Lanternfall Arch:badge");
  TakeErrors();
}

TEST_F(DebugTabsTest, TheUserTabShowsNoPanelOfTheStorybookBeforeItIsInPlace) {
  const auto states = Make<SystemStateManager>();
  Scene([&](Container& container) {
    container.BindInstance(settings).As<IConfigLoader>();
    container.BindInstance(login).As<ILogInNativeService>();
    container.BindInstance(collectibles).As<ICollectibleNativeService>();
    // Unlike OpenStorybook, this scene binds a state manager, from which the tab can tell whether
    // the storybook is in place.
    container.BindInstance(states).As<ISystemStateManager>();
    container.Bind<UserDebugTabManager>().AsInterfacesAndSelf();
  });
  Debugger()->ToggleDebugMenu(true);
  RunFrames();
  Show("User");
  // During the update, and in the pause of a leave in the middle of it.
  for (const SystemState state : {SystemState::Loading, SystemState::Pause}) {
    states->ReportSystemStateChange(state);
    for (const std::string button : {"TestToast", "TestError"}) {
      Click(button);
      RunFrames();
      EXPECT_EQ(User()->Message(), "The storybook is not in place yet.") << button;
    }
  }
  EXPECT_THAT(TakeErrors(), IsEmpty());

  states->ReportSystemStateChange(SystemState::LandingPage);
  Click("TestError");
  RunFrames();
  // The press now gets past the check of the state and as far as the panels, which this scene does
  // not have. That error shows that the button is no longer held back.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("this scene has no panels")));
}

TEST_F(DebugTabsTest, AStorybookWithoutToolsOfItsOwnShowsTheFallback) {
  OpenStorybook("Park");
  Show("Park");
  const auto tab = Menu()->Owner().GetComponentInChildren<StoryBookDebugTab>();
  EXPECT_EQ(tab->DebugContent()->Owner().Name(), "Fallback");
  EXPECT_TRUE(tab->DebugContent()->Owner().IsActiveInHierarchy());
  EXPECT_EQ(Named(tab->Owner(), "Title")->GetComponent<Text>()->GetText(), "Park");
  TakeErrors();
}

TEST_F(DebugTabsTest, AStorybookWithToolsOfItsOwnShowsThemInsteadOfTheFallback) {
  // Lies in the same folder as the template, to show that a file of another kind is passed over.
  WriteFile("Prefabs/Lake/Notes.txt", "not a template");
  WriteFile("Prefabs/Lake/LakeTools.prefab",
            R"({"RectTransform": {}, "StoryBookDebugContent": {}})");
  OpenStorybook("Lake");
  Show("Lake");
  const auto tab = Menu()->Owner().GetComponentInChildren<StoryBookDebugTab>();
  EXPECT_EQ(tab->DebugContent()->Owner().Name(), "LakeTools");
  EXPECT_EQ(tab->DebugContent()->Title(), "Lake");
  EXPECT_TRUE(tab->DebugContent()->Owner().IsActiveInHierarchy());
  // The fallback is still part of the tab but switched off, so only one of the two contents shows.
  EXPECT_FALSE(Named(tab->Owner(), "Fallback")->IsActiveSelf());

  Show("User");
  // Checks the content's own flag: leaving the tab switches off the content itself and not just an
  // object above it.
  EXPECT_FALSE(tab->DebugContent()->Owner().IsActiveSelf());
  TakeErrors();
}

class PolygonEditorTest : public DebugTest {
 protected:
  // Builds the panel with its controls as named children, which the panel's fields refer to by
  // those names. The piece is placed first, and Init then gets the same pose as the one to go back
  // to, so a reset is expected to end at (1, 2, 3) and 90 degrees about y.
  PolygonEditorTest() {
    panel = Build(R"({"name": "Editor", "RectTransform": {}, "Canvas": {},
      "AreaTargetDebugPolygonSettingPanel": {
        "colourImage": "Swatch", "posInputFieldX": "PX", "posInputFieldY": "PY",
        "posInputFieldZ": "PZ", "rotInputFieldX": "RX", "rotInputFieldY": "RY",
        "rotInputFieldZ": "RZ", "resetButton": "Reset"},
      "children": [{"name": "Swatch", "Image": {}}, {"name": "Reset", "Button": {}},
        {"name": "PX", "template": "Widgets/InputField"}, {"name": "PY", "template": "Widgets/InputField"},
        {"name": "PZ", "template": "Widgets/InputField"}, {"name": "RX", "template": "Widgets/InputField"},
        {"name": "RY", "template": "Widgets/InputField"}, {"name": "RZ", "template": "Widgets/InputField"}]})")
                ->GetComponent<AreaTargetDebugPolygonSettingPanel>();
    piece->GetTransform().SetLocalPosition({1, 2, 3});
    piece->GetTransform().SetLocalEulerAngles({0, 90, 0});
    panel->Init(piece->GetTransform(), {.LocalPosition = {1, 2, 3}, .LocalEulerAngles = {0, 90, 0}},
                Color{1, 0, 0, 1});
  }

  Ref<InputField> Field(const std::string& name) const {
    return panel->Owner().Find(name)->GetComponent<InputField>();
  }

  // Created by its initializer, before the constructor's body places it and hands its transform to
  // the panel.
  Ref<SceneObject> piece = SceneObject::Create("Piece");
  Ref<AreaTargetDebugPolygonSettingPanel> panel;
};

TEST_F(PolygonEditorTest, ShowsThePieceAndMovesItOnlyOnceAllThreeFieldsAreNumbers) {
  EXPECT_EQ(Field("PX")->GetText(), "1");
  EXPECT_EQ(Field("PZ")->GetText(), "3");
  // Angles are compared with a tolerance, as they may not come back from a rotation exactly. Text
  // that is not a number counts as 0 here and fails the check.
  EXPECT_NEAR(ParseNumber<float>(Field("RY")->GetText()).value_or(0), 90, 1e-3);
  EXPECT_EQ(panel->Owner().Find("Swatch")->GetComponent<Image>()->GetColor().g, 0);

  Field("PY")->SetText("two");
  EXPECT_EQ(piece->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  // A valid number, but y still reads "two", so x is held back as well. Once y becomes " 2.5 ",
  // spaces and all, both take effect together and give (5, 2.5, 3).
  Field("PX")->SetText("5");
  EXPECT_EQ(piece->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  Field("PY")->SetText(" 2.5 ");
  EXPECT_EQ(piece->GetTransform().LocalPosition(), Vec3(5, 2.5, 3));
  // The rotation fields are a group of their own, and a change there leaves the position alone.
  Field("RX")->SetText("45");
  EXPECT_NEAR(piece->GetTransform().LocalEulerAngles().x, 45, 1e-3);
}

TEST_F(PolygonEditorTest, ResetPutsThePieceBackAndWritesItsPlaceIntoTheFields) {
  Field("PX")->SetText("-4");
  Field("RZ")->SetText("30");
  // Raises the button's event directly, so the test needs no pointer or layout.
  Named(panel->Owner(), "Reset")->GetComponent<Button>()->OnClick.Raise();
  EXPECT_EQ(piece->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(piece->GetTransform().LocalEulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(piece->GetTransform().LocalEulerAngles().z, 0, 1e-3);
  EXPECT_EQ(Field("PX")->GetText(), "1");
  // The fallback of 99 makes an empty or unreadable field fail, where a fallback of 0 would pass
  // for the right angle.
  EXPECT_NEAR(ParseNumber<float>(Field("RZ")->GetText()).value_or(99), 0, 1e-3);
}

}  // namespace
}  // namespace miravo
