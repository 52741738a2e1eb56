#pragma once

#include <optional>
#include <string>

#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"

namespace miravo {

class IStoryBookConfig;
struct UserGlobalSetting;

/// The keys of a storybook's scene mapping, by their names.
enum class SceneType { MAIN_MENU = 0, LOADING_SCENE = 1, AR_LENS_VIEW = 2, CLIENT_START = 3 };

/// The scene that the configuration maps to the key; none without a configuration, a mapping or
/// that key.
std::optional<std::string> SceneNameOf(const IStoryBookConfig* config, SceneType type);

/// Moves between the storybook's scenes through its loading scene; a storybook that maps none
/// changes scenes directly. A single instance of the storybook scene, bound as itself. Its
/// routines outlive the scene that they unload. Of two moves under way, by this loader or another
/// scene's, the later one wins: the earlier stops at its next scene.
class SceneLoader : public Service<> {
 public:
  /// Reads the loading scene's name, "LOADING_SCENE" of the scene mapping, once.
  SceneLoader(Ref<IStoryBookConfig> storyBookConfig, Ref<UserGlobalSetting> userGlobalSetting);

  /// Through the loading scene to the named one.
  Task<> LoadScene(std::string name);
  /// Through the loading scene to the client-start scene, then tells the host "CloseUnity". A
  /// mapping without "CLIENT_START" fails the task before any scene changes.
  Task<> NavigateToBaseApp();
  /// Through the loading scene back to the client-start scene, which then starts the storybook
  /// that the host entry id selects.
  Task<> NavigateToStoryBook(std::string vantorEntryId);
  /// Shows the blank background while the scenes change; the containers go with their scenes.
  Task<> DestroyProjectContext();

 private:
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<UserGlobalSetting> _userGlobalSetting;
  std::optional<std::string> loadingSceneName;
};

}  // namespace miravo
