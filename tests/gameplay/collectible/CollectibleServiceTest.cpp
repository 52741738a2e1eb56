/*
 * Checks the service that keeps the cache of collectibles, announces new ones and opens the
 * completion page. The host is a fake here, so answers are raised directly as events with no HTTP
 * between. The cache is built from the host's configuration, while lookups by name or lens use the
 * app's own settings. Results are read from the cache and from the toasts and panels that play.
 */
#include "gameplay/collectible/CollectibleFixture.h"
#include "ui/toast/ToastUiController.h"

namespace miravo {
namespace {

/// Notes the collectible that its toast announces, as it opens.
class AnnouncingToast : public ToastComponent {
 public:
  // The toast's user data must be a std::string, or any_cast throws. The note goes to the test's
  // journal, where the prefix lets `Announced` pick it out.
  void SetUp() override {
    const auto& data = Owner().GetComponent<ToastUiController>()->UserData;
    Note("toast:" + std::any_cast<std::string>(data));
  }
  // Finishes at once, so this component adds no waiting of its own to the toast.
  Task<> OnWaitingToast() override { co_return; }
};

class CollectibleServiceTest : public CollectibleTest {
 protected:
  CollectibleServiceTest() {
    AppWide<ComponentRegistry>().Add<AnnouncingToast>();
    // A toast sets up its content as its open animation starts.
    WriteFile("Toasts/Collected.prefab", R"({
      "ToastUiController": {"DisplayDuration": 0.2, "_animator": ".", "_toastComponent": ".",
                            "_openPanelTriggerName": "Open"},
      "AnnouncingToast": {}, "RectTransform": {},
      "Animator": {"controller": {"states": {"Hidden": {}, "Open": {"Transform.scale": [[0, 1], [0.1, 1]]}},
                                  "triggers": ["Open"]}}})");
    // Gate is in the host's configuration but not here, and the two lenses differ in case, which
    // the lookup tests build on.
    _config->Set<CollectibleSettingConfig>(R"({"Collectibles": [
      {"Name": "Arch", "FilterId": "lens-arch", "LocalizedName": "BADGE_ARCH"},
      {"Name": "Tower", "FilterId": "Lens-Tower", "LocalizedName": "BADGE_TOWER"}]})");
    _container->BindInstance(_host).As<ICollectibleNativeService>();
    _container->Bind<CollectibleService>().AsInterfacesAndSelf();
  }

  // Starts the app on first use and not in the constructor, so that a test can still change the
  // flags or the host before the service exists. Later calls return the same service, with its
  // cache.
  Ref<CollectibleService> Service() {
    if (!_service) {
      Start();
      _service = _container->Resolve<CollectibleService>();
      RunFrames(2);
    }
    return _service;
  }
  void LoadHostConfig() {
    Service()->LoadCollectibleConfig();
    RunFrames();
  }
  /// "NAME:collected" or "NAME:missing" for each cached item.
  std::vector<std::string> Cache() {
    std::vector<std::string> items;
    for (const auto& item : Service()->GetCollectibles()) {
      items.push_back(item.Name + (item.IsCollected ? ":collected" : ":missing"));
    }
    return items;
  }
  /// The toasts and panels, in order, once the toasts have played.
  std::vector<std::string> Announced() {
    // The toasts play one after another. At 0.1 seconds to open and 0.2 to display, two seconds
    // leave room for the two that one answer can bring here.
    RunFor(Seconds(2));
    std::vector<std::string> lines;
    for (auto& line : TakeJournal()) {
      if (line.starts_with("toast:")) lines.push_back(std::move(line));
    }
    // Panels are added after the toasts whatever happened first, so the list does not prove that a
    // page opened after a toast.
    for (auto& panel : Panels()) lines.push_back("panel:" + panel);
    return lines;
  }

  Ref<FakeCollectibleHost> _host = Make<FakeCollectibleHost>();
  Ref<CollectibleService> _service;
};

TEST_F(CollectibleServiceTest, AnswersBeforeTheHostConfigurationAreIgnored) {
  Service();
  // No cache exists yet to match the name against, so the answer leaves nothing behind.
  _host->Holds({"Arch"});
  EXPECT_TRUE(Cache().empty());
  LoadHostConfig();
  // Names match whatever their case, and the cache keeps the configured spelling. Lantern is not
  // configured and is dropped.
  _host->Holds({"arch", "TOWER", "Lantern"});
  EXPECT_EQ(Cache(),
            (std::vector<std::string>{"Arch:collected", "Tower:collected", "Gate:missing"}));
  // The first answer after the configuration only tells what was held already, so it brings no
  // toast.
  EXPECT_TRUE(Announced().empty());
}

TEST_F(CollectibleServiceTest,
       EachNewlyCollectedItemIsAnnouncedAndTheLastOneOpensTheCompletionPage) {
  LoadHostConfig();
  // Uses up that silent first answer, so that Tower counts as newly collected in the next one.
  _host->Holds({});
  _host->Holds({"Tower"});
  EXPECT_EQ(Announced(), std::vector<std::string>{"toast:Tower"});

  // One answer that collects the last two: each toast names its own badge.
  _host->posted.Raise(CollectiblesDTO{
      .collectibles = {{{.name = "Arch", .type = "badge"}, {.name = "Gate", .type = "badge"}}}});
  // Already the last badge before either toast has played. The toasts still name Arch and then
  // Gate, because each carries its id in its own user data and does not read this shared value.
  EXPECT_EQ(Service()->ToastCollectionId(), "Gate");
  EXPECT_EQ(Announced(), (std::vector<std::string>{"toast:Arch", "toast:Gate", "panel:Complete"}));
  EXPECT_EQ(Cache(),
            (std::vector<std::string>{"Arch:collected", "Tower:collected", "Gate:collected"}));

  // Collected stays collected.
  _host->Holds({});
  EXPECT_EQ(Cache(),
            (std::vector<std::string>{"Arch:collected", "Tower:collected", "Gate:collected"}));
}

TEST_F(CollectibleServiceTest, ConfiguredCollectiblesAreFoundByNameOrLensIgnoringCase) {
  EXPECT_EQ(Service()->GetCollectibleItemByName("tower")->LocalizedName, "BADGE_TOWER");
  EXPECT_EQ(Service()->GetCollectibleItemByFilterId("lens-tower")->Name, "Tower");
  EXPECT_FALSE(Service()->GetCollectibleItemByFilterId("lens-gate"));
}

TEST_F(CollectibleServiceTest, WithTheFeatureOffNothingIsConfigured) {
  // Has to come before the first call of `Service`, which starts the app.
  _flags->isCollectibleOn = false;
  EXPECT_FALSE(Service()->GetCollectibleItemByFilterId("lens-arch"));
}

TEST_F(CollectibleServiceTest, AHostConfigurationThatIsNoJsonIsLoggedAndLaterAnswersAreIgnored) {
  // A good configuration comes first, so the empty cache below shows that a failed load also drops
  // the items that were there.
  LoadHostConfig();
  _host->config = "{not json";
  LoadHostConfig();
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(
      errors[0].find("CollectibleService: OnLoadCollectibleConfig - Failed to parse config: "),
      std::string::npos);
  _host->Holds({"Arch"});
  EXPECT_TRUE(Cache().empty());

  _host->config = "";
  LoadHostConfig();
  // Exactly one entry is expected, as the parse error was already taken out by the earlier call.
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{
                "CollectibleService: LoadCollectibleConfig - Config string is null or "
                "empty."});
}

}  // namespace
}  // namespace miravo
