#pragma once

#include <map>
#include <mutex>
#include <set>

#include "ar/state/SystemStateManager.h"
#include "content/update/PatchUpdateManager.h"
#include "hostbridge/web/WebHttpClient.h"
#include "platform/core/json/Json.h"
#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"
#include "platform/io/server/LoopbackServer.h"
#include "shell/settings/PlatformRuntime.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/AppTest.h"

namespace miravo {

/// MD5 of bytes, as the catalogues give it.
std::string Md5Of(std::string_view bytes);

struct FakeLocalization : Object, ILocalizationService {
  std::string GetText(std::string_view key) const override { return std::string(key); }
  std::string GetUrl(std::string_view key) const override { return std::string(key); }
  void LoadModel() override {
    ++loads;
    if (heard) heard->push_back("LoadModel");
  }
  int loads = 0;
  /// Where each load is noted beside the signals, when set.
  std::vector<std::string>* heard = nullptr;
};

struct FakePhoneSystem : Object, IPhoneSystem {
  bool IsInternetReachable() const override { return isOnline; }
  bool IsLocationServiceEnabled() const override { return false; }
  void OpenUrl(const std::string&) override {}
  bool isOnline = true;
};

/// Loads nothing, but insists on each storybook's index, as the real one does.
struct FakeBundleManager : Object, IAssetBundleManager {
  void LoadAssetBundleInfos() override;
  Task<Ref<BundleAssets>> LoadAssetBundleCache(std::string) override {
    return TaskOf(Ref<BundleAssets>());
  }
  std::optional<std::string> GetAssetName(const std::string&) const override {
    return std::nullopt;
  }
  void UnloadAllLoadedAssetBundle() override {}
  std::vector<std::string> storybooks;
  int loads = 0;
  /// Where each load is noted beside the signals, when set.
  std::vector<std::string>* heard = nullptr;
};

struct FixedStorybooks : Object, IDependentStorybooksProvider {
  std::vector<std::string> GetDependentStorybooks() const override { return storybooks; }
  std::vector<std::string> storybooks;
};

/// Notes the signals as they are delivered.
struct SignalLog : Object {
  void Follow(PatchUpdateSignalBus& bus);
  Task<> Note(std::string name) {
    heard.push_back(std::move(name));
    co_return;
  }
  std::vector<std::string> heard;
};

/// A content server on loopback serving a small storybook "park" that depends on "lake", and the
/// whole patch update of the module against it, on real files.
class UpdateTest : public AppTest {
 protected:
  static constexpr std::string_view kVersion = "8.17.0";

  /// What a route may do to one request instead of answering it.
  using Fault = std::function<std::optional<ServedResponse>(const std::string& path,
                                                            const ServedResponse& answer)>;

  UpdateTest();
  ~UpdateTest() override;

  /// Starts over with the services of a new storybook scene, as a new visit does.
  void NewScene();
  /// Puts the content of `edition` on the server: every file differs between editions.
  void Publish(int edition);
  /// Runs one update to its end and gives its result.
  bool Update();

  /// The files below the persistent data path, by relative path, with their bytes.
  std::map<std::string, std::string> DeviceFiles() const;
  /// The server's files in `edition`, by path.
  static std::map<std::string, std::string> Content(int edition);
  /// Where the update keeps each server file of `edition`, with its bytes.
  static std::map<std::string, std::string> ExpectedFiles(int edition);
  /// Puts the files of `edition` on the device as an update would have.
  void Install(int edition) const;
  std::vector<std::string> TakeRequests();

  std::filesystem::path Persistent() const { return Folder() / "files"; }
  static std::string ServerPath(const std::string& storybook) {
    return "/cdn/" + std::string(kVersion) + "/" + storybook;
  }

  LoopbackServer _server;
  std::mutex _mutex;
  std::map<std::string, std::string> _tree;
  std::vector<std::string> _requests;
  Fault _fault;

  Ref<FakePhoneSystem> _phoneSystem = Make<FakePhoneSystem>();
  Ref<PatchUpdateSignalBus> _bus = Make<PatchUpdateSignalBus>();
  Ref<SignalLog> _signals = Make<SignalLog>();
  Ref<FakeLocalization> _localization = Make<FakeLocalization>();
  Ref<FakeBundleManager> _bundleManager = Make<FakeBundleManager>();
  Ref<FixedStorybooks> _storybooks = Make<FixedStorybooks>();
  Ref<SystemStateManager> _systemState = Make<SystemStateManager>();
  Ref<UserGlobalSetting> _setting = Make<UserGlobalSetting>();
  Ref<PatchUpdateManager> _manager;
};

}  // namespace miravo
