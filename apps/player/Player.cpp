#include "player/Player.h"

#include "hostbridge/HostBridgeComponents.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/io/server/FolderServer.h"
#include "platform/media/MediaComponents.h"
#include "platform/motion/MotionComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/widgets/WidgetComponents.h"
#include "player/phone/SimulatedPhone.h"

namespace miravo {
namespace {

/// The built-in resources, with the files beside one scene laid over them.
class SceneResources : public AssetLibrary {
 public:
  explicit SceneResources(const Options& options)
      : _besideScene(std::filesystem::absolute(options.scene).parent_path()),
        _builtIn(options.resources) {}

  std::optional<std::string> ReadFile(const std::string& path) override {
    constexpr std::string_view kScenes = "Scenes/";
    auto bytes = _besideScene.ReadFile(path.substr(path.starts_with(kScenes) ? kScenes.size() : 0));
    return bytes ? bytes : _builtIn.ReadFile(path);
  }

 private:
  FolderAssets _besideScene;
  FolderAssets _builtIn;
};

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
    : _display(options.isHeadless ? OpenHeadlessDisplay() : OpenWindow(options.size)),
      _application(std::move(logSink)) {
  SetResources(Make<SceneResources>(options));
  RegisterRenderComponents();
  RegisterWidgetComponents();
  RegisterMotionComponents();
  RegisterMediaComponents();
  RegisterHostBridgeComponents();

  DescribePhone(AppWide<Screen>(), options.size);
  SimulatedPhone::Install(
      {.platform = options.platform,
       .isEditor = options.isEditor,
       .dataFolder = options.data.empty() ? std::filesystem::temp_directory_path() / "miravo-phone"
                                          : options.data,
       .appFolder = options.resources,
       .opensUrls = !options.isHeadless});
  ServeContent(options);
  CreateAppWide<Renderer>();
  _display->Attach();
  AppWide<SceneManager>().Load(options.scene.stem());
}

void Player::ServeContent(const Options& options) {
  if (options.cdn) {
    _cdnEndpoint = *options.cdn;
    return;
  }
  // Until a tree is built there is nothing to serve, which is no fault of a run that needs none.
  std::error_code error;
  if (options.content.empty() || !std::filesystem::is_directory(options.content, error)) return;
  _contentServer = std::make_unique<LoopbackServer>();
  ServeFolder(*_contentServer, std::filesystem::canonical(options.content));
  _contentServer->Start();
  _cdnEndpoint = _contentServer->Url("");
  Log::Info(Format("The player serves the content of '{0}' at {1}", options.content.string(),
                   _cdnEndpoint));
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
