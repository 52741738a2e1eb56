#include "player/Player.h"

#include <algorithm>
#include <map>

#include "debug/environment/ManuallySetEnviromentUiController.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/core/base/Enums.h"
#include "platform/core/json/Json.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/ComponentRegistry.h"
#include "player/camera/CameraSource.h"
#include "player/phone/SimulatedPhone.h"
#include "shell/composition/ModuleLaunch.h"
#include "shell/settings/AppSymbols.h"

namespace miravo {
namespace {

constexpr std::string_view kSettingsFile = "Settings.json";
constexpr std::string_view kServersFile = "EnvironmentServers.json";

/// The built-in resources, with the files beside a scene of the player's own laid over them, and
/// the player's own assets below them.
class PlayerResources : public AssetLibrary {
 public:
  explicit PlayerResources(const Options& options)
      : _besideScene(options.scene.empty()
                         ? std::nullopt
                         : std::optional<FolderAssets>(
                               std::filesystem::absolute(options.scene).parent_path())),
        _builtIn(options.resources),
        _player(options.playerAssets),
        _buildSettings(options.buildSettings) {}

  /// The content servers of the developer's start screen, unless the resources give their own.
  void SetEnvironmentServers(std::string json) { _environmentServers = std::move(json); }

  /// The files as they are, but the build settings with the person's choice laid over them, and
  /// the start screen's servers where the resources give none.
  std::optional<std::string> ReadFile(const std::string& path) override {
    if (path == kSettingsFile && !_buildSettings.IsEmpty()) {
      return ApplyBuildSettings(ReadOwnFile(path).value_or("{}"), _buildSettings);
    }
    auto bytes = ReadOwnFile(path);
    if (path == kServersFile && !bytes && !_environmentServers.empty()) return _environmentServers;
    return bytes;
  }

  /// The files as they are.
  std::optional<std::string> ReadOwnFile(const std::string& path) {
    constexpr std::string_view kScenes = "Scenes/";
    std::optional<std::string> bytes;
    if (_besideScene) {
      bytes = _besideScene->ReadFile(path.substr(path.starts_with(kScenes) ? kScenes.size() : 0));
    }
    if (!bytes) bytes = _builtIn.ReadFile(path);
    return bytes ? bytes : _player.ReadFile(path);
  }

  std::vector<std::string> ListFiles(const std::string& folder) override {
    auto paths = _builtIn.ListFiles(folder);
    std::ranges::copy(_player.ListFiles(folder), std::back_inserter(paths));
    std::ranges::sort(paths);
    paths.erase(std::ranges::unique(paths).begin(), paths.end());
    return paths;
  }

 private:
  std::optional<FolderAssets> _besideScene;
  FolderAssets _builtIn;
  FolderAssets _player;
  BuildSettingsChoice _buildSettings;
  std::string _environmentServers;
};

/// Every environment of the developer's start screen at the one content server of this run: the
/// operator's under "/ar-assets", where the player's own server serves its tree too.
std::string EnvironmentServersAt(const std::string& endpoint, bool isOwnServer) {
  using Environment = ManuallySetEnviromentUiController::Environment;
  std::map<std::string, std::string> servers;
  for (int value = 0; value <= static_cast<int>(Environment::VANTOR_PROD_VPN); ++value) {
    const std::string name = EnumName(static_cast<Environment>(value));
    const bool isOperators = name.starts_with("VANTOR_");
    servers[name] =
        endpoint + std::string(isOwnServer && isOperators ? ContentServer::kOperatorBase : "");
  }
  return ToJson(servers);
}

/// Whatever its pixels, the phone is 2.5 inches wide, with a notch above and a home bar below.
void DescribePhone(Screen& screen, PixelSize size) {
  const Vec2 pixels(size.width, size.height);
  const float side = std::min(pixels.x, pixels.y);
  const Rect safeArea =
      Rect::Between({0, std::round(side * 0.06f)}, {pixels.x, pixels.y - std::round(side * 0.11f)});
  screen.SetSize(size.width, size.height, safeArea);
  screen.SetDpi(side / 2.5f);
}

}  // namespace

Player::Player(const Options& options, LogSink logSink)
    : _display(options.isHeadless ? OpenHeadlessDisplay(options.isRealTime)
                                  : OpenWindow(options.size)),
      _application(std::move(logSink)) {
  const auto resources = Make<PlayerResources>(options);
  SetResources(resources);

  DescribePhone(AppWide<Screen>(), options.size);
  SimulatedPhone& phone = SimulatedPhone::Install(
      {.platform = options.platform,
       .isEditor = options.isEditor,
       .dataFolder = options.data.empty() ? std::filesystem::temp_directory_path() / "miravo-phone"
                                          : options.data,
       .appFolder = options.resources,
       .opensUrls = !options.isHeadless});
  // A tour or the random input gives the visitor's answers itself, window or not.
  if (!options.script && !options.monkey) phone.permissions.prompt = _display->PermissionPrompt();
  ServeContent(options);
  if (!_cdnEndpoint.empty()) {
    resources->SetEnvironmentServers(EnvironmentServersAt(_cdnEndpoint, _contentServer != nullptr));
  }
  CreateAppWide<Renderer>();
  _display->Attach();
  if (!options.scene.empty()) {
    ModuleLaunch::RegisterComponents();
    AppWide<SceneManager>().Load(options.scene.stem());
    return;
  }
  StartCamera(options);
  ModuleLaunch::Start();
  AppWide<ComponentRegistry>().Add<HostHome>();
  _host = Make<HostPart>(StartMessages{.language = options.language,
                                       .cdnEndpoint = _cdnEndpoint,
                                       .account = options.account,
                                       .world = options.world});
  if (AppSymbols::DebugSymbols().MANUALLY_ENVIROMENT_SETTING) {
    Log::Info("The developer's start screen sends the start messages in the host's place.");
    return;
  }
  _host->OpenModule();
}

Player::~Player() {
  if (_camera) _camera->Stop();
}

void Player::ServeContent(const Options& options) {
  if (options.cdn) {
    _cdnEndpoint = *options.cdn;
    return;
  }
  // Until a tree is built there is nothing to serve, which is no fault of a run that needs none.
  std::error_code error;
  if (options.content.empty() || !std::filesystem::is_directory(options.content, error)) {
    if (options.scene.empty()) {
      Log::Warning(
          Format("There is no content tree at '{0}', so the module finds no storybook. "
                 "Build the sample into it with `sample/build BIN_DIR {0}`, BIN_DIR being this "
                 "program's folder, or name a server with --cdn.",
                 options.content.string()));
    }
    return;
  }
  _contentServer = std::make_unique<ContentServer>(options.content);
  _cdnEndpoint = _contentServer->Endpoint();
  Log::Info(Format("The player serves the content of '{0}' at {1}", options.content.string(),
                   _cdnEndpoint));
}

void Player::StartCamera(const Options& options) {
  if (options.camera == kParkCamera) {
    _park = std::make_unique<miravo::Park>();
    return;
  }
  _camera = MakeCameraSource(options);
  _camera->Start(AppWide<CameraFrames>());
  Log::Info(Format("The phone's camera looks at '{0}'", _camera->Description()));
}

void Player::SendHostMessage(std::string_view message) {
  NativeMessageReceiver::instance()->SendMessageToDispatcher(message);
}

bool Player::RunFrame() {
  const auto elapsed = _display->AwaitFrame();
  if (!elapsed) return false;
  _elapsed += *elapsed;

  auto& loop = AppWide<FrameLoop>();
  if (!loop.IsPaused()) loop.RunFrame(*elapsed);
  _display->Present();
  return true;
}

}  // namespace miravo
