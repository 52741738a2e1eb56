/*
 * Checks the path of an analytics record from a scene component or a direct call, through the
 * relay that fills in its wildcards, to the message that the host receives. A second fixture puts
 * the debug decorator in front of the relay and checks its notices, its history and the export.
 * The recording host and the recording share service are the two ends at which results are read.
 * Taking the events also forgets them, so each check sees only what was sent since the last one.
 */
#include "content/ContentComponents.h"
#include "content/resources/UiComponent.h"
#include "hostbridge/HostBridgeComponents.h"
#include "hostbridge/HostBridgeTest.h"
#include "hostbridge/analytics/AAComponents.h"
#include "hostbridge/analytics/AADebugScreens.h"
#include "hostbridge/analytics/AAManager.h"
#include "hostbridge/analytics/DebugAAManagerDecorator.h"
#include "hostbridge/share/IMobileShareService.h"
#include "platform/core/loop/Clock.h"
#include "platform/inject/Scopes.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/layout/RectTransform.h"

namespace miravo {
namespace {

/// The history as it is exported.
struct ExportedEntry {
  ValueContent valueContent;
  // Kept as text so that the exported form of the time can be compared exactly.
  std::string fireTime;
  MIRAVO_FIELDS(valueContent, fireTime)
};
struct Exported {
  // The field's name is also its JSON key, so the underscore has to stay for the history to be
  // found.
  std::vector<ExportedEntry> _histories;
  MIRAVO_FIELDS(_histories)
};

class RecordingShare : public Object, public IMobileShareService {
 public:
  Event<const MediaShareParam&>& OnShareImageComplete() override { return _image; }
  Event<const MediaShareParam&>& OnShareVideoComplete() override { return _video; }
  void ShareVideo(std::string, std::string) override {}
  void ShareImage(Ref<Texture>, std::string) override {}
  void ShareAAJson(std::string json) override { exported.push_back(std::move(json)); }

  std::vector<std::string> exported;

 private:
  Event<const MediaShareParam&> _image;
  Event<const MediaShareParam&> _video;
};

class AnalyticsTest : public HostBridgeTest {
 protected:
  // The base class writes the debug switch to the settings file, which must happen before a
  // decorator is initialized.
  explicit AnalyticsTest(bool debugsAnalytics = false) : HostBridgeTest(Host::C, debugsAnalytics) {
    RegisterWidgetComponents();
    RegisterContentComponents();
    RegisterHostBridgeComponents();
  }

  static ValueContent Record(std::string trackType, std::string name, std::string category) {
    ValueContent record;
    record.trackType = std::move(trackType);
    record.name = std::move(name);
    // The data is held by reference: a copied record shares it with the one it was copied from,
    // and a change through either shows in both.
    record.data->category = std::move(category);
    return record;
  }

  /// The values of the analytics events that the host was sent.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> values;
    for (const MessageJson& sent : TakeSent()) {
      EXPECT_EQ(sent.action, "AnalyticEvent");
      values.push_back(sent.value);
    }
    return values;
  }

  // Declared before the relay, which is built from it; members are initialized in the order of
  // their declaration.
  const Ref<StoryBookConfig> storybook =
      Make<StoryBookConfig>(FromJson<StoryBookConfig>(R"({"Wildcards": {"World": "Harbour"}})"));
  const Ref<AAManager> relay = Make<AAManager>(storybook);
};

TEST_F(AnalyticsTest, SendsTheRecordWithItsWildcardsReplacedInPlace) {
  ValueContent lens = Record("action", "<World>_lens_<Lens>", "<World>");
  // The copy has its own name but shares the data, so firing the first record also fills in the
  // category of the second.
  ValueContent photo = lens;
  photo.name = "<World>_photo";

  relay->FireAnalyticEvent(lens);
  // Only wildcards that the storybook defines are replaced: "<World>" becomes "Harbour", while
  // "<Lens>" is unknown and stays as it is.
  EXPECT_EQ(lens.name, "Harbour_lens_<Lens>");
  // The two share their data, as records built from one template do.
  EXPECT_EQ(photo.data->category, "Harbour");
  relay->FireAnalyticEvent(photo);

  EXPECT_THAT(
      TakeEvents(),
      ElementsAre(
          R"({"trackType":"action","name":"Harbour_lens_<Lens>","data":{"category":"Harbour"}})",
          R"({"trackType":"action","name":"Harbour_photo","data":{"category":"Harbour"}})"));
}

TEST_F(AnalyticsTest, TheSceneComponentsFireTheirPresetRecords) {
  const Ref<Container>& project = AppWide<Scopes>().Project();
  // The components get their relay from the container, so it is bound before the panel is
  // instantiated.
  project->BindInstance(relay).As<IAAManager>();
  WriteFile("Panel.prefab", R"({
    "RectTransform": {},
    "children": [
      {"name": "Info", "Button": {"onClick": [{"method": "FireAATracking"}]},
       "AAButton": {"_aaTrackingValue": {"trackType": "action", "name": "info",
                                         "data": {"category": "<World>"}}}},
      {"name": "Torch", "Toggle": {}, "AAToggle": {"_toggle": ".",
       "_aaTrackingValue": {"trackType": "action", "name": "torch_on"}}},
      {"name": "Page", "active": false, "AAPage": {"_aaTrackingValue": {"name": "page"}}}
    ]})");
  const auto panel = project->Instantiate(*Resources().Load<Template>("Panel"));

  panel->Find("Info")->GetComponent<Button>()->OnClick.Raise();
  // The new name applies from the next event on; the click before it has already sent "info".
  panel->Find("Info")->GetComponent<AAButton>()->SetValueName("more_info");
  panel->Find("Info")->GetComponent<Button>()->OnClick.Raise();
  const auto torch = panel->Find("Torch")->GetComponent<Toggle>();
  torch->SetIsOn(true);
  // Switching off sends nothing, so the two changes give a single "torch_on".
  torch->SetIsOn(false);
  const auto page = panel->Find("Page");
  // The page starts inactive and fires each time it becomes active, so on, off and on again give
  // two events.
  page->SetActive(true);
  page->SetActive(false);
  page->SetActive(true);

  EXPECT_THAT(TakeEvents(),
              ElementsAre(HasSubstr(R"("name":"info","data":{"category":"Harbour"})"),
                          HasSubstr(R"("name":"more_info")"), HasSubstr(R"("name":"torch_on")"),
                          HasSubstr(R"("name":"page")"), HasSubstr(R"("name":"page")")));

  // A toggle on an inactive object still changes its value but does not fire.
  panel->Find("Torch")->SetActive(false);
  torch->SetIsOn(true);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(AnalyticsTest, WithoutTheDebugSwitchThereIsNoHistoryAndNoScreen) {
  const auto share = Make<RecordingShare>();
  const auto ui = SceneObject::Create("UI")->AddComponent<UiComponent>();
  // The fixture leaves the debug symbol off, and Initialize then makes no entry point.
  DebugAAManagerDecorator decorator(relay, share, storybook, ui);
  decorator.Initialize();
  EXPECT_FALSE(AppWide<SceneManager>().FindComponent<AADebugEntryPoint>());
}

class DebugAnalyticsTest : public AnalyticsTest {
 protected:
  DebugAnalyticsTest() : AnalyticsTest(true) {
    // This is 00:30 on the following day at the park, so a time that was left in UTC would show
    // the wrong date as well as the wrong hour.
    AppWide<Clock>().SetUtcNow(*ParseDateTime("2025-08-14T16:30:00"));
    const Ref<SceneObject> root = SceneObject::Create("UI");
    ui = root->AddComponent<UiComponent>();
    // The root is set before Initialize, because the screens are created below it.
    ui->PanelRoot = SceneObject::Create("Panels", root)->AddComponent<RectTransform>();
    decorator = Make<DebugAAManagerDecorator>(relay, share, storybook, ui);
    decorator->Initialize();
    // The lookup may find nothing; the first test asserts that it did, and the helpers below use
    // the pointer unchecked.
    entryPoint = AppWide<SceneManager>().FindComponent<AADebugEntryPoint>();
  }

  void Fire(std::string name) {
    ValueContent record = Record("action", std::move(name), "<World>");
    decorator->FireAnalyticEvent(record);
  }

  int ActiveNotices() const {
    int count = 0;
    for (const auto& notice : entryPoint->Owner().Find("NoticePanel/Notices")->Children()) {
      // Notices are switched off when their time is up, so active ones are counted and not
      // children; each flag adds 0 or 1.
      count += notice->IsActiveSelf();
    }
    return count;
  }

  size_t Listed() const {
    return entryPoint->Owner()
        .Find("DetailPanel/History")
        ->GetComponent<AAHistoryDisplayer>()
        ->ListedCount();
  }

  const Ref<RecordingShare> share = Make<RecordingShare>();
  Ref<UiComponent> ui;
  Ref<DebugAAManagerDecorator> decorator;
  Ref<AADebugEntryPoint> entryPoint;
};

TEST_F(DebugAnalyticsTest, ShowsANoticeOfEachEventForATimeAndReusesThem) {
  ASSERT_TRUE(entryPoint);
  EXPECT_TRUE(entryPoint->Owner().IsBelow(ui->PanelRoot->Owner()));

  Fire("first");
  Fire("second");
  EXPECT_EQ(ActiveNotices(), 2);
  // The decorator passes events on to the relay as well as showing them, so the host still
  // receives both.
  EXPECT_EQ(TakeEvents().size(), 2u);
  // Long enough for both notices to run out, which returns them to the pool.
  RunFor(Seconds(1.6));
  EXPECT_EQ(ActiveNotices(), 0);

  Fire("third");
  EXPECT_EQ(ActiveNotices(), 1);
  // The template, and the notice that is not needed now.
  EXPECT_EQ(entryPoint->Owner().Find("NoticePanel/Pool")->Children().size(), 2u);

  // Another storybook's relay takes over the screens that are there.
  DebugAAManagerDecorator next(relay, share, storybook, ui);
  next.Initialize();
  // A second decorator on the same panel root finds the existing screens, so there is still one
  // child and not two.
  EXPECT_EQ(ui->PanelRoot->Owner().Children().size(), 1u);
}

TEST_F(DebugAnalyticsTest, TheHistoryOpensWithTheKeyOrThreeFingersAndGrowsByWhatIsNew) {
  Fire("first");
  Fire("second");
  Input& input = AppWide<Input>();
  // The frame between press and release lets the entry point see the key. Opening the details also
  // hides the notices.
  input.KeyDown(Key::D);
  RunFrames();
  input.KeyUp(Key::D);
  EXPECT_TRUE(entryPoint->Owner().Find("DetailPanel")->IsActiveSelf());
  EXPECT_FALSE(entryPoint->Owner().Find("NoticePanel")->IsActiveSelf());
  EXPECT_EQ(Listed(), 2u);

  Fire("third");
  for (int finger = 0; finger < 3; ++finger)
    input.Touch(finger, TouchPhase::Began, {10.f * finger, 10});
  RunFrames();
  // The list adds the third entry to the two already shown; building it again without clearing
  // would give five.
  EXPECT_EQ(Listed(), 3u);
  // The three fingers are still down, and as long as they are the panel is open again after the
  // next frame. Reopening adds no entries, so the count stays at three.
  entryPoint->Owner().Find("DetailPanel/Buttons/Close")->GetComponent<Button>()->OnClick.Raise();
  RunFrames();
  EXPECT_TRUE(entryPoint->Owner().Find("DetailPanel")->IsActiveSelf());
  EXPECT_EQ(Listed(), 3u);

  // The fingers have to be lifted, and a frame run, before closing can last.
  for (int finger = 0; finger < 3; ++finger)
    input.Touch(finger, TouchPhase::Ended, {10.f * finger, 10});
  RunFrames();
  entryPoint->ToggleDetailPanel(false);
  RunFrames();
  EXPECT_FALSE(entryPoint->Owner().Find("DetailPanel")->IsActiveSelf());
}

TEST_F(DebugAnalyticsTest, ExportsTheHistoryWithParkTimes) {
  Fire("first");
  entryPoint->Owner().Find("DetailPanel/Buttons/Export")->GetComponent<Button>()->OnClick.Raise();
  ASSERT_EQ(share->exported.size(), 1u);

  const auto exported = FromJson<Exported>(share->exported[0], {.manner = JsonManner::Strict});
  ASSERT_EQ(exported._histories.size(), 1u);
  // The history holds the record after the relay has filled it in, so the category reads "Harbour"
  // and not "<World>".
  EXPECT_EQ(ToJson(exported._histories[0].valueContent),
            R"({"trackType":"action","name":"first","data":{"category":"Harbour"}})");
  // The clock's 16:30 on 14 August plus the park's eight hours gives 00:30 on 15 August, in the
  // export and in the formatted text alike.
  EXPECT_EQ(exported._histories[0].fireTime, "2025-08-15T00:30:00.000000Z");
  EXPECT_THAT(
      decorator->GetAAHistories().GetHistories().at(0).GetFormattedString(),
      testing::StartsWith("timeStamp: 2025-08-15 00:30:00\ntrackType: action\nname: first\n"));
}

}  // namespace
}  // namespace miravo
