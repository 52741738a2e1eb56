/*
 * Builds a small but complete project for shell tests: component types, a phone, project and scene
 * files, and a local server that stands in for the CDN. The constructor leaves the project open
 * and the host receiver injected; a test then loads the first scene with `StartClient` and plays
 * the host with `Send` and `SendStart`. The server's handlers share the bookshelf's text and
 * status with the test, under `_mutex`.
 */
#include "shell/ShellTest.h"

#include <thread>

#include "content/ContentComponents.h"
#include "debug/menu/DebugMenuComponents.h"
#include "debug/tabs/DebugTabComponents.h"
#include "hostbridge/HostBridgeComponents.h"
#include "platform/inject/Scopes.h"
#include "platform/media/MediaComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/WidgetComponents.h"
#include "shell/ShellComponents.h"
#include "ui/UiComponents.h"

namespace miravo {

// The order matters: types are registered and files written before the project template that uses
// them is loaded, and the routes are set before the server starts.
ShellTest::ShellTest() {
  RegisterRenderComponents();
  RegisterWidgetComponents();
  RegisterMediaComponents();
  RegisterHostBridgeComponents();
  RegisterContentComponents();
  RegisterShellComponents();
  RegisterUiComponents();
  RegisterDebugMenuComponents();
  RegisterDebugTabComponents();

  Phone& phone = AppWide<Phone>();
  phone.platform = PhonePlatform::Android;
  phone.system = _network;
  phone.persistentDataPath = Folder() / "files";

  WriteFile("Prefabs/DebugCanvas.prefab", R"({"name": "DebugCanvas"})");
  WriteFile("JsonData/bookShelf.json", kBookShelf);
  WriteFile("Audio/Test.mixer", R"({"name": "Master", "groups": [
    {"name": "BGM", "parameter": "BGMVolume"}, {"name": "SFX", "parameter": "SFXVolume"}]})");
  // Values such as "UI", "Boot" and "Panels" are names of objects further down in this same text,
  // and "Audio/Test" is the mixer written above without its extension. Renaming one means renaming
  // the other.
  WriteFile("Project.prefab", R"({
    "name": "Project",
    "Context": {},
    "RootInstaller": {"_uiComponent": "UI", "_audioMixer": "Audio/Test", "_bootLayer": "Boot",
                      "_toastLayer": "Toast", "_loadingLayer": "Loading"},
    "children": [
      {"name": "UI", "RectTransform": {},
       "UiComponent": {"PanelRoot": "Panels", "ToastRoot": "Toasts", "LoadingRoot": "Loads",
                       "_homeButton": "Home"},
       "children": [{"name": "Panels", "RectTransform": {}}, {"name": "Toasts", "RectTransform": {}},
                    {"name": "Loads", "RectTransform": {}}, {"name": "Home", "RectTransform": {},
                     "Button": {}}]},
      {"name": "Boot", "Canvas": {}}, {"name": "Toast", "Canvas": {}},
      {"name": "Loading", "Canvas": {}},
      {"name": "Rig", "CameraRigInstance": {"UICamera": "UICamera"},
       "children": [{"name": "UICamera", "Camera": {}}]}
    ]})");
  WriteFile("Scenes/ClientStart.scene",
            R"({"children": [{"name": "Starter", "PureGameStarter": {}}]})");
  WriteFile("Scenes/Loading.scene", R"({"children": [{"name": "Spinner"}]})");
  WriteFile("Scenes/Main.scene", R"({"children": [
    {"name": "SceneContext", "Context": {}, "VantorProjectInstaller": {}},
    {"name": "Events", "AppEventDispatcher": {}}]})");

  // The lock makes one answer carry a status and a body that were set together.
  _server.Route("GET", "/cdn/8.17.0/bookShelf.json", [this](const ServedRequest&) {
    const std::scoped_lock lock(_mutex);
    ++_bookShelfRequests;
    return ServedResponse{.status = _bookShelfStatus, .body = _bookShelf};
  });
  // Counts the request before waiting, so a test can see that it arrived while the answer is still
  // held back. It takes no lock, so the bookshelf can be served and changed meanwhile. The answer
  // is a 404 in the end.
  _server.Route("GET", "/cdn/8.17.0/park/init.json", [this](const ServedRequest&) {
    ++_initRequests;
    while (_isInitHeld) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return ServedResponse{.status = 404};
  });
  _server.Start();

  _project = AppWide<Scopes>().OpenProject(*Resources().Load<Template>("Project"));
  // The host receiver came before the project, as the module's start makes it.
  AppWide<Scopes>().Project()->Inject(*receiver);
}

ShellTest::~ShellTest() {
  // Cleared before the server stops, since a handler that is holding back init.json leaves its
  // loop only when this is false.
  _isInitHeld = false;
  _server.Stop();
}

void ShellTest::StartClient() {
  AppWide<SceneManager>().Load("ClientStart");
  RunFrames(2);
}

void ShellTest::Send(std::string action, std::string value) {
  broker.OnMessageReceived(MessageJson(std::move(action), std::move(value)));
}

// The world goes last, after the language, endpoint and account type.
void ShellTest::SendStart(const std::string& world) {
  Send("SetAppLanguage", "en-US");
  Send("SetCdnEndpoint", CdnEndpoint());
  Send("SetAccountType", "Guest");
  Send("SetArWorld", world);
}

// Waits in real time, because the failure comes from a request to the server. Errors that don't
// mention init.json are taken and dropped along the way, and those of the five frames after it are
// dropped too, so a test can't examine them afterwards.
void ShellTest::AwaitUpdateFailure() {
  RunInRealTimeUntil([&] {
    return std::ranges::any_of(TakeErrors(), [](const std::string& error) {
      return error.find("init.json") != std::string::npos;
    });
  });
  RunFrames(5);
  TakeErrors();
}

const std::string& ShellTest::CurrentScene() const {
  return AppWide<SceneManager>().Current().name;
}

// Dereferences without a check, so it needs the project that the constructor opened.
UserGlobalSetting& ShellTest::Setting() const {
  return *AppWide<Scopes>().Project()->Resolve<UserGlobalSettingProvider>()->UserGlobalSetting;
}

// Stops at "/cdn", while the routes go on with "/8.17.0/", so whoever uses this address has to add
// the version.
std::string ShellTest::CdnEndpoint() const { return _server.Url("/cdn"); }

// Applies to requests answered from now on; a response already made keeps its own copy.
void ShellTest::ServeBookShelf(std::string text, int status) {
  const std::scoped_lock lock(_mutex);
  _bookShelf = std::move(text);
  _bookShelfStatus = status;
}

std::vector<std::string> ShellTest::TakeSentActions() {
  std::vector<std::string> actions;
  for (const auto& message : TakeSent()) actions.push_back(message.action);
  return actions;
}

}  // namespace miravo
