/*
 * Runs a patch update on real files against a loopback server whose content is computed from an
 * edition number. Content() builds the server's files, catalogues with matching hashes included,
 * and ExpectedFiles() picks from them what should end up on the device, so tests can compare
 * bytes. Publish() swaps the served tree, Install() fills the device folder and Update() drives
 * the loop until the manager is done. The route handler and the test share the tree and the
 * request log under _mutex.
 */
#include "UpdateTest.h"

#include "content/bundles/MD5Calculator.h"
#include "content/update/ContentFiles.h"
#include "platform/core/base/Format.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {

// Goes through a temporary file because the calculator is given a path.
std::string Md5Of(std::string_view bytes) {
  TemporaryFile file(std::filesystem::temp_directory_path() / "digest");
  file.Write(bytes);
  return MD5Calculator::CalculateMd5ForFile(file.Path());
}

void FakeBundleManager::LoadAssetBundleInfos() {
  // Counts and notes the call before looking for the index files, so a call that throws shows up
  // too.
  ++loads;
  if (heard) heard->push_back("LoadAssetBundleInfos");
  for (const std::string& storybook : storybooks) {
    const std::string index = DownloadFolderOf(storybook) + "assetbundleconfig";
    if (!std::filesystem::is_regular_file(index)) {
      throw FileNotFoundError("AssetBundleConfig Not Found at " + index);
    }
  }
}

void SignalLog::Follow(PatchUpdateSignalBus& bus) {
  const auto note = [this](PatchUpdateSignalBus::Signal& signal, std::string name) {
    signal.Add(this, [this, name] { return Note(name); });
  };
  note(bus.OnPatchUpdateStartSignal, "Start");
  note(bus.OnFetchInitJsonSignal, "FetchInit");
  note(bus.OnEndAssetBundlePreDownloadSignal, "EndPreDownload");
  note(bus.OnFinishPatchUpdateSignal, "Finish");
  note(bus.OnNetworkUnreachableSignal, "NoNetwork");
  note(bus.OnShowNetworkErrorSignal, "ShowError");
  note(bus.OnConfigReadySignal, "ConfigReady");
  bus.OnStartUpdateCommandExecution.Add(
      this, [this](int64_t total) { return Note("Total " + std::to_string(total)); });
}

UpdateTest::UpdateTest() {
  AppWide<Phone>().persistentDataPath = Persistent();
  AppWide<Phone>().system = _phoneSystem;
  _server.Route("GET", "/*", [this](const ServedRequest& request) {
    // Held for the whole answer, the fault call included. The mutex is not recursive, so a fault
    // must not call Publish() or TakeRequests(), which lock it too. The request is logged before
    // the lookup, so a 404 or a spoiled answer is in the log as well.
    const std::scoped_lock lock(_mutex);
    _requests.push_back(request.path);
    const auto file = _tree.find(request.path);
    ServedResponse answer = file == _tree.end() ? ServedResponse{.status = 404, .body = "Not found"}
                                                : ServedResponse{.body = file->second};
    if (_fault) {
      if (auto changed = _fault(request.path, answer)) return *changed;
    }
    return answer;
  });
  _server.Start();

  _setting->ExternalCdnEndPoint = _server.Url("/cdn");
  _setting->Language = Language::enUS;
  _storybooks->storybooks = {"lake", "park"};
  _bundleManager->storybooks = {"lake", "park"};
  _signals->Follow(*_bus);

  // Comes last, since the manager is built from the settings and fakes filled in above.
  NewScene();
}

// Replaces the manager, its HTTP client, storage and command generators. The bus, fakes, system
// state and signal log live on, so Follow() is needed only once and the load counters keep adding
// up across scenes.
void UpdateTest::NewScene() {
  if (_manager) _manager->Dispose();
  const auto storybook =
      Make<StoryBookConfig>(FromJson<StoryBookConfig>(R"({"ArWorldName": "park"})"));
  const auto version = Make<AppVersionModel>(std::string(kVersion));
  const Ref<IHttpClient> http = Make<WebHttpClient>();
  const Ref<IStorage> storage = Make<PersistentDataPathDataStorage>();
  _manager = Make<PatchUpdateManager>(
      _bus, Make<AppInitLoader>(version, http), storybook, _setting, _bundleManager,
      Make<LocaleUpdateCommandGenerator>(http, version, storybook, _localization, _bus, storage),
      Make<AssetBundleUpdateCommandGenerator>(http, _setting, _bus, _storybooks, version),
      Make<ConfigUpdateCommandGenerator>(http, version, storage, storybook, _bus), _systemState);
}

UpdateTest::~UpdateTest() {
  // Stopped explicitly, because _server is declared before the tree, log and mutex that its
  // handler uses and would be destroyed after them.
  _server.Stop();
  _manager->Dispose();
}

void UpdateTest::Publish(int edition) {
  // Built before the lock is taken, so requests do not wait for the hashing. The whole tree is
  // replaced: after Publish(2), scene_1.bundle gives a 404.
  auto tree = Content(edition);
  const std::scoped_lock lock(_mutex);
  _tree = std::move(tree);
}

// Gives the same bytes on each call for an edition, so Publish() and ExpectedFiles() can call it
// separately and still agree. The number goes into texts, configs and bundles, while init.json is
// the same in every edition.
std::map<std::string, std::string> UpdateTest::Content(int edition) {
  std::map<std::string, std::string> tree;
  const auto AddFile = [&](const std::string& path, const std::string& bytes) {
    tree[path] = bytes;
  };
  const std::string e = std::to_string(edition);
  const std::string platform = PlatformRuntime::PlatformName();
  const auto park = ServerPath("park");

  AddFile(park + "/init.json", R"({"asset_bundle_url": "/bundles", "config_url": "/config", )"
                               R"("localization_url": "/locale"})");

  const std::string english = R"({"hello": "Hello )" + e + R"("})";
  const std::string japanese = R"({"hello": "Konnichiwa )" + e + R"("})";
  AddFile(park + "/locale/enUS.json", english);
  AddFile(park + "/locale/ja.json", japanese);
  // Each hash is taken from the very string that is served above, so the two cannot drift apart.
  AddFile(park + "/locale/_hash.json",
          Format(R"({{"Items": [{{"Url": "/enUS.json", "Hash": "{0}"}}, )"
                 R"({{"Url": "/ja.json", "Hash": "{1}"}}]}})",
                 Md5Of(english), Md5Of(japanese)));

  const std::string general = R"({"Edition": )" + e + "}";
  const std::string lens = R"({"Filters": [)" + e + "]}";
  AddFile(park + "/config/app_general.json", general);
  AddFile(park + "/config/lens.json", lens);
  AddFile(park + "/config/_confighash.json",
          Format(R"({{"Items": [{{"Url": "/app_general.json", "Hash": "{0}", "Class": "G"}}, )"
                 R"({{"Url": "/lens.json", "Hash": "{1}", "Class": "L"}}]}})",
                 Md5Of(general), Md5Of(lens)));

  // Per storybook: the name in the folder, the file on the server, whether it comes first, and
  // the languages that need it.
  struct Bundle {
    std::string name;
    std::string file;
    bool isPreDownload;
    // Written out as Localisation. An enUS update is expected to fetch the entries with 62 and to
    // leave out ja.bundle with 4.
    int languages;
  };
  // Only scene.bundle changes its server file with the edition; the rest keep their Url and change
  // their Hash, so an update meets both kinds of change.
  const std::vector<std::pair<std::string, std::vector<Bundle>>> bundles = {
      {"lake",
       {{"assetbundleconfig", "assetbundleconfig", true, 62},
        {"water.bundle", "water.bundle", false, 62}}},
      {"park",
       {{"assetbundleconfig", "assetbundleconfig", true, 62},
        {"intro.bundle", "intro.bundle", true, 62},
        {"scene.bundle", "scene_" + e + ".bundle", false, 62},
        {"ja.bundle", "ja.bundle", false, 4}}}};
  for (const auto& [storybook, list] : bundles) {
    std::string items;
    for (const Bundle& bundle : list) {
      const std::string url = "/bundles/" + platform + "/" + bundle.file;
      // The filler grows with the name: water.bundle has 28 + 1000 + 12 * 37 = 1472 bytes.
      // Editions 1 and 2 give equal sizes, so the hash has to tell them apart.
      const std::string bytes = Format("{0} {1} edition {2} ", storybook, bundle.name, e) +
                                std::string(1000 + bundle.name.size() * 37, 'b');
      AddFile(ServerPath(storybook) + url, bytes);
      items += Format(R"({0}{{"Name": "{1}", "Url": "{2}", "Hash": "{3}", "Size": {4}, )"
                      R"("Localisation": {5}{6}}})",
                      items.empty() ? "" : ", ", bundle.name, url, Md5Of(bytes), bytes.size(),
                      bundle.languages,
                      bundle.isPreDownload ? R"(, "TriggerEvent": "OnPredownload")" : "");
    }
    AddFile(ServerPath(storybook) + "/bundles/" + platform + "/_assethash.json",
            R"({"Items": [)" + items + "]}");
  }
  return tree;
}

bool UpdateTest::Update() {
  const Task<bool> update = _manager->TryStartUpdate();
  RunInRealTimeUntil([&] { return update.IsDone(); });
  RunFrames(2);
  return update.Get();
}

std::map<std::string, std::string> UpdateTest::DeviceFiles() const {
  std::map<std::string, std::string> files;
  // A missing folder counts as empty, where the iterator would throw.
  if (!std::filesystem::exists(Persistent())) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Persistent())) {
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), Persistent()).string()] =
        ReadWholeFile(entry.path());
  }
  return files;
}

// Leaves out ja.json, ja.bundle and the catalogues, so comparing it with DeviceFiles() also proves
// that none of these was stored. The names are listed by hand and read with at(), which throws if
// Content() no longer has one.
std::map<std::string, std::string> UpdateTest::ExpectedFiles(int edition) {
  const auto tree = Content(edition);
  const std::string table = std::string(kVersion) + "/park/Table/";
  std::map<std::string, std::string> files;
  const auto park = ServerPath("park");
  files[table + "enUS.json"] = tree.at(park + "/locale/enUS.json");
  for (const std::string name : {"app_general.json", "lens.json"}) {
    files[table + name] = tree.at(park + "/config/" + name);
  }
  const std::string platform = PlatformRuntime::PlatformName();
  for (const auto& [storybook, names] :
       std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>{
           {"lake", {{"assetbundleconfig", "assetbundleconfig"}, {"water.bundle", "water.bundle"}}},
           {"park",
            {{"assetbundleconfig", "assetbundleconfig"},
             {"intro.bundle", "intro.bundle"},
             {"scene.bundle", "scene_" + std::to_string(edition) + ".bundle"}}}}) {
    for (const auto& [name, file] : names) {
      // For edition 2, Download/park/Asset/scene.bundle takes the bytes of scene_2.bundle.
      files["Download/" + storybook + "/Asset/" + name] =
          tree.at(ServerPath(storybook) + "/bundles/" + platform + "/" + file);
    }
  }
  return files;
}

void UpdateTest::Install(int edition) const {
  // Also clears what an earlier round left, such as obstacles or partial downloads.
  std::filesystem::remove_all(Persistent());
  for (const auto& [path, bytes] : ExpectedFiles(edition)) {
    std::filesystem::create_directories((Persistent() / path).parent_path());
    WriteFileAtomically(Persistent() / path, bytes);
  }
}

std::vector<std::string> UpdateTest::TakeRequests() {
  const std::scoped_lock lock(_mutex);
  // Empties the log while reading it, so a call gives the requests since the last one.
  return std::exchange(_requests, {});
}

}  // namespace miravo
