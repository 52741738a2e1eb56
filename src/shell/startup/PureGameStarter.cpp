/*
 * Collects the host's start messages into the run's global settings and loads the storybook's main
 * scene once language, server and world are all in. The messages may come in any order: each of
 * those three handlers stores its value, sets its flag and calls TryChangeScene, and the last one
 * to finish triggers the load. The world takes longest, as SelectWorld waits for the server
 * address, loads the bookshelf and follows fallbacks before it stores a configuration. Because it
 * suspends on the way, it checks after its waits whether a newer world has replaced it.
 */
#include "shell/startup/PureGameStarter.h"

#include "content/bundles/AppVersionModel.h"
#include "content/bundles/NetworkTools.h"
#include "content/config/BookShelfConfig.h"
#include "content/resources/UiComponent.h"
#include "foundation/utilities/Logger.h"
#include "gameplay/porta/Porta.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "hostbridge/web/WebHttpClient.h"
#include "platform/core/base/Enums.h"
#include "platform/core/base/Strings.h"
#include "platform/core/loop/Waits.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/widgets/layout/RectTransform.h"
#include "shell/composition/DiContainerSpawners.h"
#include "shell/lifecycle/SceneLoader.h"
#include "shell/settings/AppSymbols.h"
#include "shell/startup/BlankBgController.h"

namespace miravo {
namespace {

constexpr std::string_view kBuiltInBookShelf = "JsonData/bookShelf";
constexpr std::string_view kDebugCanvas = "Prefabs/DebugCanvas";
constexpr std::string_view kManualEnvironmentCanvas = "Prefabs/ManuallySetEnvironmentCanvas";

std::optional<Language> LanguageOf(const std::string& text) {
  // A value's name, or its number; a number that names no value is no language.
  if (const auto value = ParseEnum<Language>(text); value && IsMember(*value)) return value;
  // A name with a hyphen cannot be an enumerator, so "en-US" gets past the parse above and is
  // found here. The comparison is exact: "en-us" is not in the table.
  static constexpr std::pair<std::string_view, Language> kHostCodes[] = {
      {"en-US", Language::enUS}, {"zh-HK", Language::zhHK}, {"zh-CN", Language::zhCN},
      {"ja", Language::ja},      {"ko", Language::ko},      {"none", Language::NONE}};
  for (const auto& [code, language] : kHostCodes) {
    if (code == text) return language;
  }
  return std::nullopt;
}

/// The debug canvas lives under the project's panel root, which outlasts the client-start scene
/// that creates it: a run has one, however often that scene starts.
struct RunDebugCanvas {
  Ref<SceneObject> canvas;
};

std::string BuiltInBookShelf() { return Resources().Load<TextAsset>(kBuiltInBookShelf)->Text(); }

/// The first storybook, in the bookshelf's order, that lists the world id in any letter case.
std::string StorybookOf(const BookShelfConfig& bookShelf, const std::string& arWorld) {
  if (!bookShelf.Storybooks) return {};
  for (const auto& [name, storybook] : *bookShelf.Storybooks) {
    // A storybook without entry ids cannot be reached by a world id, only by name, for example as
    // a fallback.
    if (!storybook.VantorEntryIds) continue;
    for (const auto& entryId : *storybook.VantorEntryIds) {
      if (EqualsIgnoreCase(entryId, arWorld)) return name;
    }
  }
  return {};
}

}  // namespace

PureGameStarter::PureGameStarter() : _httpClient(Make<WebHttpClient>()), _porta(Make<Porta>()) {}

// Defined here, where the types that the header only forward-declares are complete.
PureGameStarter::~PureGameStarter() = default;

void PureGameStarter::Inject(const Injector& inject) {
  // These four are requested without Optional, and the methods below use them without a null
  // check.
  inject(_userGlobalSettingProvider, _appVersionModel, _spawner, _uiComponent);
}

const Ref<UserGlobalSetting>& PureGameStarter::GetUserGlobalSetting() const {
  return _userGlobalSettingProvider->GetUserGlobalSetting();
}

void PureGameStarter::OnStart() {
  // The developer screens are conveniences: the start-up goes on without them.
  LogFailureOf([this] { CreateDebugCanvas(); });
  Logger::Log("PureGameStarter Start");
  // The settings outlive this scene, so an earlier run of it may have left values. They are
  // cleared before the handlers are added, since clearing later could wipe a value just received.
  ResetGlobalSetting();
  auto& broker = NativeMessageBroker::Instance();
  broker.OnReceivedAppLanguage.Add(this, &PureGameStarter::SetAppLanguage);
  broker.OnReceivedCdnEndpoint.Add(this, &PureGameStarter::SetCdnEndpoint);
  broker.OnReceivedArWorld.Add(this, &PureGameStarter::SetArWorld);
  broker.OnReceivedAccountType.Add(this, &PureGameStarter::SetUserAccountType);
}

void PureGameStarter::OnDestroy() {
  Logger::Log("PureGameStarter OnDestroy");
  // The broker is a shared instance. Each handler added in OnStart must be removed here with the
  // same method, or the broker would keep one that points to a destroyed component.
  auto& broker = NativeMessageBroker::Instance();
  broker.OnReceivedAppLanguage.Remove(this, &PureGameStarter::SetAppLanguage);
  broker.OnReceivedCdnEndpoint.Remove(this, &PureGameStarter::SetCdnEndpoint);
  broker.OnReceivedArWorld.Remove(this, &PureGameStarter::SetArWorld);
  broker.OnReceivedAccountType.Remove(this, &PureGameStarter::SetUserAccountType);
}

void PureGameStarter::CreateDebugCanvas() {
  if (AppSymbols::DebugSymbols().MANUALLY_ENVIROMENT_SETTING) {
    // At the scene's top, injected: the screen reads the run's settings and the app version.
    _spawner->InstantiatePrefabResource(std::string(kManualEnvironmentCanvas));
  } else if (AppSymbols::Environment() != EnvironmentEnum::PRODUCTION) {
    auto& kept = AppWide<RunDebugCanvas>().canvas;
    if (kept) return;
    kept = _spawner->InstantiatePrefabResource(std::string(kDebugCanvas));
    kept->SetParent(_uiComponent->PanelRoot->Owner(), Keep::LocalPlacement);
  }
}

// Clears what the scene change depends on; AccountType and QuickStart keep their values. The empty
// address is also what makes SelectWorld wait for a new one.
void PureGameStarter::ResetGlobalSetting() {
  const auto& setting = GetUserGlobalSetting();
  setting->ExternalCdnEndPoint = "";
  setting->Language = Language::NONE;
  setting->StoryBookConfig = nullptr;
}

void PureGameStarter::SetAppLanguage(const std::string& language) {
  Logger::Log("-----ClientStart  SetAppLanguage : " + language);
  const auto value = LanguageOf(language);
  // Thrown before anything is stored, so an unsupported language leaves both the setting and the
  // flag as they were.
  if (!value) throw ArgumentOutOfRangeError("Language : " + language + " is not supported!");
  GetUserGlobalSetting()->Language = *value;
  receivedLanguage = true;
  TryChangeScene();
}

void PureGameStarter::SetCdnEndpoint(const std::string& cdnPath) {
  Logger::Log("-----ClientStart  SetCdnEndpoint : " + cdnPath);
  GetUserGlobalSetting()->ExternalCdnEndPoint = cdnPath;
  receivedCdnEndpoint = true;
  TryChangeScene();
}

void PureGameStarter::SetUserAccountType(const std::string& userAccountString) {
  // The conversion throws before the assignment, so unknown text keeps the previous account type.
  // The match is exact: "guest" is refused.
  GetUserGlobalSetting()->AccountType = StringToAccountType(userAccountString);
}

AccountType PureGameStarter::StringToAccountType(const std::string& state) {
  if (state == "Guest") return AccountType::Guest;
  if (state == "Logged_In") return AccountType::LoggedIn;
  throw ArgumentError("Account state is not supported!");
}

void PureGameStarter::SetArWorld(const std::string& arWorld) { SelectWorld(arWorld).Forget(); }

// Takes the text by value because the coroutine outlives the handler's call, and a reference could
// dangle after the first suspension.
Task<> PureGameStarter::SelectWorld(std::string arWorld) {
  Logger::Log("-----ClientStart  SetArWorld : " + arWorld);
  if (_isChangingScene) {
    // The storybook's scene is being composed from the stored configuration: changing it now
    // would give that scene the parts of two storybooks.
    Logger::Warn("-----ClientStart  SetArWorld : " + arWorld +
                 " came after the storybook's scene began to load; it is ignored");
    co_return;
  }
  // A newer world overtakes this one wherever it waits, and this one then stores nothing.
  const int selection = ++_worldSelections;
  const auto isOvertaken = [this, selection] { return selection != _worldSelections; };
  const auto setting = GetUserGlobalSetting();
  // The world may arrive before the server address, so this looks again each frame. It tests the
  // stored text, not receivedCdnEndpoint, so an empty address keeps it waiting.
  while (setting->ExternalCdnEndPoint.value_or("").empty()) {
    co_await NextFrame();
    if (isOvertaken()) co_return;
  }

  const auto bookShelf = co_await LoadBookShelf();
  if (isOvertaken()) co_return;
  Logger::Log("-----ClientStart  map bookShelf name");
  const std::string storybookName = StorybookOf(*bookShelf, arWorld);
  if (storybookName.empty()) {
    Logger::Error("VantorEntryId : " + arWorld + " is not found in bookShelfConfig");
    co_return;
  }
  Logger::Log("-----ClientStart storybookName: " + storybookName);
  const auto config = co_await ChooseStorybookConfig(storybookName, bookShelf, {});
  // Choosing may suspend while conditions are checked, so the overtaken test is repeated right
  // before the result is stored.
  if (!config || isOvertaken()) co_return;
  setting->StoryBookConfig = config;
  // Set only after the configuration is stored, because TryChangeScene takes this flag to mean
  // that there is one to read.
  receivedArWorld = true;
  TryChangeScene();
}

Task<Ref<BookShelfConfig>> PureGameStarter::LoadBookShelf() {
  std::string text;
  std::string source;
  if (AppSymbols::ProjectSymbols().LOAD_LOCAL_CONFIGS) {
    const auto file = AppWide<Phone>().dataPath / "GameConfig/bookShelf.json";
    source = file.string();
    // The path is captured by value, so the worker has its own copy.
    text = co_await RunOnWorker([file] { return ReadWholeFile(file); });
  } else {
    // Reading the address without a check relies on SelectWorld having waited until it is not
    // empty. With version "1.2" the path after the address is "/1.2/bookShelf.json".
    source = *GetUserGlobalSetting()->ExternalCdnEndPoint + "/" + _appVersionModel->Version +
             "/bookShelf.json";
    std::exception_ptr error;
    if (NetworkTools::IsNetworkReachable()) {
      try {
        text = (co_await _httpClient->Get(source)).value_or("");
      } catch (...) {
        error = std::current_exception();
      }
    }
    // Without a network no request is made, and the text is still empty here, as it is after an
    // empty reply; both lead to the built-in bookshelf. The source changes with it, so the parser
    // is told where the text came from.
    if (text.empty()) {
      text = BuiltInBookShelf();
      source = kBuiltInBookShelf;
    }
    if (error) std::rethrow_exception(error);
  }
  co_return Make<BookShelfConfig>(FromJson<BookShelfConfig>(text, {.source = source}));
}

Task<> PureGameStarter::LoadStorybookConfig(std::string storybookName,
                                            Ref<BookShelfConfig> bookShelfConfig) {
  const auto config =
      co_await ChooseStorybookConfig(std::move(storybookName), std::move(bookShelfConfig), {});
  // A failed choice leaves the stored configuration untouched. Unlike SelectWorld, this neither
  // sets receivedArWorld nor tries to change the scene.
  if (config) GetUserGlobalSetting()->StoryBookConfig = config;
}

Task<Ref<StoryBookConfig>> PureGameStarter::ChooseStorybookConfig(
    std::string storybookName, Ref<BookShelfConfig> bookShelfConfig, std::set<std::string> tried) {
  // Stops endless recursion: if A falls back to B and B to A, the set holds A and B when A comes
  // round again, the insert fails and the result is null.
  if (!tried.insert(storybookName).second) {
    Logger::Error("StorybookName : " + storybookName +
                  " is a fallback of itself. Failed to load fallback settings");
    co_return nullptr;
  }
  const auto setting =
      StoryBookConfigRetriever::GetStorybookSetting(*bookShelfConfig, storybookName);
  if (!setting) {
    Logger::Error("StorybookName : " + storybookName + " is not found in bookShelfConfig");
    co_return nullptr;
  }
  // Wildcards are replaced first, so the conditions and the fallback name below are read from the
  // merged configuration.
  const auto config = ConfigWildcarder::ReplaceWildcards(setting);
  if (!config) {
    Logger::Error("StorybookName : " + storybookName +
                  " wildcardConfig is null. Failed to merge settings");
    co_return nullptr;
  }
  if (co_await _porta->IsValid(Ref<IPortaConfig>(config))) {
    co_return config;
  }
  // The value is used as a storybook name, not as a world id: it goes straight into the next
  // lookup.
  const auto& fallback = config->FallBackArWorldName();
  if (!fallback || fallback->empty()) {
    Logger::Error("StorybookName : " + storybookName +
                  " fallbackArWorldName is null. Failed to load fallback settings");
    co_return nullptr;
  }
  // The set moves along the chain, so each step knows all the names before it.
  co_return co_await ChooseStorybookConfig(*fallback, bookShelfConfig, std::move(tried));
}

void PureGameStarter::TryChangeScene() {
  if (!receivedLanguage || !receivedCdnEndpoint || !receivedArWorld) return;
  const auto& config = GetUserGlobalSetting()->StoryBookConfig;
  const auto mainMenu = SceneNameOf(config.Get(), SceneType::MAIN_MENU);
  if (!mainMenu) {
    Logger::Error("The storybook's scene mapping has no MAIN_MENU: the scene stays.");
    // The changing flag is still unset here, so another world can be selected.
    return;
  }
  // Shown before the load, so that it covers the change of scenes; a receiver without a background
  // is fine.
  if (const auto background = NativeMessageReceiver::instance()->BackgroundController) {
    background->Activate(*config);
  }
  // From here on SelectWorld turns new worlds away, so the stored configuration stays the one this
  // scene was chosen from.
  _isChangingScene = true;
  AppWide<SceneManager>().Load(*mainMenu);
}

}  // namespace miravo
