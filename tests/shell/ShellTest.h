#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "hostbridge/HostBridgeTest.h"
#include "platform/io/server/LoopbackServer.h"
#include "platform/scene/templates/Template.h"
#include "shell/startup/UserGlobalSetting.h"

namespace miravo {

/// A phone whose network can be switched off.
struct SwitchableNetwork : Object, IPhoneSystem {
  bool IsInternetReachable() const override { return isOnline; }
  bool IsLocationServiceEnabled() const override { return false; }
  void OpenUrl(const std::string&) override {}
  bool isOnline = true;
};

/// The module from the host's four messages on: the project template with its root installer, a
/// client-start scene with the start-up component, a loading scene and a storybook scene composed
/// by the storybook installer, and a content server on loopback that serves the bookshelf.
class ShellTest : public HostBridgeTest {
 protected:
  /// The storybook "magic" answers to the worlds "Magic" and "shared"; "second" to "SHARED" and
  /// "other"; "gated" has a condition that never holds and falls back to "second".
  static constexpr std::string_view kBookShelf = R"({
    "BaseSetting": {
      "ArWorldName": "park",
      "StorySettingPathPrefix": "story",
      "DeviceSettingPathPrefix": "device",
      "SceneMapping": {"MAIN_MENU": "Main", "LOADING_SCENE": "Loading",
                       "CLIENT_START": "ClientStart"},
      "ResourcesBgSetting": {}
    },
    "Storybooks": {
      "magic": {"VantorEntryIds": ["Magic", "shared"]},
      "second": {"VantorEntryIds": ["SHARED", "other"],
                 "MergeSettings": [{"MergeType": "Merge", "Data": {"ArWorldName": "second"}}]},
      "gated": {"VantorEntryIds": ["gated"], "MergeSettings": [{"MergeType": "Merge", "Data": {
        "FallBackArWorldName": "second",
        "Conditions": [{"PlayerPrefsCondition": {"Key": "never-set", "StringValue": "x"}}]}}]}
    }
  })";

  ShellTest();
  ~ShellTest() override;

  /// Loads the client-start scene, as the module's start does.
  void StartClient();
  /// The host's four messages, in the order given by the calls.
  void Send(std::string action, std::string value);
  void SendStart(const std::string& world = "Magic");

  /// The storybook's content was never published: waits until its update has failed on the init
  /// file, and forgets the errors of that.
  void AwaitUpdateFailure();

  const std::string& CurrentScene() const;
  UserGlobalSetting& Setting() const;
  std::string CdnEndpoint() const;
  void ServeBookShelf(std::string text, int status = 200);
  /// The actions that the host was sent, and then forgets them.
  std::vector<std::string> TakeSentActions();

  LoopbackServer _server;
  std::mutex _mutex;
  std::string _bookShelf{kBookShelf};
  int _bookShelfStatus = 200;
  int _bookShelfRequests = 0;
  /// While set, the storybook's init file is answered only once it is cleared.
  std::atomic<bool> _isInitHeld = false;
  std::atomic<int> _initRequests = 0;
  Ref<SwitchableNetwork> _network = Make<SwitchableNetwork>();
  Ref<SceneObject> _project;
};

}  // namespace miravo
