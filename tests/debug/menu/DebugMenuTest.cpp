/*
 * Drives the debug menu by touches, keys and clicks, and checks which tabs it holds and which one
 * is active. The fixture writes prefabs that carry probe tabs, and the managers bound in a scene's
 * container each name the prefab to bring in. Opening the menu turns those managers into tabs. The
 * probes write their activations to Trace, so the tests can check the order of switching as well
 * as its outcome.
 */
#include "debug/DebugTest.h"
#include "debug/menu/DebugTabManagerBase.h"
#include "shell/composition/DiContainerSpawners.h"
#include "support/Trace.h"

namespace miravo {
namespace {

/// A tab that notes its activations.
class ProbeTab : public Component, public IDebugTab {
 public:
  std::string name;

  std::string TabName() const override { return name; }
  SceneObject& TabObject() override { return Owner(); }
  void OnActivate() override { Trace::Add(name + ".on"); }
  void OnDeactivate() override { Trace::Add(name + ".off"); }

  // The prefab's "name" becomes both the tab's title and its prefix in the trace: {"name":
  // "Alpha"} gives "Alpha.on" and "Alpha.off".
  void Fields(FieldList& fields) override {
    Component::Fields(fields);
    fields("name", name);
  }
};

// With the path as a template argument, each path makes a type of its own, so one container can
// bind several managers side by side.
template <Identifier Path>
class ProbeTabManager final : public DebugTabManagerBase {
 public:
  using DebugTabManagerBase::DebugTabManagerBase;

 protected:
  std::string_view ContentTemplatePath() const override { return Path.text; }
};
using AlphaManager = ProbeTabManager<"Probe/Alpha">;
using BetaManager = ProbeTabManager<"Probe/Beta">;
using MissingManager = ProbeTabManager<"Probe/Missing">;

class DebugMenuTest : public DebugTest {
 protected:
  DebugMenuTest() {
    AppWide<ComponentRegistry>().Add<ProbeTab>();
    // Only these two paths get a file. Probe/Missing is left without one, for the test of a tab
    // that has no content.
    WriteFile("Probe/Alpha.prefab", R"({"RectTransform": {}, "ProbeTab": {"name": "Alpha"}})");
    WriteFile("Probe/Beta.prefab", R"({"RectTransform": {}, "ProbeTab": {"name": "Beta"}})");
  }

  void TwoTabs() {
    Scene([](Container& container) {
      container.Bind<AlphaManager>().AsInterfacesAndSelf();
      container.Bind<BetaManager>().AsInterfacesAndSelf();
    });
  }

  // Searches inactive objects too, since a hidden tab is inactive and would otherwise not be
  // found. An unknown name throws instead of counting as hidden. The menu must be open.
  static bool IsShown(const std::string& tab) {
    for (const auto& probe :
         Menu()->Owner().GetComponentsInChildren<ProbeTab>(Inactive::Included)) {
      if (probe->name == tab) return probe->Owner().IsActiveSelf();
    }
    throw KeyNotFoundError("The menu holds no tab '" + tab + "'.");
  }

  static void Open() {
    Debugger()->ToggleDebugMenu(true);
    RunFrames();
  }
};

TEST_F(DebugMenuTest, ThreeFingersToggleOnceUntilAFingerLiftsAndEqualsAlwaysToggles) {
  TwoTabs();
  Fingers(4);
  RunFrames(3);
  EXPECT_FALSE(Menu());
  for (int finger = 0; finger < 4; ++finger) Lift(finger);
  RunFrames();

  Fingers(3);
  RunFrames(5);
  ASSERT_TRUE(Menu());
  EXPECT_THAT(Menu()->TabNames(), ElementsAre("Alpha", "Beta"));

  // Lifting one finger arms the gesture, and the third finger back down closes the menu.
  Lift(0);
  // This frame passes with two fingers down. Without it the lift and the new touch would fall into
  // the same frame.
  RunFrames();
  EXPECT_TRUE(Menu());
  AppWide<Input>().Touch(0, TouchPhase::Began, {10, 10});
  // Two frames, because a toggle in each of them would close the menu and open it again. Finding
  // it closed shows that the gesture fired once.
  RunFrames(2);
  EXPECT_FALSE(Menu());
  for (int finger = 0; finger < 3; ++finger) Lift(finger);
  RunFrames();

  PressKey(Key::Equals);
  EXPECT_TRUE(Menu());
  PressKey(Key::Equals);
  EXPECT_FALSE(Menu());
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(DebugMenuTest, TheGestureDoesNothingQuietlyUntilAStorybookSceneIsLoaded) {
  // As while the storybook downloads: the start-up scene has no container to make the tabs from.
  LoadScene(R"([{"name": "ClientStart"}])");
  RunFrames();
  std::vector<bool> toggles;
  Object listener;
  Debugger()->OnToggleDebugMenu().Add(&listener, [&](bool isOn) { toggles.push_back(isOn); });
  PressKey(Key::Equals);
  Fingers(3);
  RunFrames(2);
  for (int finger = 0; finger < 3; ++finger) Lift(finger);
  RunFrames();
  EXPECT_FALSE(Menu());
  EXPECT_THAT(toggles, IsEmpty());
  EXPECT_THAT(TakeErrors(), IsEmpty());

  TwoTabs();
  PressKey(Key::Equals);
  ASSERT_TRUE(Menu());
  EXPECT_THAT(Menu()->TabNames(), ElementsAre("Alpha", "Beta"));
  // The listener was added before the refused attempts, so a single entry shows that only the real
  // opening raised the event.
  EXPECT_THAT(toggles, ElementsAre(true));
}

TEST_F(DebugMenuTest, ReopensOnTheTabShownLastEvenThoughAnotherRegisteredFirst) {
  TwoTabs();
  Open();
  EXPECT_TRUE(IsShown("Alpha"));
  EXPECT_FALSE(IsShown("Beta"));
  // The new tab is switched on before the others are switched off, and Beta gets its "off"
  // although it was never on.
  EXPECT_EQ(Trace::Take(), "Alpha.on Beta.off");

  Click("Beta");
  EXPECT_FALSE(IsShown("Alpha"));
  EXPECT_TRUE(IsShown("Beta"));
  EXPECT_EQ(Trace::Take(), "Beta.on Alpha.off");
  EXPECT_EQ(PrefsUtil::GetString(DebugMenu::FocusingTabKey), "Beta");

  Click("Close");
  EXPECT_FALSE(Menu());
  Open();
  EXPECT_TRUE(IsShown("Beta"));
  EXPECT_FALSE(IsShown("Alpha"));
  EXPECT_EQ(Trace::Take(), "Beta.on Alpha.off");
}

TEST_F(DebugMenuTest, AStoredTabThatNoLongerRegistersLeavesTheContentsAsTheyCame) {
  PrefsUtil::SetString(DebugMenu::FocusingTabKey, "Gone", true);
  TwoTabs();
  Open();
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              Contains("DebugMenu: No debug tab found with the name 'Gone'."));
  // With no tab to focus, none is switched: both stay active as their prefabs made them, and the
  // trace stays empty.
  EXPECT_TRUE(IsShown("Alpha"));
  EXPECT_TRUE(IsShown("Beta"));
  EXPECT_EQ(Trace::Take(), "");
}

TEST_F(DebugMenuTest, RefusesATabWithoutContentOrOfANameItHasAndLeavesNothingBehind) {
  Scene([](Container& container) {
    container.Bind<AlphaManager>().AsInterfacesAndSelf();
    container.Bind<MissingManager>().AsInterfacesAndSelf();
  });
  const auto spawner = AppWide<Scopes>().Project()->Resolve<ISceneContextDiContainerSpawner>();
  Open();
  EXPECT_THAT(TakeErrors(),
              ElementsAre("DebugPanelManagerBase: Prefab is null. Ensure it is loaded correctly."));
  EXPECT_THAT(Menu()->TabNames(), ElementsAre("Alpha"));

  // A second copy of the same prefab has the same title, "Alpha", which is what the menu refuses
  // it for.
  const auto again = spawner->InstantiatePrefabResource("Probe/Alpha");
  EXPECT_FALSE(Menu()->RegisterDebugTab(again->GetComponent<IDebugTab>()));
  EXPECT_FALSE(Menu()->RegisterDebugTab(nullptr));
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              Contains("DebugMenu: A debug tab with the title 'Alpha' is already registered."));
  EXPECT_THAT(TakeErrors(), ElementsAre("DebugMenu: Attempted to register a null debug tab."));
  EXPECT_THAT(Menu()->TabNames(), ElementsAre("Alpha"));
}

TEST_F(DebugMenuTest, ClosesWhenItsSceneUnloadsAndTheNextSceneFillsItAnew) {
  TwoTabs();
  Open();
  std::vector<bool> toggles;
  Object listener;
  Debugger()->OnToggleDebugMenu().Add(&listener, [&](bool isOn) { toggles.push_back(isOn); });

  Scene([](Container& container) { container.Bind<BetaManager>().AsInterfacesAndSelf(); });
  EXPECT_FALSE(Menu());
  // The listener came after the opening, so the one entry is the closing caused by the change of
  // scene.
  EXPECT_THAT(toggles, ElementsAre(false));
  Open();
  EXPECT_THAT(Menu()->TabNames(), ElementsAre("Beta"));
}

}  // namespace
}  // namespace miravo
