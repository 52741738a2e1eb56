/*
 * Runs the patch update against a loopback server and compares the signals heard, the requests
 * made and the files on the device with what a published content version calls for. A test
 * publishes that version, may install one on the device or spoil a file on the server, and then
 * runs the update. Tests of interruption start the update through the manager and keep its task,
 * so that they can act while it runs. The tests before the fixture cover the helpers it rests on:
 * language flags, server addresses and the checks of file names.
 */
#include "UpdateTest.h"
#include "content/bundles/NetworkTools.h"
#include "content/update/ContentFiles.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {
namespace {

// A flag is a sum of bits: 34 is 32 + 2. zhHK is in 34 but not in 2, so its bit is 32; NONE is in
// 2 but not in 4. A flag of 0 holds no language.
TEST(LocalisationFlagTest, ALanguageIsInAFlagWhenItsBitIsSet) {
  const struct {
    int32_t flag;
    Language language;
    bool isIn;
  } cases[] = {
      {62, Language::zhHK, true}, {62, Language::ko, true},   {2, Language::zhHK, false},
      {34, Language::zhHK, true}, {34, Language::enUS, true}, {34, Language::ja, false},
      {2, Language::NONE, true},  {4, Language::NONE, false}, {0, Language::enUS, false},
  };
  for (const auto& [flag, language, isIn] : cases) {
    EXPECT_EQ(BitwiseLocalisationHelper::IsLanguageInLocalisationFlag(flag, language), isIn)
        << flag << " " << EnumName(language);
  }
}

TEST(InitResponseTest, JoinsItsPathsToTheServerWithoutASeparatorOfItsOwn) {
  const auto response = ParseInitResponse(
      R"({"asset_bundle_url": "/ab", "config_url": "cfg", "localization_url": "/loc"})",
      "https://cdn", "8.17.0", "park");
  ASSERT_TRUE(response);
  // Nothing is put between the folder and the path from the server, so "cfg" runs into "park" as
  // "parkcfg"; the leading slash has to come from the server's own text.
  EXPECT_EQ(response->ConfigUrl(), "https://cdn/8.17.0/parkcfg");
  EXPECT_EQ(response->LocalizationUrl(), "https://cdn/8.17.0/park/loc");
  // The storybook passed here replaces the one given to ParseInitResponse, so one response serves
  // the bundles of several storybooks.
  EXPECT_EQ(response->GetBundleUrl("lake"), "https://cdn/8.17.0/lake/ab");
  // An empty or absent text gives no response, while a text that is not JSON throws.
  EXPECT_FALSE(ParseInitResponse("", "https://cdn", "8.17.0", "park"));
  EXPECT_FALSE(ParseInitResponse(std::nullopt, "https://cdn", "8.17.0", "park"));
  EXPECT_THROW(ParseInitResponse("<html>", "https://cdn", "8.17.0", "park"), JsonError);
}

TEST(ContentFilesTest, NamesFromTheServerStayInTheirFolder) {
  // What counts is the depth along the way: "/a/../../x" goes down one and up two and is refused,
  // whereas "a/../b" below never climbs above its start. The path with backslashes is refused
  // although it would end inside the folder.
  for (const std::string path : {"../x", "/a/../../x", "a\\..\\x", "..", "a/../.."}) {
    EXPECT_THROW(CheckContentPath(path, "the file"), UnsafeContentNameError) << path;
  }
  for (const std::string path : {"/a/b.json", "a/../b", "./a", "//a"}) {
    EXPECT_NO_THROW(CheckContentPath(path, "the file")) << path;
  }
  // The explicit length 3 keeps the null character in the last name; without it the string would
  // end there and be the plain name "a".
  for (const std::string& name : {std::string(), std::string("."), std::string(".."),
                                  std::string("a/"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(IsPlainFileName(name)) << name;
  }
  EXPECT_EQ(ContentFileName("/bundles/Android/scene.bundle", "the bundle"), "scene.bundle");
}

class PatchUpdateTest : public UpdateTest {
 protected:
  /// Replaces one file on the server.
  void Serve(const std::string& path, const std::string& bytes) {
    // The server reads the tree while it answers requests, so the change is made under the lock.
    const std::scoped_lock lock(_mutex);
    _tree[path] = bytes;
  }
  std::string BundleCatalogue(const std::string& storybook) const {
    return ServerPath(storybook) + "/bundles/" + PlatformRuntime::PlatformName() +
           "/_assethash.json";
  }
};

TEST_F(PatchUpdateTest, WithoutNetworkNothingIsAskedAndOnlyThatIsSignalled) {
  _phoneSystem->isOnline = false;
  Publish(2);
  EXPECT_FALSE(Update());
  EXPECT_THAT(_signals->heard, ElementsAre("NoNetwork"));
  EXPECT_THAT(TakeRequests(), IsEmpty());
  EXPECT_EQ(_systemState->CurrentState(), SystemState::Init);
}

TEST_F(PatchUpdateTest, WhenAllIsCurrentEveryCommandStillRunsInItsPlace) {
  // Server and device hold the same version, so no file needs downloading and only the commands
  // themselves are seen.
  Publish(2);
  Install(2);
  // The localization and the bundle manager write into the same list as the signals, so their
  // calls can be checked for their place between them.
  _localization->heard = &_signals->heard;
  _bundleManager->heard = &_signals->heard;
  EXPECT_TRUE(Update());
  // The workload is one for each command with no files: the download folder's, one validation
  // per storybook in each bundle step, and the end of the pre-download step.
  EXPECT_THAT(_signals->heard,
              ElementsAre("Start", "FetchInit", "Total 6", "LoadModel", "ConfigReady",
                          "LoadAssetBundleInfos", "EndPreDownload", "Finish"));
  // Only catalogues and other JSON files are asked for, never a bundle.
  EXPECT_THAT(TakeRequests(), testing::Each(testing::EndsWith(".json")));
  EXPECT_EQ(DeviceFiles(), ExpectedFiles(2));
}

TEST_F(PatchUpdateTest, ANetworkLostBeforeABatchIsSignalledAndTheBatchStillDownloads) {
  Publish(2);
  // Online when the update starts, offline from then on.
  const auto asked = std::make_shared<int>(0);
  // Only the first question is answered with yes: the counter is 0 then and higher afterwards. It
  // is shared because the function may outlive this test's stack frame.
  NetworkTools::IsNetworkReachableFunc() = [asked] { return (*asked)++ == 0; };
  EXPECT_TRUE(Update());
  EXPECT_GT(*asked, 1);
  // The search begins at the workload signal, so a NoNetwork found there comes from a batch and
  // not from the check at the start. Without a workload signal the range is empty and the
  // expectation fails.
  const auto total = std::ranges::find_if(
      _signals->heard, [](const std::string& signal) { return signal.starts_with("Total "); });
  EXPECT_THAT(std::vector(total, _signals->heard.end()), Contains("NoNetwork"));
  EXPECT_EQ(_signals->heard.back(), "Finish");
  EXPECT_EQ(DeviceFiles(), ExpectedFiles(2));
}

// Nothing has been published, so the server has no init file to give. The state stays at Init, as
// no command has begun.
TEST_F(PatchUpdateTest, AMissingInitFileFailsBeforeAnyCommandRuns) {
  EXPECT_FALSE(Update());
  EXPECT_THAT(_signals->heard, ElementsAre("Start", "FetchInit", "ShowError"));
  EXPECT_EQ(_systemState->CurrentState(), SystemState::Init);
  TakeErrors();
}

TEST_F(PatchUpdateTest, InterruptEndsTheWaitAndNoLaterCommandRuns) {
  // An interrupt with no update running must do no harm to the one started next.
  _manager->Interrupt();
  Publish(2);
  const Task<bool> update = _manager->TryStartUpdate();
  // Interrupting only in the Loading state makes sure that the update is past its preparation and
  // busy with commands.
  RunInRealTimeUntil([&] { return _systemState->CurrentState() == SystemState::Loading; });
  _manager->Interrupt();
  RunFrames();
  EXPECT_THROW(update.Get(), CanceledError);
  // Gives a command that wrongly went on the time to raise a signal or write a bundle.
  RunFor(Seconds(0.5));
  EXPECT_THAT(_signals->heard, testing::Not(Contains("Finish")));
  EXPECT_THAT(_signals->heard, testing::Not(Contains("EndPreDownload")));
  EXPECT_FALSE(DeviceFiles().contains("Download/park/Asset/scene.bundle"));
  // An interrupt ends one update only; the manager can run a complete one afterwards.
  EXPECT_TRUE(Update());
}

TEST_F(PatchUpdateTest, TheCommandRunningAtAnInterruptEndsTheUpdateWithoutSignals) {
  Publish(2);
  const Task<bool> update = _manager->TryStartUpdate();
  RunInRealTimeUntil([&] { return _systemState->CurrentState() == SystemState::Loading; });
  _manager->Interrupt();
  // The locale command was running; it ends, and reloads the texts.
  RunInRealTimeUntil([&] { return _localization->loads == 1; });
  RunFrames(2);
  EXPECT_THROW(update.Get(), CanceledError);
  EXPECT_THAT(_signals->heard, ElementsAre("Start", "FetchInit", testing::StartsWith("Total ")));
}

TEST_F(PatchUpdateTest, AnUpdateStartedWhileAnotherRunsIsTheOnlyOneThatGoesOn) {
  Publish(2);
  const Task<bool> first = _manager->TryStartUpdate();
  RunInRealTimeUntil([&] { return _systemState->CurrentState() == SystemState::Loading; });
  // Starting the second update cancels the first, whose task then throws. The counts below show
  // that the first adds no signals of its own after that.
  const Task<bool> second = _manager->TryStartUpdate();
  RunInRealTimeUntil([&] { return second.IsDone(); });
  RunFrames(2);
  EXPECT_THROW(first.Get(), CanceledError);
  EXPECT_TRUE(second.Get());
  EXPECT_EQ(std::ranges::count(_signals->heard, "Finish"), 1);
  EXPECT_EQ(std::ranges::count(_signals->heard, "EndPreDownload"), 1);
  EXPECT_EQ(_signals->heard.back(), "Finish");
  EXPECT_EQ(DeviceFiles(), ExpectedFiles(2));
}

TEST_F(PatchUpdateTest, WhatAKilledUpdateLeftHalfWrittenIsRemoved) {
  Publish(2);
  Install(1);
  // Two kinds of leftover are laid out: a bundle under its full name in the folder for incoming
  // files, and a table beside its target with a suffix on its name. The comparison covers the
  // device's files, so one left behind would show as an extra entry.
  std::filesystem::create_directories(Persistent() / "Download/park/Asset/.incoming");
  WriteFileAtomically(Persistent() / "Download/park/Asset/.incoming/scene_2.bundle", "half");
  WriteFileAtomically(Persistent() / "8.17.0/park/Table/enUS.json.a1B2c3", "half");
  EXPECT_TRUE(Update());
  EXPECT_EQ(DeviceFiles(), ExpectedFiles(2));
}

TEST_F(PatchUpdateTest, EachStorybookIsComparedWithAndDownloadedIntoItsOwnFolder) {
  Publish(2);
  Install(2);
  // park stays complete while lake loses its files. Comparing lake with park's folder would find
  // nothing to download.
  std::filesystem::remove_all(Persistent() / "Download/lake");
  EXPECT_TRUE(Update());
  EXPECT_THAT(TakeRequests(), Contains(HasSubstr("lake/bundles")).Times(3));
  EXPECT_EQ(DeviceFiles(), ExpectedFiles(2));
}

TEST_F(PatchUpdateTest, AHostileCatalogueFailsTheUpdateAndWritesNothingOutside) {
  const std::string park = ServerPath("park");
  const std::string escape =
      R"({"Items": [{"Name": "../../../escaped", "Url": "/x", "Hash": "0"}]})";
  // Each case spoils one field: a bundle's name, a bundle's address, the last part of an address,
  // then the addresses of a configuration and a locale file. The third, "/b/..", climbs no higher
  // than its start, but it ends in "..", which is no plain file name.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {BundleCatalogue("park"), escape},
      {BundleCatalogue("park"),
       R"({"Items": [{"Name": "a", "Url": "/../../../escaped", "Hash": "0"}]})"},
      {BundleCatalogue("park"), R"({"Items": [{"Name": "a", "Url": "/b/..", "Hash": "0"}]})"},
      {park + "/config/_confighash.json",
       R"({"Items": [{"Url": "/../../../../escaped", "Hash": "0", "Class": ""}]})"},
      {park + "/locale/_hash.json", R"({"Items": [{"Url": "/../../enUS.json", "Hash": "0"}]})"},
  };
  for (const auto& [path, catalogue] : cases) {
    SCOPED_TRACE(catalogue);
    // A fresh scene keeps the files and state of one case out of the next. Serve has to follow
    // Publish, whose sound catalogue it replaces.
    NewScene();
    Publish(2);
    Serve(path, catalogue);
    EXPECT_FALSE(Update());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("which leads outside its folder")));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "escaped"));
    EXPECT_FALSE(std::filesystem::exists(Persistent() / "escaped"));
  }

  NewScene();
  Publish(2);
  // Storybook names become folders too, so they are held to the same rule as names from a
  // catalogue.
  _storybooks->storybooks = {"..", "park"};
  EXPECT_FALSE(Update());
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("which leads outside its folder")));
}

TEST_F(PatchUpdateTest, BundlesWhoseAddressesEndAlikeEachArriveUnderTheirOwnName) {
  Publish(2);
  Serve(ServerPath("park") + "/index", "index");
  Serve(ServerPath("park") + "/x/same", "first bundle");
  Serve(ServerPath("park") + "/y/same", "second bundle");
  // Both addresses end in "same", one with a query behind it, so a file name taken from the
  // address would be wrong for both. The digests are those of the bytes served, so the downloads
  // pass validation.
  Serve(BundleCatalogue("park"),
        Format(R"({{"Items": [
                 {{"Name": "assetbundleconfig", "Url": "/index", "Hash": "{0}",
                   "TriggerEvent": "OnPredownload"}},
                 {{"Name": "a", "Url": "/x/same", "Hash": "{1}"}},
                 {{"Name": "b", "Url": "/y/same?v=2", "Hash": "{2}"}}]}})",
               Md5Of("index"), Md5Of("first bundle"), Md5Of("second bundle")));
  _storybooks->storybooks = {"park"};
  _bundleManager->storybooks = {"park"};
  EXPECT_TRUE(Update());
  const auto files = DeviceFiles();
  EXPECT_EQ(files.at("Download/park/Asset/a"), "first bundle");
  EXPECT_EQ(files.at("Download/park/Asset/b"), "second bundle");
}

TEST_F(PatchUpdateTest, BundlesAreChosenByLanguageStepAndNameAndBatchedByTwelve) {
  Publish(2);
  std::string items;
  // The workload goes by the Size in the catalogue and not by the bytes served: 25 bundles of 100
  // make 2500, though the contents are only a few characters long.
  for (int i = 0; i < 25; ++i) {
    const std::string bytes = "bundle " + std::to_string(i);
    Serve(ServerPath("park") + "/b" + std::to_string(i), bytes);
    items += Format(R"({{"Name": "b{0}", "Url": "/b{0}", "Hash": "{1}", "Size": 100}}, )", i,
                    Md5Of(bytes));
  }
  Serve(ServerPath("park") + "/first", "first");
  Serve(ServerPath("park") + "/last", "last");
  // Of the two entries named "assetbundleconfig" the later one wins. "OnPreDownload" differs from
  // "OnPredownload" in one capital, so that entry belongs to neither step. The last two are left
  // out by their language flags.
  Serve(BundleCatalogue("park"),
        R"({"Items": [)" + items +
            Format(R"({{"Name": "assetbundleconfig", "Url": "/first", "Hash": "x",
                         "TriggerEvent": "OnPredownload"}},
                      {{"Name": "assetbundleconfig", "Url": "/last", "Hash": "{0}",
                        "TriggerEvent": "OnPredownload"}},
                      {{"Name": "never", "Url": "/never", "TriggerEvent": "OnPreDownload"}},
                      {{"Name": "japanese", "Url": "/ja", "Localisation": 4}},
                      {{"Name": "none", "Url": "/none", "Localisation": 0}}]}})",
                   Md5Of("last")));
  _storybooks->storybooks = {"park"};
  _bundleManager->storybooks = {"park"};

  EXPECT_TRUE(Update());
  const auto requests = TakeRequests();
  EXPECT_THAT(requests, Contains(testing::MatchesRegex(".*/park/b[0-9]+")).Times(25));
  EXPECT_THAT(requests, Contains(HasSubstr("/last")));
  for (const std::string skipped : {"/first", "/never", "/ja", "/none"}) {
    EXPECT_THAT(requests, testing::Not(Contains(ServerPath("park") + skipped)));
  }
  EXPECT_EQ(DeviceFiles().at("Download/park/Asset/assetbundleconfig"), "last");
  // Three locale and configuration files, three folders, the bundles' bytes, two checks and the
  // end.
  EXPECT_THAT(_signals->heard, Contains("Total " + std::to_string(3 + 3 + 2500 + 2 + 1)));

  // With the folder gone all the bundles are missing again. The generator is then asked directly,
  // since the signals of an update do not show how its downloads are divided.
  std::filesystem::remove_all(Persistent() / "Download");
  const auto generator =
      Make<AssetBundleUpdateCommandGenerator>(Make<WebHttpClient>(), _setting, _bus, _storybooks,
                                              Make<AppVersionModel>(std::string(kVersion)));
  InitResponse init = *ParseInitResponse(R"({"asset_bundle_url": "/bundles"})",
                                         *_setting->ExternalCdnEndPoint, "8.17.0", "park");
  // The task has to be run to its end before its queue is read, as it waits for the catalogue from
  // the server.
  const Task<UpdateCommandQueue> generated =
      generator->GenerateAssetBundleCommand(init, AssetDownloadTriggerEvent::Default);
  RunInRealTimeUntil([&] { return generated.IsDone(); });
  std::vector<std::string> commands;
  for (const auto& command : generated.Get()) {
    const bool isBatch = dynamic_cast<BatchDownloadCommand*>(command.Get()) != nullptr;
    commands.push_back((isBatch ? "batch " : "") + std::to_string(command->Workload()));
  }
  // Twelve bundles of 100 make 1200, twice, and the 25th is left for a batch of its own. The
  // commands around them download no files and count 1 each.
  EXPECT_THAT(commands, ElementsAre("1", "batch 1200", "batch 1200", "batch 100", "1"));
}

}  // namespace
}  // namespace miravo
