#pragma once

#include <optional>
#include <string>
#include <vector>

#include "debug/menu/ICustomDebugger.h"
#include "hostbridge/emulator/StubNativeLocation.h"
#include "platform/inject/Injector.h"

namespace miravo {

class AppLifeCycleManager;
class AppVersionModel;
class Button;
class Dropdown;
class IConfigLoader;
class IUIManager;
class Text;
struct UserGlobalSetting;
class WebHttpClient;
struct BookShelfConfig;

/// The "GPS" tab: pins one of the park's test locations, or none, as the visitor's position, and
/// offers a button for each storybook of the bookshelf that jumps straight into it. Its pinned
/// position is the emulator's, so the module's location requests answer with it. Fills itself the
/// first time it is shown; a failure to start is logged, and the next showing tries again.
class GpsDebugTab : public Component, public IInjectable, public IDebugTab {
 public:
  static constexpr std::string_view NoneOption = "None";

  std::string TabName() const override { return "GPS"; }
  SceneObject& TabObject() override { return Owner(); }
  void OnActivate() override {}
  void OnDeactivate() override {}

  /// The dropdown's position: a test location, or the last one, "None".
  void OnLocationSelected(int index);
  Task<> StartStorybook(std::optional<std::string> entryId);

  bool IsInitialized() const { return _isInitialized; }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Task<> Initialize();
  Task<> SelectLocation(int index);
  Task<> CreateStorybookButtons();
  Task<std::optional<BookShelfConfig>> FetchBookShelf();
  void ShowMessage(const std::string& message);

  Ref<Dropdown> _locationDropDown;
  Ref<Text> _debugMenuMessageText;
  Ref<Button> _storybookButtonTemplate;
  Ref<SceneObject> _storybookButtonsParent;
  /// The buttons of the last list made; a list made again replaces them.
  std::vector<Ref<SceneObject>> _storybookButtons;

  Ref<IConfigLoader> _configLoader;
  Ref<AppVersionModel> _appVersionModel;
  Ref<UserGlobalSetting> _userGlobalSetting;
  Ref<IUIManager> _uiManager;
  Ref<AppLifeCycleManager> _appLifeCycleManager;

  Ref<WebHttpClient> _httpClient;
  std::optional<StubNativeLocation> _stubNativeLocation;
  bool _isInitialized = false;
  bool _isInitializing = false;
};

}  // namespace miravo
