/*
 * Runs the screens that show badges over the real collectible service: the sticker toast, the
 * collection, loading and completion pages, and the progress label. The prefabs are built as text
 * from one badge template, and the fake host raises answers that pass through the service to the
 * screens. Tests press buttons by raising their click event, let time run, and read back animator
 * states, icons and panel ids. Times in the checks depend on clip lengths written in the prefabs,
 * so the two must change together.
 */
#include "gameplay/collectible/CollectibleFixture.h"
#include "gameplay/collection/CollectibleProgress.h"
#include "gameplay/collection/CollectibleStickerToastComponent.h"
#include "gameplay/collection/CollectibleViews.h"
#include "gameplay/collection/CollectionComponents.h"
#include "platform/motion/animator/Animator.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/text/Text.h"

namespace miravo {
namespace {

/// A badge of a screen: a view of `component` with its id, tagged, with an icon.
std::string Badge(std::string_view component, std::string_view tag, std::string_view id,
                  std::string_view extra = "") {
  // The id serves as both object name and CollectibleId, and only a CollectibleItemView is given
  // its icon. `extra` is set in front of "children", so a non-empty one must end with a comma.
  // Callers pass the result as an argument to another Format, so its single braces are not read as
  // placeholders.
  return Format(R"({{"name": "{2}", "RectTransform": {{}}, "{0}": {{"CollectibleId": "{2}"{3}}},
    "SceneObjectTag": {{"Tags": ["{1}"]}}, {4}
    "children": [{{"name": "Icon", "RectTransform": {{}}, "Image": {{}}}}]}})",
                component, tag, id,
                component == "CollectibleItemView" ? R"(, "_icon": "Icon")" : "", extra);
}

/// The badges' screens over the real collectible service: the host holds the arch from the start.
/// Each screen's badges are the arch, the tower and the gate, but one screen names the tower in
/// lower case.
class CollectionScreensTest : public CollectibleTest {
 protected:
  // Components are registered and prefabs written before Start. The loading and completion prefabs
  // replace the blank ones of the base fixture. The host's configuration is loaded before the arch
  // is raised, since an earlier answer would be ignored; as the first answer, the arch then brings
  // no toast.
  CollectionScreensTest() {
    RegisterCollectionComponents();
    // The clip lasts 0.5 seconds, longer than the toast's display time of 0.2, so a toast that did
    // not wait for it would be noticed.
    const std::string sticker = R"("Animator": {"controller": {"states": {
      "Idle_Off": {}, "Idle_On": {}, "stick": {"Transform.scale": [[0, 2], [0.5, 1]]}}}},)";
    WriteFile("Toasts/Collected.prefab",
              Format(R"({{"RectTransform": {{}}, "CollectibleStickerToastComponent": {{}},
      "ToastUiController": {{"DisplayDuration": 0.2, "_toastComponent": "."}},
      "children": [{0}, {1}, {2},
        {{"name": "CheckItNow", "RectTransform": {{}}, "Button": {{}},
          "SceneObjectTag": {{"Tags": ["Toast_CheckItNowButton"]}}}}]}})",
                     Badge("CollectibleItemToastView", "Toast_CollectibleItem", "Arch", sticker),
                     Badge("CollectibleItemToastView", "Toast_CollectibleItem", "Tower", sticker),
                     Badge("CollectibleItemToastView", "Toast_CollectibleItem", "Gate", sticker)));
    WriteFile(
        "Ui/Collection.prefab",
        Format(R"({{"RectTransform": {{}}, "CollectibleUIPanel": {{}}, "children": [{0}, {1}, {2},
        {{"name": "Close", "RectTransform": {{}}, "Button": {{}},
          "SceneObjectTag": {{"Tags": ["CollectionPage_CloseButton"]}}}}]}})",
               Badge("CollectibleItemView", "CollectionPage_CollectibleItem", "Arch"),
               Badge("CollectibleItemView", "CollectionPage_CollectibleItem", "tower"),
               Badge("CollectibleItemView", "CollectionPage_CollectibleItem", "Gate")));
    WriteFile("Ui/Loading.prefab",
              Format(R"({{"RectTransform": {{}}, "CollectibleLoadingUIPanel": {{}},
      "children": [{0}, {1}, {2}]}})",
                     Badge("CollectibleItemView", "Loading_CollectibleItem", "Arch"),
                     Badge("CollectibleItemView", "Loading_CollectibleItem", "Tower"),
                     Badge("CollectibleItemView", "Loading_CollectibleItem", "Gate")));
    // The fade-out tells the page at its end, as the page's controller does.
    WriteFile("Ui/Complete.prefab", R"({"RectTransform": {}, "CompletedCollectibleUIPanel": {},
      "Animator": {"controller": {"states": {"Idle": {}, "FadeIn": {},
        "FadeOut": {"events": [{"time": 0.2, "method": "OnFadeOutComplete"}]}},
        "triggers": ["FadeIn", "FadeOut"]}},
      "UiPanelAnimationController": {"_animator": ".", "_fadeInPanelTriggerName": "FadeIn",
                                     "_fadeOutPanelTriggerName": "FadeOut"},
      "children": [{"name": "CheckItNow", "RectTransform": {}, "Button": {},
                    "SceneObjectTag": {"Tags": ["CollectibleCompletePage_CheckItNowButton"]}}]})");
    // The list may be empty because the badges come from the host, but a text has to be set: the
    // fake loader throws for a model that has none.
    _config->Set<CollectibleSettingConfig>(R"({"Collectibles": []})");
    _container->BindInstance(_host).As<ICollectibleNativeService>();
    _container->Bind<CollectibleService>().AsInterfacesAndSelf();
    Start();
    _container->Resolve<ICollectibleService>()->LoadCollectibleConfig();
    RunFrames(2);
    _host->Holds({"Arch"});
  }

  // Raises the answer to a post, where the host's `Holds` raises that of a fetch. Badges not held
  // before are announced by toasts.
  void Post(std::vector<std::string> names) {
    CollectiblesDTO reply{.collectibles = std::vector<CollectibleItemDTO>()};
    for (auto& name : names) reply.collectibles->push_back({.name = name, .type = "badge"});
    _host->posted.Raise(reply);
  }
  Ref<SceneObject> Top() {
    RunFrames();
    const auto panels = _canvas->Find("Panels")->Children();
    // Gives null for an empty stack, so a test that is not sure of a panel has to check before it
    // follows the pointer.
    return panels.empty() ? nullptr : panels.back();
  }
  /// "ID:STATE" of each sticker of the toast on screen, by its animator's state.
  std::vector<std::string> Stickers() {
    std::vector<std::string> states;
    for (const auto& view : _canvas->GetComponentsInChildren<CollectibleItemToastView>()) {
      states.push_back(view->CollectibleId() + ":" +
                       std::string(view->Owner().GetComponent<Animator>()->CurrentState().name));
    }
    return states;
  }
  /// "ID:on" or "ID:off" for each badge below the object, by its icon, or "ID:hidden".
  static std::vector<std::string> Lit(SceneObject& screen) {
    std::vector<std::string> badges;
    for (const auto& view :
         screen.GetComponentsInChildren<CollectibleItemView>(Inactive::Included)) {
      const auto icon = view->Owner().Find("Icon")->GetComponent<Image>();
      // Hidden is decided first, from the whole hierarchy, so a badge below an inactive parent is
      // hidden even when its icon is enabled.
      badges.push_back(view->CollectibleId() + (!view->Owner().IsActiveInHierarchy() ? ":hidden"
                                                : icon->IsEnabled()                  ? ":on"
                                                                                     : ":off"));
    }
    return badges;
  }
  static void Tap(SceneObject& screen, std::string_view button) {
    // Finds the button by object name, not by tag, and raises the click directly. No pointer is
    // involved, so this does not show that the button can be reached on screen.
    screen.Find(button)->GetComponent<Button>()->OnClick.Raise();
  }

  Ref<FakeCollectibleHost> _host = Make<FakeCollectibleHost>();
};

TEST_F(CollectionScreensTest, TheStickerToastSticksOnItsOwnBadgeAndOpensTheCollection) {
  // The arch is held already, so only the gate is announced; the arch's sticker rests in Idle_On
  // and does not play its clip.
  Post({"Arch", "Gate"});
  RunFrames(3);
  // The badge announced is stuck on for the length of its clip, before the toast's own time.
  EXPECT_EQ(Stickers(), (std::vector<std::string>{"Arch:Idle_On", "Tower:Idle_Off", "Gate:stick"}));
  RunFor(Seconds(0.4));
  // After 0.4 seconds the display time of 0.2 has passed but the clip of 0.5 has not, so the
  // stickers must still be there.
  ASSERT_EQ(Stickers().size(), 3u) << "The toast went before its badge was stuck on.";

  Tap(_canvas->GetComponentInChildren<CollectibleStickerToastComponent>()->Owner(), "CheckItNow");
  ASSERT_TRUE(Top());
  EXPECT_EQ(Top()->GetComponent<UIPanel>()->Id(), "Collection");
  EXPECT_EQ(Lit(*Top()), (std::vector<std::string>{"Arch:on", "tower:off", "Gate:on"}));
  // Leaves time for the rest of the clip and for the toast to go.
  RunFor(Seconds(1));
  EXPECT_TRUE(Stickers().empty());
}

TEST_F(CollectionScreensTest, TheCollectionLightsWhatIsHeldByItsExactNameAndShowsNewBadges) {
  Post({"Tower"});
  // Lets the toast for the tower finish before the page opens.
  RunFor(Seconds(2));
  Await(Ui()->ShowPanelByKey("COLLECTION_PAGE"));
  // The tower is held, yet its badge stays off because this page spells it in lower case. Badges
  // are matched by exact name, unlike the names in host answers, where the service ignores case.
  EXPECT_EQ(Lit(*Top()), (std::vector<std::string>{"Arch:on", "tower:off", "Gate:off"}));

  // Covered by another page and shown again, it shows what was collected meanwhile.
  const auto page = Top();
  // Hides the page without closing it, so the same object must catch up when it becomes active
  // again.
  page->SetActive(false);
  Post({"Gate"});
  RunFrames();
  page->SetActive(true);
  RunFrames();
  EXPECT_EQ(Lit(*page), (std::vector<std::string>{"Arch:on", "tower:off", "Gate:on"}));
}

TEST_F(CollectionScreensTest, TheLoadingPageShowsOnlyTheBadgeBeingPosted) {
  for (const auto& [posting, shown] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"Tower", {"Arch:hidden", "Tower:on", "Gate:hidden"}},
           {"", {"Arch:hidden", "Tower:hidden", "Gate:hidden"}}}) {
    // Set while the page is closed, so the page finds the id when it opens. The tower is shown
    // though not yet collected, and the arch is hidden though held: the page follows the post
    // under way, not the collection.
    _host->progress = posting;
    Await(Ui()->ShowPanelByKey("COLLECTIBLE_LOADING_PAGE"));
    EXPECT_EQ(Lit(*Top()), shown) << "posting '" << posting << "'";
    // Closes the page so that the next round opens it with the next id.
    Await(Ui()->ClosePanelByKey("COLLECTIBLE_LOADING_PAGE"));
  }
}

TEST_F(CollectionScreensTest, CheckItNowOnTheCompletionPageOpensTheCollectionAfterTheFadeOut) {
  // With the arch these make all three, which opens the completion page. Two seconds cover both
  // toasts, whose clips take 0.5 seconds each.
  Post({"Tower", "Gate"});
  RunFor(Seconds(2));
  ASSERT_EQ(Top()->GetComponent<UIPanel>()->Id(), "Complete");
  Tap(*Top(), "CheckItNow");
  // The clip reports its end at 0.2 seconds, so at 0.1 the page must still be on top. At 0.4 in
  // all it must be gone, with the collection as the only panel.
  RunFor(Seconds(0.1));
  EXPECT_EQ(Top()->GetComponent<UIPanel>()->Id(), "Complete") << "It closed before its fade-out.";
  RunFor(Seconds(0.3));
  EXPECT_EQ(Panels(), std::vector<std::string>{"Collection"});
}

TEST_F(CollectionScreensTest, TheProgressLabelCountsTheCollectedOnce) {
  // Built inactive, so that the injection below comes before the component becomes active and
  // needs its services.
  const auto label = Build(R"({"active": false,
    "CollectibleProgress": {"_text": "Text", "_loading": "Loading", "_content": "Text"},
    "children": [{"name": "Text", "RectTransform": {}, "Text": {}}, {"name": "Loading"}]})");
  _container->InjectTree(*label);
  label->SetActive(true);
  RunFrames(2);
  // One held, the arch, out of the three badges in the host's configuration.
  EXPECT_EQ(label->Find("Text")->GetComponent<Text>()->GetText(), "1/3");
  EXPECT_FALSE(label->Find("Loading")->IsActiveSelf());
}

}  // namespace
}  // namespace miravo
