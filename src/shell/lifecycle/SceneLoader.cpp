#include "shell/lifecycle/SceneLoader.h"

#include "content/config/StoryBookConfig.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/core/base/Enums.h"
#include "platform/core/loop/AppWide.h"
#include "platform/scene/SceneManager.h"
#include "shell/startup/BlankBgController.h"
#include "shell/startup/UserGlobalSetting.h"

namespace miravo {
namespace {

/// The loading scene only covers the change: a storybook that maps none goes straight on.
Task<> LoadLoadingScene(std::optional<std::string> name) {
  if (name) co_await AppWide<SceneManager>().LoadAsync(*name);
}

/// Counts the moves begun in this run, whichever scene's loader began them: a move that a later one
/// overtook goes no further, so that two never take turns at the scenes.
struct Moves {
  int latest = 0;
};

int BeginMove() { return ++AppWide<Moves>().latest; }
bool IsOvertaken(int move) { return move != AppWide<Moves>().latest; }

}  // namespace

std::optional<std::string> SceneNameOf(const IStoryBookConfig* config, SceneType type) {
  if (!config || !config->SceneMapping()) return std::nullopt;
  const auto found = config->SceneMapping()->find(EnumName(type));
  if (found == config->SceneMapping()->end()) return std::nullopt;
  return found->second;
}

SceneLoader::SceneLoader(Ref<IStoryBookConfig> storyBookConfig,
                         Ref<UserGlobalSetting> userGlobalSetting)
    : _storyBookConfig(std::move(storyBookConfig)),
      _userGlobalSetting(std::move(userGlobalSetting)),
      loadingSceneName(SceneNameOf(_storyBookConfig.Get(), SceneType::LOADING_SCENE)) {}

Task<> SceneLoader::LoadScene(std::string name) {
  co_await OutliveScope();
  const int move = BeginMove();
  co_await LoadLoadingScene(loadingSceneName);
  if (IsOvertaken(move)) co_return;
  co_await AppWide<SceneManager>().LoadAsync(std::move(name));
}

Task<> SceneLoader::NavigateToBaseApp() {
  co_await OutliveScope();
  const auto clientStart =
      SceneNameOf(_userGlobalSetting->StoryBookConfig.Get(), SceneType::CLIENT_START);
  // Before anything is unloaded, so that the storybook scene stays.
  if (!clientStart) throw KeyNotFoundError("The storybook's scene mapping has no CLIENT_START.");
  const int move = BeginMove();
  co_await LoadLoadingScene(loadingSceneName);
  if (IsOvertaken(move)) co_return;
  co_await DestroyProjectContext();
  co_await AppWide<SceneManager>().LoadAsync(*clientStart);
  if (IsOvertaken(move)) co_return;
  NativeMessageBroker::Instance().SendMessageToNative(
      MessageJson(std::string(NativeMessageConstants::Outgoing::CloseUnity), ""));
}

Task<> SceneLoader::NavigateToStoryBook(std::string vantorEntryId) {
  co_await OutliveScope();
  const int move = BeginMove();
  co_await LoadLoadingScene(loadingSceneName);
  if (IsOvertaken(move)) co_return;
  co_await DestroyProjectContext();
  NativeMessageReceiver::instance()->LoadStorybookSceneAsync(std::move(vantorEntryId));
}

Task<> SceneLoader::DestroyProjectContext() {
  const auto background = NativeMessageReceiver::instance()->BackgroundController;
  if (background) background->Activate(*_storyBookConfig);
  co_return;
}

}  // namespace miravo
