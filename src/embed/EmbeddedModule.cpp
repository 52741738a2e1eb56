/*
 * Starts the module from the host's configuration, passes the host's calls on to it, and takes it
 * down again. The constructor first makes the application, then describes the phone in its
 * app-wide objects, and launches the module last, because the launch reads that description.
 * Frames, touches, pauses and screen sizes then go to those same objects, on the thread that made
 * the module. Messages take another path, through an inbox fetched at the start, and need no
 * thread check.
 */
#include "embed/EmbeddedModule.h"

#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/media/capture/CaptureStorage.h"
#include "platform/render/Screen.h"
#include "platform/scene/assets/FolderAssets.h"
#include "shell/composition/ModuleLaunch.h"

namespace miravo {
namespace {

std::string RequiredPath(const char* path, std::string_view name) {
  if (!path || !*path) throw ArgumentError("The configuration has no " + std::string(name) + ".");
  return path;
}

LogSink ToHost(const miravo_config& config) {
  if (!config.on_log) return {};
  return [log = config.on_log, user = config.user](LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, which the C callback relies on. The copy
    // lives just as long as the callback runs.
    const std::string text(message);
    log(user, static_cast<miravo_log_level>(level), text.c_str());
  };
}

std::optional<PhonePlatform> ToPlatform(miravo_platform platform) {
  switch (platform) {
    case MIRAVO_PLATFORM_NONE:
      return std::nullopt;
    case MIRAVO_PLATFORM_ANDROID:
      return PhonePlatform::Android;
    case MIRAVO_PLATFORM_IOS:
      return PhonePlatform::iOS;
    default:
      throw ArgumentError("The configuration names an unknown platform.");
  }
}

}  // namespace

EmbeddedModule::EmbeddedModule(const miravo_config& config, const JavaFactory& makeJava)
    : _persistentDataPath(RequiredPath(config.persistent_data_path, "persistent data path")),
      _dataPath(RequiredPath(config.data_path, "data path")),
      _config(config) {
  // Copying the structure copied its pointers alone, so both paths are turned to the strings owned
  // here; the host may free its own after the constructor.
  _config.persistent_data_path = _persistentDataPath.c_str();
  _config.data_path = _dataPath.c_str();
  // Resolved before the application exists, so an unknown platform throws with nothing to undo.
  const auto platform = ToPlatform(config.platform);

  _application.emplace(ToHost(_config));
  try {
    SetResources(Make<FolderAssets>(_dataPath));
    Phone& phone = AppWide<Phone>();
    phone.platform = platform;
    phone.isEditor = config.is_editor != 0;
    phone.persistentDataPath = _persistentDataPath;
    AppWide<CaptureStorage>().persistentData = _persistentDataPath;
    phone.dataPath = _dataPath;
    // Given the member and not the parameter, because the adapters keep a reference to it for as
    // long as they live.
    _hooks.emplace(_config);
    _hooks->FillIn(phone);
    if (makeJava) phone.java = makeJava();
    _camera = &AppWide<CameraFrames>();

    // The host may send from the start, and hears of every scene load. The broker chooses its
    // sender as the module starts, from the phone just described and the build settings; the
    // client-start scene brings the host receiver.
    _inbox = NativeMessageReceiver::Inbox();
    ModuleLaunch::Start();
    NativeMessageReceiver::instance();
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the hooks are let go before
    // the application here too.
    _hooks.reset();
    _application.reset();
    throw;
  }
}

EmbeddedModule::~EmbeddedModule() {
  _inbox.reset();
  _hooks.reset();
  _application.reset();
}

void EmbeddedModule::CheckMainThread() const {
  if (std::this_thread::get_id() != _mainThread) {
    throw InvalidOperationError("The module takes this call only on the thread that made it.");
  }
}

void EmbeddedModule::CheckCanEnd() const {
  CheckMainThread();
  // A plain call to destroy has a depth of 1 and passes; one made from a callback has 2 and is
  // refused.
  if (AppWide<FrameLoop>().IsInFrame() || HostCall::IsNested()) {
    throw InvalidOperationError(
        "The module cannot be destroyed inside one of its frames or callbacks.");
  }
}

void EmbeddedModule::RunFrame(Seconds elapsed) {
  CheckMainThread();
  auto& loop = AppWide<FrameLoop>();
  if (loop.IsInFrame()) throw InvalidOperationError("A frame cannot run inside another.");
  if (HostCall::IsNested()) {
    throw InvalidOperationError("A frame cannot run inside one of the module's callbacks.");
  }
  if (elapsed < Seconds(0)) throw ArgumentOutOfRangeError("A frame's time cannot be negative.");
  // While paused, a valid call does nothing and still succeeds, so the host may keep its frame
  // timer running.
  if (!loop.IsPaused()) loop.RunFrame(elapsed);
}

void EmbeddedModule::SendMessage(std::string_view message) {
  try {
    _inbox->Post(message);
  } catch (const ArgumentError&) {
    throw;
  } catch (const Error& error) {
    // Whatever is wrong with it, the fault is in what the host handed in.
    throw ArgumentError(error.what());
  }
}

void EmbeddedModule::Touch(int finger, TouchPhase phase, Vec2 topDown) {
  CheckMainThread();
  const Screen& screen = AppWide<Screen>();
  // The host counts y from the top and the input from the bottom: on a screen 1920 high, y = 100
  // becomes 1820. Touches thus depend on the size set last.
  AppWide<Input>().Touch(finger, phase,
                         {topDown.x, static_cast<float>(screen.Height()) - topDown.y});
}

void EmbeddedModule::SetPaused(bool isPaused) {
  CheckMainThread();
  AppWide<FrameLoop>().SetPaused(isPaused);
}

void EmbeddedModule::SetScreen(int width, int height, float dpi) {
  CheckMainThread();
  if (width <= 0 || height <= 0) throw ArgumentOutOfRangeError("A screen has pixels.");
  Screen& screen = AppWide<Screen>();
  screen.SetSize(width, height);
  // A dpi of zero or less leaves the earlier value in place.
  if (dpi > 0) screen.SetDpi(dpi);
}

}  // namespace miravo
