/*
 * Checks the way of a bundle from download to loaded asset: digests, the order of storybook
 * folders, the index that maps asset paths to bundles, the caches above it and the downloader.
 * Most tests publish small storybooks into a temporary data folder, have the manager read their
 * indexes and then load through the manager or the asset loader. The indexes must be read before
 * an asset path can be resolved. The downloader tests add a local server and need real time,
 * because its answers do not follow the app's frames.
 */
#include "content/bundles/AssetBundleAssetLoader.h"
#include "content/bundles/AssetBundleDownloader.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/bundles/DependentStorybooksProvider.h"
#include "content/bundles/MD5Calculator.h"
#include "content/bundles/SerializedDictionary.h"
#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/KeyPath.h"
#include "platform/io/nrbf/Nrbf.h"
#include "platform/io/server/LoopbackServer.h"
#include "platform/render/pictures/Sprite.h"
#include "support/AppTest.h"
#include "support/DiskFull.h"

namespace miravo {
namespace {

using testing::AllOf;
using testing::StartsWith;

// Gives a fixed list of names; their order is the order in which the manager searches the folders.
class Storybooks : public Object, public IDependentStorybooksProvider {
 public:
  explicit Storybooks(std::vector<std::string> names) : names(std::move(names)) {}
  std::vector<std::string> GetDependentStorybooks() const override { return names; }
  std::vector<std::string> names;
};

class BundlesTest : public AppTest {
 protected:
  // Set before a test publishes anything, so that the load paths lie inside the test's own folder.
  BundlesTest() { AppWide<Phone>().persistentDataPath = Folder() / "data"; }

  /// Writes a storybook's index and bundles into its download folder.
  static void Publish(const std::string& storybook, const std::vector<ABBase>& entries,
                      const std::map<std::string, std::map<std::string, std::string>>& bundles) {
    const std::filesystem::path folder = AssetBundleManager::GetAssetBundleLoadPath(storybook);
    std::filesystem::create_directories(folder);
    // The index is itself a bundle, holding one asset of the same name. Tests that break the index
    // replace this file.
    WriteBundle(folder / "assetbundleconfig",
                {{"assetbundleconfig", AssetBundleConfig{entries}.Write()}});
    for (const auto& [name, files] : bundles) WriteBundle(folder / name, files);
  }

  static ABBase Entry(std::string path, std::string bundle, std::string asset,
                      std::optional<std::vector<std::string>> dependencies = std::nullopt) {
    // Taken before the path is moved into the entry. The braces are evaluated from left to right,
    // so computing it there would read a string that has already been moved from.
    const uint32_t crc = CRC32::CRC32::GetCrc32(path);
    return {std::move(path), crc, std::move(bundle), std::move(asset), std::move(dependencies)};
  }
};

TEST_F(BundlesTest, DigestsAreThoseOfTheBytes) {
  EXPECT_EQ(CRC32::CRC32::GetCrc32(""), 0U);
  // The standard check value of CRC-32 for these nine digits.
  EXPECT_EQ(CRC32::CRC32::GetCrc32("123456789"), 0xCBF43926U);
  EXPECT_EQ(CRC32::CRC32::GetCrc32("é"), 0xE048D3EU);  // over its two UTF-8 bytes

  const auto file = WriteFile("text.txt", "The quick brown fox");
  // The digest of a file is in lower case and that of a string in upper case, so the two cannot be
  // compared as plain text even for equal content.
  EXPECT_EQ(MD5Calculator::CalculateMd5ForFile(file.string()), "a2004f37730b9445670a738fa0fc9ee5");
  EXPECT_EQ(MD5Calculator::CalculateMd5ForString("The quick brown fox"),
            "A2004F37730B9445670A738FA0FC9EE5");
  // Strings are digested as ASCII, where a character beyond it counts as "?". The wheel takes two
  // UTF-16 units and becomes two marks, the lantern takes one, and a byte that is not valid UTF-8
  // also becomes one.
  const std::pair<std::string_view, std::string_view> beyondAscii[] = {
      {"灯", "?"}, {"é!", "?!"}, {"🎡", "??"}, {"\xFF", "?"}};
  for (const auto& [text, ascii] : beyondAscii) {
    EXPECT_EQ(MD5Calculator::CalculateMd5ForString(text),
              MD5Calculator::CalculateMd5ForString(ascii))
        << text;
  }
  EXPECT_EQ(Await(MD5Calculator::CalculateMd5ForFileOnWorker(file.string())),
            "a2004f37730b9445670a738fa0fc9ee5");
  EXPECT_THAT([&] { MD5Calculator::CalculateMd5ForFile((Folder() / "none").string()); },
              ThrowsMessage<IoError>(StartsWith("md5file() fail, error:")));
}

TEST_F(BundlesTest, ARestoredDictionaryTakesThePairsOfTheShorterList) {
  StringStringDictionary dictionary;
  // The pairs are a=1 and b=2. The third key has no value and is dropped, so the repeated "a" does
  // not overwrite the first.
  dictionary.keyData = {"a", "b", "a"};
  dictionary.valueData = {"1", "2"};
  dictionary.OnAfterDeserialize();
  EXPECT_EQ(dictionary.size(), 2);
  EXPECT_EQ(dictionary.Clone()["b"], "2");
}

TEST_F(BundlesTest, TheProviderNamesTheDependenciesOnceAndTheStorybookLast) {
  // Repeated dependencies are dropped and the first of each keeps its place. The storybook's own
  // name is added at the end without that check, so one that depends on itself is named twice.
  const struct {
    std::optional<std::vector<std::string>> dependencies;
    std::vector<std::string> expected;
  } cases[] = {{std::nullopt, {"C"}},
               {std::vector<std::string>{}, {"C"}},
               {std::vector<std::string>{"A", "A", "B"}, {"A", "B", "C"}},
               {std::vector<std::string>{"C"}, {"C", "C"}}};
  for (const auto& [dependencies, expected] : cases) {
    const auto config = Make<StoryBookConfig>(FromJson<StoryBookConfig>(
        R"({"ArWorldName": "C", "Dependencies": {"AssetBundles": )" +
        (dependencies ? ToJson(*dependencies) : std::string("null")) + "}}"));
    EXPECT_EQ(DependentStorybooksProvider(config).GetDependentStorybooks(), expected);
  }
}

TEST_F(BundlesTest, AssetsLoadFromTheFirstFolderThatHoldsTheirBundle) {
  // A holds a bundle "both" that its index does not mention. The entry comes from B's index, but
  // A's folder is searched first, so the text is "from A".
  Publish("A", {Entry("Assets/shared.txt", "shared", "shared")},
          {{"shared", {{"shared", "from A"}}}, {"both", {{"both", "from A"}}}});
  Publish("B",
          {Entry("Assets/own.txt", "own", "own", std::vector<std::string>{"shared"}),
           Entry("Assets/both.txt", "both", "both"), Entry("Assets/Kite.prefab", "own", "Kite")},
          {{"own", {{"own", "from B"}, {"Kite", R"({"name": "Kite"})"}}},
           {"both", {{"both", "from B"}}}});
  const auto manager =
      Make<AssetBundleManager>(Make<Storybooks>(std::vector<std::string>{"A", "B"}));
  const auto loader = Make<AssetBundleAssetLoader>(manager);
  manager->LoadAssetBundleInfos();

  EXPECT_EQ(manager->GetAssetName("Assets/own.txt"), "own");
  EXPECT_EQ(Await(loader->LoadAsset<TextAsset>("Assets/own.txt"))->Text(), "from B");
  EXPECT_EQ(Await(loader->LoadAsset<TextAsset>("Assets/both.txt"))->Text(), "from A");
  // These four lookups find nothing and give null. Only two errors are logged for them: one for
  // the two empty paths and one for the two uses of "Assets/none.txt".
  EXPECT_EQ(Await(loader->LoadAsset<TextAsset>("")), nullptr);
  EXPECT_EQ(Await(loader->LoadGameObject("")), nullptr);
  EXPECT_EQ(Await(manager->LoadAssetBundleCache("Assets/none.txt")), nullptr);
  EXPECT_EQ(Await(loader->LoadAsset<TextAsset>("Assets/none.txt")), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre("Asset name is null or empty for path: ",
                                        "Asset name is null or empty for path: Assets/none.txt"));

  // Overlapping loads of one bundle open it once; unloading lets it open afresh.
  const auto first = manager->LoadAssetBundleCache("Assets/own.txt");
  const auto second = manager->LoadAssetBundleCache("Assets/Kite.prefab");
  // Unloads while the first two loads have not been awaited. The two loads after it must still
  // share one bundle between them.
  manager->UnloadAllLoadedAssetBundle();
  const auto third = manager->LoadAssetBundleCache("Assets/own.txt");
  const auto fourth = manager->LoadAssetBundleCache("Assets/Kite.prefab");
  EXPECT_EQ(Await(third), Await(fourth));
  // Unloading drops the opened bundles but keeps the index, so names resolve without reading it
  // again.
  EXPECT_EQ(manager->GetAssetName("Assets/Kite.prefab"), "Kite");
  (void)Await(first);
  (void)Await(second);
}

TEST_F(BundlesTest, OverlappingLoadsOfOneAssetBothSucceedAndAFailedLoadIsTriedAgain) {
  Publish("S",
          {Entry("Assets/a.txt", "texts", "note"), Entry("Assets/b.txt", "texts", "note"),
           Entry("Assets/gone.txt", "gone", "gone")},
          {{"texts", {{"note", "a note"}}}});
  const auto manager = Make<AssetBundleManager>(Make<Storybooks>(std::vector<std::string>{"S"}));
  const auto loader = Make<AssetBundleAssetLoader>(manager);
  manager->LoadAssetBundleInfos();

  const auto a = loader->LoadAsset<TextAsset>("Assets/a.txt");
  const auto b = loader->LoadAsset<TextAsset>("Assets/b.txt");
  EXPECT_EQ(Await(a)->Text(), "a note");
  EXPECT_EQ(Await(b)->Text(), "a note");
  // With both the loader's assets and the manager's bundles dropped, the next load has to go back
  // to the file.
  loader->CleanAssetCache();
  manager->UnloadAllLoadedAssetBundle();
  EXPECT_EQ(Await(loader->LoadAsset<TextAsset>("Assets/a.txt"))->Text(), "a note");

  const auto missing = loader->LoadAsset<TextAsset>("Assets/gone.txt");
  EXPECT_THROW((void)Await(missing), FileNotFoundError);
  // The index already names this bundle and only its file was missing. Writing it is enough for
  // the same path to load, so the failure was not kept as the result.
  WriteBundle(std::filesystem::path(AssetBundleManager::GetAssetBundleLoadPath("S")) / "gone",
              {{"gone", "here now"}});
  EXPECT_EQ(Await(loader->LoadAsset<TextAsset>("Assets/gone.txt"))->Text(), "here now");
}

/// Counts the bundle loads that reach the manager.
struct CountingBundles : Object, IAssetBundleManager {
  explicit CountingBundles(Ref<IAssetBundleManager> manager) : manager(std::move(manager)) {}
  void LoadAssetBundleInfos() override { manager->LoadAssetBundleInfos(); }
  Task<Ref<BundleAssets>> LoadAssetBundleCache(std::string path) override {
    // Counted before passing on, so a load that fails or finds nothing counts as well.
    ++loads;
    return manager->LoadAssetBundleCache(std::move(path));
  }
  std::optional<std::string> GetAssetName(const std::string& path) const override {
    return manager->GetAssetName(path);
  }
  void UnloadAllLoadedAssetBundle() override { manager->UnloadAllLoadedAssetBundle(); }

  Ref<IAssetBundleManager> manager;
  int loads = 0;
};

TEST_F(BundlesTest, OverlappingLoadsOfOnePathShareOneLoadAndAnotherTypeThereIsNone) {
  Publish("S", {Entry("Assets/a.txt", "texts", "note")}, {{"texts", {{"note", "a note"}}}});
  const auto manager = Make<AssetBundleManager>(Make<Storybooks>(std::vector<std::string>{"S"}));
  const auto bundles = Make<CountingBundles>(manager);
  const auto loader = Make<AssetBundleAssetLoader>(bundles);
  manager->LoadAssetBundleInfos();

  // Both loads start before either is awaited; the second has to join the first instead of asking
  // the manager again.
  const auto first = loader->LoadAsset<TextAsset>("Assets/a.txt");
  const auto second = loader->LoadAsset<TextAsset>("Assets/a.txt");
  const Ref<TextAsset> note = Await(first);
  ASSERT_TRUE(note);
  EXPECT_EQ(Await(second), note);
  EXPECT_EQ(bundles->loads, 1);

  // The path is held as a text, so asking for a sprite gives null without another bundle load, and
  // the text stays available afterwards.
  EXPECT_EQ(Await(loader->LoadAsset<Sprite>("Assets/a.txt")), nullptr);
  EXPECT_EQ(Await(loader->LoadAsset<TextAsset>("Assets/a.txt")), note);
  EXPECT_EQ(bundles->loads, 1);
}

TEST_F(BundlesTest, HostileOrBrokenIndexesFailTheLoadWithAClearError) {
  // One manager goes through the failures below in turn, from no index at all to an index whose
  // content cannot be read.
  const auto manager = Make<AssetBundleManager>(Make<Storybooks>(std::vector<std::string>{"S"}));
  EXPECT_THAT([&] { manager->LoadAssetBundleInfos(); },
              ThrowsMessage<FileNotFoundError>(StartsWith("AssetBundleConfig Not Found at ")));

  const std::filesystem::path folder = AssetBundleManager::GetAssetBundleLoadPath("S");
  std::filesystem::create_directories(folder);
  WriteFileAtomically(folder / "assetbundleconfig", "not a bundle");
  EXPECT_THAT([&] { manager->LoadAssetBundleInfos(); },
              ThrowsMessage<FileNotFoundError>(StartsWith("Failed to load AssetBundle from: ")));
  WriteBundle(folder / "assetbundleconfig", {{"other", "x"}});
  EXPECT_THAT([&] { manager->LoadAssetBundleInfos(); },
              ThrowsMessage<FileNotFoundError>(testing::Eq("AssetBundleConfig Not Found")));
  WriteBundle(folder / "assetbundleconfig", {{"assetbundleconfig", "garbage"}});
  EXPECT_THROW(manager->LoadAssetBundleInfos(), NrbfError);

  // Entries are keyed by the checksum of their path, so the same path twice is a clash. The error
  // names the second entry, the one that could not be added.
  Publish("S", {Entry("Assets/a.txt", "a", "a"), Entry("Assets/a.txt", "b", "b")}, {});
  EXPECT_THAT([&] { manager->LoadAssetBundleInfos(); },
              ThrowsMessage<InvalidDataError>("Crc is existed assetName: b AssetBundle Name: b"));

  Publish("S", {Entry("Assets/a.txt", "../../S2/Asset/x", "x")}, {});
  // The index loads although its bundle name climbs out of the folder; the name is refused when
  // the bundle is asked for. This also shows that the failed loads before it do not hinder a later
  // one.
  manager->LoadAssetBundleInfos();
  EXPECT_THROW((void)Await(manager->LoadAssetBundleCache("Assets/a.txt")), KeyOutsideRootError);
  EXPECT_THROW(AssetBundleManager::GetAssetBundleLoadPath(".."), KeyOutsideRootError);

  // A storybook that depends on itself has one folder and one index.
  Publish("S", {Entry("Assets/a.txt", "a", "a")}, {{"a", {{"a", "text"}}}});
  // Such a list is what the provider gives for a storybook that depends on itself. Reading the
  // index twice would raise the clash of checksums shown above, so a repeated name must be read
  // once.
  const auto itself =
      Make<AssetBundleManager>(Make<Storybooks>(std::vector<std::string>{"S", "S"}));
  itself->LoadAssetBundleInfos();
  EXPECT_EQ(itself->GetAssetName("Assets/a.txt"), "a");
}

class DownloaderTest : public BundlesTest {
 protected:
  DownloaderTest() {
    _server.Route("GET", "/ok/lantern.bundle", [](const ServedRequest&) {
      return ServedResponse{200, "application/octet-stream", {}, std::string(100000, 'b')};
    });
    // Holds its answer back until the flag is set, so a download from here is certainly unfinished
    // when a test aborts it.
    _server.Route("GET", "/slow/lantern.bundle", [this](const ServedRequest&) {
      while (!_isReleased) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return ServedResponse{200, "application/octet-stream", {}, "late"};
    });
    _server.Start();
    std::filesystem::create_directories(_folder);
  }
  ~DownloaderTest() override {
    // Set first, because the slow route loops until it sees the flag. Only then are the app and
    // the server stopped.
    _isReleased = true;
    Quit();
    _server.Stop();
  }

  bool Download(const Ref<AssetBundleDownloader>& downloader) {
    const Task<bool> task = downloader->AsyncDownload();
    // The answer comes from a server running beside the app, so the wait is in real time rather
    // than in simulated frames.
    RunInRealTimeUntil([&] { return task.IsDone(); });
    return task.Get();
  }

  LoopbackServer _server;
  // Atomic, because the route polls it while the test sets it.
  std::atomic<bool> _isReleased = false;
  std::filesystem::path _folder = Folder() / "Asset";
  // Built from the folder above, so it has to be declared after it.
  std::string _file = (_folder / "lantern.bundle").string();
};

TEST_F(DownloaderTest, ADownloadLandsWholeUnderTheUrlsFileName) {
  std::vector<float> progress;
  // Needed only as the owner of the progress callback.
  const auto owner = Make<Storybooks>(std::vector<std::string>{});
  const auto downloader = Make<AssetBundleDownloader>(
      _server.Url("/ok/lantern.bundle?v=2"), _folder.string() + "/", 100000.0F,
      AssetBundleDownloader::ProgressCallback(
          owner.Get(),
          [&](AssetBundleDownloader&, float fraction) { progress.push_back(fraction); }));
  EXPECT_EQ(downloader->FileName, "lantern.bundle");
  EXPECT_EQ(downloader->SaveFilePath, _file);
  EXPECT_TRUE(Download(downloader));
  EXPECT_EQ(ReadWholeFile(_file), std::string(100000, 'b'));
  ASSERT_FALSE(progress.empty());
  // However the steps in between fall, the last one reported has to be exactly 1.
  EXPECT_EQ(progress.back(), 1.0F);
}

TEST_F(DownloaderTest, FailuresGiveFalseAndLeaveWhatWasThere) {
  // A file from an earlier download under the same name, which a failure must not replace or cut
  // short.
  WriteFileAtomically(_file, "the old bundle");
  for (const std::string path : {"/missing/lantern.bundle"}) {
    const std::string url = _server.Url(path);
    EXPECT_FALSE(Download(Make<AssetBundleDownloader>(url, _folder.string(), 1.0F))) << path;
    EXPECT_THAT(TakeErrors(),
                ElementsAre(StartsWith("Download Error: "), "Error Download Url: " + url))
        << path;
    EXPECT_EQ(ReadWholeFile(_file), "the old bundle");
  }
  // The server would answer here, but the folder to save into does not exist. This too gives false
  // and two errors rather than an exception.
  EXPECT_FALSE(Download(Make<AssetBundleDownloader>(_server.Url("/ok/lantern.bundle"),
                                                    (Folder() / "no-folder").string(), 1.0F)));
  EXPECT_EQ(TakeErrors().size(), 2);
  // A URL whose last part is ".." is refused on construction, before anything is downloaded.
  EXPECT_THROW(AssetBundleDownloader(_server.Url("/ok/.."), _folder.string(), 1.0F),
               KeyOutsideRootError);
}

TEST_F(DownloaderTest, ADownloadOntoAFullDiskGivesFalseAndLeavesNoFile) {
  {
    // Room for 4096 of the 100000 bytes, so writing fails partway. The object lives only for this
    // block, around the download.
    const DiskFullAfter full(4096);
    EXPECT_FALSE(Download(
        Make<AssetBundleDownloader>(_server.Url("/ok/lantern.bundle"), _folder.string(), 1.0F)));
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Download Error: Cannot write"),
                                        StartsWith("Error Download Url: ")));
  // The whole folder is checked and not just the final name, so a partly written file under
  // another name would fail this too.
  EXPECT_TRUE(std::filesystem::is_empty(_folder));
}

TEST_F(DownloaderTest, AnAbortedDownloadGivesFalseAndLogsNothing) {
  const auto downloader =
      Make<AssetBundleDownloader>(_server.Url("/slow/lantern.bundle"), _folder.string(), 1.0F);
  const Task<bool> task = downloader->AsyncDownload();
  // Lets the download get under way; the route is still holding its answer when the abort comes.
  RunFrames(3);
  downloader->AbortDownloadProgress();
  RunInRealTimeUntil([&] { return task.IsDone(); });
  EXPECT_FALSE(task.Get());
  EXPECT_FALSE(std::filesystem::exists(_file));
  // Aborting gives false like a failure does, but it was asked for and so is not logged as an
  // error.
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace miravo
