#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/ContentComponents.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/config/StoryBookConfig.h"
#include "content/localisation/ILocalizationService.h"
#include "content/localisation/Language.h"
#include "content/resources/UiComponent.h"
#include "content/tags/SceneObjectTagService.h"
#include "hostbridge/HostBridgeComponents.h"
#include "platform/inject/Container.h"
#include "platform/motion/MotionComponents.h"
#include "platform/widgets/WidgetComponents.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/objects/MainSceneObjectManager.h"
#include "support/AppTest.h"
#include "ui/UiComponents.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPanel.h"
#include "ui/toast/ToastManager.h"

namespace miravo {

/// What the panels and toasts of a test did, in order: "Id:Hook".
struct Journal {
  std::vector<std::string> lines;

  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

inline void Note(std::string line) { AppWide<Journal>().lines.push_back(std::move(line)); }

/// Waits the frames that its template gives in each hook that returns a task, and notes each hook.
class ProbePanel : public UIPanel {
 public:
  int frames = 0;
  bool closeTopOnTick = false;
  bool closeAllOnTick = false;

  Task<> OnOpen() override { return Hook("OnOpen"); }
  void OnTick() override {
    Note(Id() + ":OnTick");
    if (closeTopOnTick) UIManager->CloseTopPanel().Forget();
    if (closeAllOnTick) UIManager->DestroyAllPanels().Forget();
  }
  void Setup(std::any data) override {
    Note(
        Id() + ":Setup:" +
        (data.type() == typeid(std::string) ? std::any_cast<std::string>(data) : std::string("?")));
  }
  Task<> OnLeaveForeground() override { return Hook("OnLeaveForeground"); }
  Task<> OnReEnterForeground() override { return Hook("OnReEnterForeground"); }
  Task<> OnClose() override {
    Note(Id() + ":OnClose");
    if (frames > 0) {
      co_await DelayFrames(frames);
      Note(Id() + ":Closed");
    }
    co_await UIPanel::OnClose();
  }

  void Fields(FieldList& fields) override {
    UIPanel::Fields(fields);
    fields("frames", frames);
    fields("closeTopOnTick", closeTopOnTick);
    fields("closeAllOnTick", closeAllOnTick);
  }

  /// Handlers that are methods: one const, one taking the pointer event.
  void Pressed() const { Note(Id() + ":Pressed"); }
  void Released(const PointerEvent& /*event*/) { Note(Id() + ":Released"); }

  using UIPanel::AddButtonOnClickListener;
  using UIPanel::AddOnPointerDownEventListener;
  using UIPanel::AddOnPointerUpEventListener;
  using UIPanel::BindUiObj;

 private:
  Task<> Hook(std::string hook) {
    Note(Id() + ":" + hook);
    if (frames > 0) co_await DelayFrames(frames);
  }
};

/// Serves the files that a test writes, and those of resources/, as the storybook's assets, and
/// notes each template it is asked for.
class ResourceAssetLoader : public Service<IAssetLoader> {
 public:
  /// How long a template takes to load.
  int loadFrames = 0;

  using IAssetLoader::LoadAsset;
  Task<Ref<Asset>> LoadAsset(const AssetType* type, std::string path) override {
    co_return path.empty() ? nullptr : Resources().Find(*type, path);
  }
  Task<Ref<Template>> LoadGameObject(std::string path) override {
    Note("load:" + path);
    if (loadFrames > 0) co_await DelayFrames(loadFrames);
    co_return Resources().Find<Template>(path);
  }
  void CleanAssetCache() override {}
};

/// The texts of a test, by key; a key without one reads as itself.
class TestTexts : public Service<ILocalizationService> {
 public:
  std::map<std::string, std::string, std::less<>> texts;

  std::string GetText(std::string_view key) const override {
    const auto found = texts.find(key);
    return found == texts.end() ? std::string(key) : found->second;
  }
  std::string GetUrl(std::string_view key) const override { return std::string(key); }
  void LoadModel() override {}
};

/// The storybook scene's container with what panels and toasts need: the real panel stack, toast
/// queue, object manager and tag registry, over templates that each test writes.
class UiTest : public AppTest {
 protected:
  /// Panels are "Ui/NAME.prefab"; the UI model maps each key given to the path "NAME".
  static constexpr std::string_view kStorybook = R"({
    "ResourcesDbModel": {"ResourceDownloadCanvasPath": "Init/AppInit"},
    "UiModel": {"Prefix": "Ui/", "PrefabMapping": {
      "LANDING_PAGE": "Landing", "INTRODUCTION_PAGE": "Intro", "PERMISSION_PAGE": "Permission",
      "LOADING_PAGE": "Loading", "ERROR_PAGE": "Error", "NO_PANEL": "Plain"}},
    "PreDownloadUiModel": {"Prefix": "Pre/", "PrefabMapping": {"APP_INIT_CANVAS": "Download"}},
    "ToastUiModel": {"Prefix": "Toasts/", "PrefabMapping": {"COLLECTED_TOAST": "Collected",
                                                           "OTHER_TOAST": "Other"}}
  })";

  explicit UiTest(std::string_view storybook = kStorybook) {
    RegisterWidgetComponents();
    RegisterMotionComponents();
    RegisterContentComponents();
    RegisterHostBridgeComponents();
    RegisterUiComponents();
    AppWide<ComponentRegistry>().Add<ProbePanel>();
    _canvas = Build(R"({"name": "Canvas",
      "UiComponent": {"PanelRoot": "Panels", "ToastRoot": "Toasts", "LoadingRoot": "Loading"},
      "children": [{"name": "Panels", "RectTransform": {}}, {"name": "Toasts", "RectTransform": {}},
                   {"name": "Loading", "RectTransform": {}}]})");
    _storybook = Make<StoryBookConfig>(FromJson<StoryBookConfig>(storybook));

    Container& c = *_container;
    c.BindInstance<IStoryBookConfig>(_storybook);
    c.BindInstance<IUiPathDbDataModel>(_storybook->GetUiModel()).WithId("UIModel");
    c.BindInstance<IUiPathDbDataModel>(_storybook->PreDownloadUiModel())
        .WithId("PreDownloadUIModel");
    c.BindInstance(_canvas->GetComponent<UiComponent>());
    c.BindInstance(Make<Language>(Language::enUS));
    c.BindInstance<ILocalizationService>(_texts);
    c.Bind<SceneObjectTagService>().AsInterfacesAndSelf();
    c.Bind<ResourceAssetLoader>().AsInterfacesAndSelf();
    c.BindInstance<IAssetBundleManager>(Make<AssetBundleManager>(nullptr));
    c.BindInstance(Make<AppLifeCycleManager>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr));
    c.Bind<MainSceneObjectManager>();
    c.Bind<UIManager>().AsInterfacesAndSelf();
    c.Bind<ToastManager>().AsInterfacesAndSelf();
  }

  ~UiTest() override { _container->Dispose(); }

  /// Writes the panel template "Ui/NAME.prefab" with a probe panel on its root.
  void WritePanel(std::string_view name, std::string_view probe = "{}") {
    WriteFile(Format("Ui/{0}.prefab", name),
              Format(R"({{"ProbePanel": {0}, "RectTransform": {{}}}})", probe));
  }

  void Start() { _container->Initialize(); }

  Ref<UIManager> Ui() { return _container->Resolve<UIManager>(); }
  Ref<ResourceAssetLoader> Loader() { return _container->Resolve<ResourceAssetLoader>(); }
  std::vector<std::string> TakeJournal() { return AppWide<Journal>().Take(); }

  /// The names of the objects below one of the roots, once this frame's destruction is done.
  std::vector<std::string> Below(std::string_view root) {
    RunFrames();
    std::vector<std::string> names;
    for (const auto& child : _canvas->Find(root)->Children()) names.push_back(child->Name());
    return names;
  }

  Ref<SceneObject> _canvas;
  Ref<StoryBookConfig> _storybook;
  Ref<TestTexts> _texts = Make<TestTexts>();
  Ref<Container> _container = Make<Container>();
};

}  // namespace miravo
