#pragma once

#include <set>
#include <string>

#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"
#include "shell/startup/UserGlobalSetting.h"

namespace miravo {

class AppVersionModel;
class IPorta;
class ProjectContextDiContainerSpawner;
class UiComponent;
class UserGlobalSettingProvider;
class WebHttpClient;
struct BookShelfConfig;

/// The client-start scene's one component. It gathers the host's four start messages (language,
/// content server, AR world and account type), chooses the storybook for the world from the
/// bookshelf, stores all of it in the run's global settings and loads the storybook's main scene
/// as soon as the language, the server and the world are in. It has no fields to set; it is
/// injected from the project's container.
///
/// A storybook counts as chosen only once its configuration is stored; until then the scene stays
/// and waits for another "SetArWorld". Of two worlds sent in quick succession the later wins; one
/// sent after the storybook's scene has begun to load is ignored.
class PureGameStarter : public Component, public IInjectable {
 public:
  PureGameStarter();
  ~PureGameStarter() override;

  void Inject(const Injector& inject) override;

  /// A value name ("enUS") or a host code ("en-US"); throws `ArgumentOutOfRangeError` for others.
  void SetAppLanguage(const std::string& language);
  void SetCdnEndpoint(const std::string& cdnPath);
  /// Nobody awaits the selection; its errors are logged.
  void SetArWorld(const std::string& arWorld);
  /// "Logged_In" or "Guest"; throws `ArgumentError` for others. Never changes the scene.
  void SetUserAccountType(const std::string& userAccountString);

  static AccountType StringToAccountType(const std::string& state);

  /// Chooses and stores the storybook's configuration, following its fallbacks while its
  /// conditions do not hold. Stores nothing when the storybook, its wildcards or every fallback
  /// fails, or when the fallbacks lead back to a storybook already tried.
  Task<> LoadStorybookConfig(std::string storybookName, Ref<BookShelfConfig> bookShelfConfig);

  /// Loads the storybook's main scene once the language, the server and the world are in.
  void TryChangeScene();
  void ResetGlobalSetting();
  const Ref<UserGlobalSetting>& GetUserGlobalSetting() const;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Task<> SelectWorld(std::string arWorld);
  Task<Ref<BookShelfConfig>> LoadBookShelf();
  /// The configuration of the storybook or of the fallback that it leads to, or null.
  Task<Ref<StoryBookConfig>> ChooseStorybookConfig(std::string storybookName,
                                                   Ref<BookShelfConfig> bookShelfConfig,
                                                   std::set<std::string> tried);
  void CreateDebugCanvas();

  Ref<UserGlobalSettingProvider> _userGlobalSettingProvider;
  Ref<AppVersionModel> _appVersionModel;
  Ref<ProjectContextDiContainerSpawner> _spawner;
  Ref<UiComponent> _uiComponent;
  Ref<WebHttpClient> _httpClient;
  Ref<IPorta> _porta;

  bool receivedLanguage = false;
  bool receivedCdnEndpoint = false;
  bool receivedArWorld = false;
  /// Counts the worlds asked for: a selection that a later one overtook stores nothing.
  int _worldSelections = 0;
  bool _isChangingScene = false;
};

}  // namespace miravo
