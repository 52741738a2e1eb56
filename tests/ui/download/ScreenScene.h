/*
 * Builds a small scene in which tests drive the real download, landing and lifecycle services
 * through their screens. The fixture's constructor registers component types and writes the files,
 * `StartScene` stores a binding function in an app-wide slot, and the scene's installer calls that
 * function while the container is being filled. After that the helpers read the panel root, the
 * views and the messages sent to the recording host. Settings, storybook and extra templates are
 * therefore to be changed before `StartScene`, while `Get` and the panel helpers work only after
 * it, since the container is null until then.
 */
#pragma once

#include <functional>

#include "ar/state/SystemStateManager.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/bundles/DependentStorybooksProvider.h"
#include "content/config/ConfigLoader.h"
#include "content/localisation/LocalizationService.h"
#include "content/progress/DownloadCanvasHandler.h"
#include "content/resources/UiComponent.h"
#include "content/tags/SceneObjectTagService.h"
#include "content/update/AppInitLoader.h"
#include "content/update/PatchUpdateManager.h"
#include "content/update/UpdateCommandGenerators.h"
#include "hostbridge/HostBridgeTest.h"
#include "hostbridge/web/WebHttpClient.h"
#include "platform/inject/Scopes.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/lifecycle/GameStarter.h"
#include "shell/lifecycle/SceneLoader.h"
#include "shell/lifecycle/ToBeFixedCleaner.h"
#include "shell/objects/MainSceneObjectManager.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/AppTest.h"
#include "ui/download/AppStartUISubManager.h"
#include "ui/download/AssetBundleUISubManger.h"
#include "ui/download/AssetDownloadPanel.h"
#include "ui/download/AssetPreBundleDownloadView.h"
#include "ui/download/DownloadComponents.h"
#include "ui/download/ResourcesAAppInitView.h"
#include "ui/framework/BlankUIPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/landing/LandingComponents.h"

namespace miravo {

/// Serves the built-in resources as the storybook's downloaded assets.
struct ResourceAssetLoader : Service<IAssetLoader> {
  using IAssetLoader::LoadAsset;
  // An empty path gives a null reference without a lookup. The lookup runs within the call itself,
  // so the task merely carries its result. The using-declaration above is needed because this
  // override would otherwise hide the base's other `LoadAsset` overloads.
  Task<Ref<Asset>> LoadAsset(const AssetType* type, std::string path) override {
    return TaskOf(path.empty() ? Ref<Asset>() : Resources().Find(*type, path));
  }
  Task<Ref<Template>> LoadGameObject(std::string path) override {
    return IAssetLoader::LoadAsset<Template>(std::move(path));
  }
  // This loader keeps no assets of its own, so there is nothing to drop.
  void CleanAssetCache() override {}
};

/// Binds what the test in progress asks for into the scene's container.
struct ScreenSceneInstaller : Installer {
  /// What the scene's templates set.
  Ref<UiComponent> ui;

  // The app-wide function must be set before a scene with this installer loads, because calling an
  // empty `std::function` throws. `ui` is bound ahead of it, so the binding is already there when
  // the test's function receives the container.
  void InstallBindings(Container& container) override {
    container.BindInstance(ui);
    AppWide<std::function<void(Container&)>>()(container);
  }
  // The name "ui" has to match the key in the scene text of `StartScene`, where it is set to
  // "/UI".
  void Fields(FieldList& fields) override {
    Installer::Fields(fields);
    fields("ui", ui);
  }
};

/// A storybook scene "park" with the screens' real services in its container: the panel stack,
/// the object managers, the patch update with the two download sub-managers, the game starter and
/// the lifecycle manager, below UI roots. Its UI models name the templates that `WriteTemplates`
/// writes: the app-init canvas "AppInit", the pre-download panel "UI/PreDownload", the landing
/// page "UI/Landing" and two introduction pages.
template <class Base = AppTest>
class ScreenSceneTest : public Base {
 protected:
  // A panel's path is the prefix plus the mapped name: "UI/" and "Landing" give "UI/Landing",
  // which `WriteTemplates` writes. It writes nothing for "Intro", "Collection" or "Error", so a
  // test that shows one of those has to write its template first. "Texts/" leads to
  // "Texts/enUS.json" in the same way, with the language as the file's name.
  static constexpr std::string_view kStorybook = R"({
    "ArWorldName": "park",
    "ResourcesDbModel": {"ResourceDownloadCanvasPath": "AppInit", "LocalizationPath": "Texts/"},
    "UiModel": {"Prefix": "UI/", "PrefabMapping": {"LANDING_PAGE": "Landing",
                "INTRODUCTION_PAGE": "Intro", "COLLECTION_PAGE": "Collection", "ERROR_PAGE": "Error"}},
    "PreDownloadUiModel": {"Prefix": "UI/", "PrefabMapping": {"APP_INIT_CANVAS": "PreDownload"}}
  })";

  // The base is complete and `_host` and `_setting` are already made when this body runs, so it
  // may use the folder and both fields. The types are registered here because the templates and
  // the scene name their components by text.
  ScreenSceneTest() {
    RegisterWidgetComponents();
    RegisterDownloadComponents();
    RegisterLandingComponents();
    AppWide<ComponentRegistry>().Add<UiComponent, ScreenSceneInstaller, BlankUIPanel>();
    this->WriteFile("Settings.json", R"({"ProjectSymbols": {"EXPORT_NATIVE": true}})");
    // The data path is a subfolder of the test's own folder, so stored data stays apart from the
    // templates written beside it.
    AppWide<Phone>().persistentDataPath = this->Folder() / "files";
    AppWide<Phone>().host = _host;
    // Must agree with the name of the text file that `WriteTemplates` writes. A test that wants
    // another language sets it before `StartScene` and writes that language's file.
    _setting->Language = Language::enUS;
    WriteTemplates();
  }

  // Loads another scene while the host, the settings, the storybook and the container still exist,
  // since members are destroyed only after this body has run.
  ~ScreenSceneTest() override { this->LoadScene(); }

  /// Stand-ins that a test may give for the real services; what it leaves empty is real.
  struct StandIns {
    Ref<PatchUpdateSignalBus> signalBus;
    Ref<ISystemStateManager> systemState;
    Ref<IDependentStorybooksProvider> storybooks;
    Ref<IAssetBundleManager> bundles;
    Ref<IConfigLoader> configLoader;
    /// Binds further services of the test's own.
    std::function<void(Container&)> bind;
  };

  // The order matters: the slot is filled first, then the scene loads and its installer reads the
  // slot, and only then can the container be looked up.
  void StartScene(StandIns standIns = {}) {
    // `standIns` is copied into the function, so the references stay alive after this call
    // returns. `this` is captured as a plain pointer, so the function may run only while the
    // fixture lives.
    AppWide<std::function<void(Container&)>>() = [this, standIns](Container& container) {
      // The test's own bindings go in before the screens' bindings. The check is needed because
      // `bind` is empty by default.
      if (standIns.bind) standIns.bind(container);
      BindScreens(container, standIns);
    };
    // The result is dropped: the call is here so that the app-wide scopes exist before the scene
    // with its "Context" loads.
    AppWide<Scopes>();
    this->LoadScene(R"([
      {"name": "Context", "Context": {}, "ScreenSceneInstaller": {"ui": "/UI"}},
      {"name": "UI", "Canvas": {}, "UiComponent": {"PanelRoot": "PanelRoot"},
       "children": [{"name": "PanelRoot", "RectTransform": {}}]}])");
    // Any object of the loaded scene would do to find its container; "UI" is the one that the
    // scene text above names.
    _container = AppWide<Scopes>().OfSceneOf(*AppWide<SceneManager>().Find("UI"));
    this->RunFrames();
  }

  // Needs a started scene, as `_container` is null before `StartScene`.
  template <class T>
  Ref<T> Get() const {
    return _container->Resolve<T>();
  }

  /// The children of the panel root, by name.
  std::vector<std::string> PanelRootChildren() const {
    // Names come in child order and repeats are kept, so two canvases of one name give two
    // entries.
    std::vector<std::string> names;
    for (const auto& child : PanelRoot().Children()) names.push_back(child->Name());
    return names;
  }
  // Goes from the bound `UiComponent` to the object that holds its "PanelRoot" transform. The
  // reference is good only as long as the scene stays loaded.
  SceneObject& PanelRoot() const { return Get<UiComponent>()->PanelRoot->Owner(); }

  /// The view of the last download canvas under the panel root, if any.
  template <class View>
  Ref<View> LastView() const {
    // The loop runs to the end, so a later child replaces an earlier one. With a canvas, a plain
    // page and another canvas as children, the second canvas's view is returned. Only components
    // on the child itself count, not those further down, and with no match the result is null.
    Ref<View> last;
    for (const auto& child : PanelRoot().Children()) {
      if (const auto view = child->template GetComponent<View>()) last = view;
    }
    return last;
  }

  // Null counts as not shown, so a test may pass a widget that was not found. An active widget
  // below an inactive parent is not shown either.
  static bool IsShown(const Component* widget) {
    return widget && widget->Owner().IsActiveInHierarchy();
  }
  template <class Widget>
  static bool IsShown(const Ref<Widget>& widget) {
    return IsShown(widget.Get());
  }

  /// The actions that the host app was sent, which are then forgotten.
  std::vector<std::string> TakeSentActions() {
    // Each recorded text must be a message in JSON. Because the list is cleared, a second call
    // returns just the actions sent since the first.
    std::vector<std::string> actions;
    for (const std::string& text : _host->messages)
      actions.push_back(MessageJson::Parse(text).action);
    _host->messages.clear();
    return actions;
  }

  Ref<RecordingHost> _host = Make<RecordingHost>();
  Ref<UserGlobalSetting> _setting = Make<UserGlobalSetting>();
  // Parsed anew for each fixture, so a test can change its storybook without touching another's.
  Ref<StoryBookConfig> _storybook =
      Make<StoryBookConfig>(FromJson<StoryBookConfig>(std::string(kStorybook)));
  Ref<Container> _container;

 private:
  template <class Real, class Contract>
  static void BindOr(Container& container, const Ref<Contract>& standIn) {
    if (standIn) {
      container.BindInstance(standIn);
    } else {
      container.Bind<Real>().AsInterfacesAndSelf();
    }
  }

  void BindScreens(Container& container, const StandIns& standIns) {
    container.BindInstance(Ref<IStoryBookConfig>(_storybook));
    // Both models are bound as the same interface, so the ids are what tells the main panels'
    // paths from those of the pre-download panel.
    container.BindInstance(Ref<IUiPathDbDataModel>(_storybook->GetUiModel())).WithId("UIModel");
    container.BindInstance(Ref<IUiPathDbDataModel>(_storybook->PreDownloadUiModel()))
        .WithId("PreDownloadUIModel");
    container.BindInstance(_setting);
    // Holds a copy of the language as it is now, so a later change to `_setting->Language` does
    // not reach this instance.
    container.BindInstance(Make<Language>(_setting->Language));
    container.BindInstance(Make<AppVersionModel>());
    container.Bind<PersistentDataPathDataStorage>().AsInterfaces();
    container.Bind<WebHttpClient>().AsInterfaces();
    container.Bind<LocalizationService>().AsInterfacesAndSelf();
    BindOr<PatchUpdateSignalBus>(container, standIns.signalBus);
    BindOr<SystemStateManager>(container, standIns.systemState);
    BindOr<DependentStorybooksProvider>(container, standIns.storybooks);
    BindOr<ConfigLoader>(container, standIns.configLoader);
    if (standIns.bundles) {
      container.BindInstance(standIns.bundles);
      container.Bind<AssetBundleManager>();
    } else {
      container.Bind<AssetBundleManager>().AsInterfacesAndSelf();
    }
    container.Bind<AppInitLoader>().AsInterfaces();
    container.Bind<LocaleUpdateCommandGenerator>();
    container.Bind<AssetBundleUpdateCommandGenerator>();
    container.Bind<ConfigUpdateCommandGenerator>();
    container.Bind<PatchUpdateManager>().AsInterfacesAndSelf();
    container.Bind<SceneObjectTagService>().AsInterfaces();
    container.Bind<ResourceAssetLoader>().AsInterfaces();
    container.Bind<MainSceneObjectManager>();
    container.Bind<SubSceneObjectManager>();
    container.Bind<UIManager>().AsInterfacesAndSelf();
    container.Bind<AssetBundleUISubManger>().AsInterfacesAndSelf();
    container.Bind<AppStartUISubManager>().AsInterfacesAndSelf();
    container.Bind<DownloadCanvasHandler>();
    container.Bind<SceneLoader>();
    container.Bind<ToBeFixedCleaner>().AsInterfacesAndSelf();
    container.Bind<AppLifeCycleManager>().AsInterfacesAndSelf();
    container.Bind<GameStarter>().AsInterfacesAndSelf();
  }

  /// The screens' templates, small but with every widget that the views drive.
  void WriteTemplates() const {
    this->WriteFile("Texts/enUS.json", R"({"TextLocalization": [
      {"Key": "GENERAL_LOADING", "Value": "Loading"},
      {"Key": "APP_INIT", "Value": "Starting"},
      {"Key": "ASSET_DOWNLOAD_ASSET_DOWNLOADING", "Value": "Downloading"},
      {"Key": "APP_NETWORK_ERROR_TITLE", "Value": "No connection"},
      {"Key": "APP_NETWORK_ERROR_CONTENT", "Value": "Check your network"},
      {"Key": "ERROR_RETRY_TITLE", "Value": "Something went wrong"},
      {"Key": "ERROR_RETRY_CONTENT", "Value": "Please try again"}]})");
    // The widgets that both download views share.
    this->WriteFile("Widgets.prefab", R"({"RectTransform": {}, "children": [
      {"name": "Status", "Text": {}},
      {"name": "Bar", "Slider": {"interactable": false}},
      {"name": "Home", "Button": {}},
      {"name": "Dialog", "RectTransform": {}, "children": [
        {"name": "Title", "Text": {}}, {"name": "Content", "Text": {}},
        {"name": "Retry", "Button": {}}]}]})");
    // Paths such as "Widgets/Dialog" lead into the nested template, so the child must keep the
    // name "Widgets" and the shared template its inner names. "." stands for the object that
    // carries the component.
    this->WriteFile("AppInit.prefab", R"({
      "RectTransform": {},
      "ResourcesAAppInitView": {"_mainPanel": "."},
      "AssetDownloadPanel": {"ErrorMsgDialogRectTransform": "Widgets/Dialog",
        "ErrorMsgDialogTitle": "Widgets/Dialog/Title", "ErrorMsgDialogContent": "Widgets/Dialog/Content",
        "ErrorMsgDialogRetryBtn": "Widgets/Dialog/Retry", "HomeBtn": "Widgets/Home",
        "StatusText": "Widgets/Status", "LoadingBar": "Widgets/Bar"},
      "children": [{"name": "Widgets", "template": "Widgets"}]})");
    this->WriteFile("UI/Page.prefab", R"({"RectTransform": {}, "Text": {"text": "A page"}})");
    // "Intro" serves as both scroll view and carousel, so it carries both components. Listing
    // "UI/Page" twice gives two extra pages from one template. "Dot" is inactive, so the toggle
    // given as "Pagination" is not itself on show.
    this->WriteFile("UI/PreDownload.prefab", R"({
      "RectTransform": {},
      "AssetPreBundleDownloadView": {},
      "IntroductionAssetDownloadPanel": {"ErrorMsgDialogRectTransform": "Widgets/Dialog",
        "ErrorMsgDialogTitle": "Widgets/Dialog/Title", "ErrorMsgDialogContent": "Widgets/Dialog/Content",
        "ErrorMsgDialogRetryBtn": "Widgets/Dialog/Retry", "HomeBtn": "Widgets/Home",
        "StatusText": "Widgets/Status", "LoadingBar": "Widgets/Bar",
        "StoryBookTitleRT": "Title", "IntroScrollViewRT": "Intro",
        "AssetErrorMsgDialogRetryBtn": "AssetRetry",
        "ExtraPageTemplates": ["UI/Page", "UI/Page"],
        "Pagination": "Dot", "IntroCarousel": "Intro"},
      "children": [
        {"name": "Widgets", "template": "Widgets"},
        {"name": "Title", "Text": {"text": "The park"}},
        {"name": "AssetRetry", "Button": {}},
        {"name": "Dot", "active": false, "Toggle": {}},
        {"name": "Intro", "RectTransform": {}, "ScrollView": {"content": "Viewport/Content", "horizontal": true, "vertical": false},
         "Carousel": {"pagination": "Dots"},
         "children": [
           {"name": "Viewport", "RectTransform": {}, "children": [{"name": "Content", "RectTransform": {}}]},
           {"name": "Dots", "RectTransform": {}, "ToggleGroup": {}}]}]})");
    this->WriteFile("UI/Landing.prefab", R"({"RectTransform": {}, "BlankUIPanel": {}})");
  }
};

}  // namespace miravo
