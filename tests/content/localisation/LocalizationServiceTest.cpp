/*
 * Checks the text and URL tables of LocalizationService and the component that opens a video by
 * its key. Initialize() fills the tables from the built-in file, and LoadModel() later replaces
 * them with the downloaded file from storage. A key that a table lacks comes back as itself. Load
 * failures go to the error log and not to the caller, so the tests collect them with TakeErrors().
 */
#include "content/localisation/LocalizationService.h"
#include "content/localisation/LocalizedVideo.h"
#include "platform/device/Phone.h"
#include "platform/inject/Container.h"
#include "platform/io/files/KeyPath.h"
#include "platform/media/video/VideoPlayer.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

// TITLE is only a text and INTRO only a resource path, so looking each up in the other table shows
// that the two are separate.
constexpr std::string_view kFallback = R"({
  "textlocalization": [{"Key": "TITLE", "Value": "Built-in title"}, {"Key": "OLD", "Value": "Old"}],
  "LocalisedResourcesPath": [{"Key": "INTRO", "Value": "Videos/intro_ko.mp4"}]
})";

// Holds the awkward entries on purpose: a repeated key, an entry without a key, and a null value.
constexpr std::string_view kDownloaded = R"({
  "TextLocalization": [
    {"Key": "TITLE", "Value": "First"}, {"Key": "TITLE", "Value": "Harbour"},
    {"Value": "Without a key"}, {"Key": "BLANK", "Value": null}],
  "Unknown": true
})";

class LocalizationServiceTest : public AppTest {
 protected:
  LocalizationServiceTest() {
    AppWide<Phone>().persistentDataPath = Folder() / "files";
    _storage = Make<PersistentDataPathDataStorage>();
  }

  Ref<LocalizationService> MakeService(std::string world) {
    auto config = Make<StoryBookConfig>(FromJson<StoryBookConfig>(
        Format(R"({{"ArWorldName": "{0}", "ResourcesDbModel": {{"LocalizationPath": "Texts/"}}}})",
               world)));
    return Make<LocalizationService>(Language::ko, _storage, Make<AppVersionModel>("8.17.0"),
                                     config);
  }

  Ref<IStorage> _storage;
};

TEST_F(LocalizationServiceTest, ReadsKeysUntilLoadedThenTheBuiltInFileThenTheDownloadedOne) {
  const auto service = MakeService("Harbour");
  EXPECT_EQ(service->GetText("TITLE"), "TITLE");

  WriteFile("Texts/ko.json", kFallback);
  service->Initialize();
  EXPECT_EQ(service->GetText("TITLE"), "Built-in title");
  EXPECT_EQ(service->GetUrl("INTRO"), "Videos/intro_ko.mp4");
  EXPECT_EQ(service->GetUrl("TITLE"), "TITLE");
  EXPECT_EQ(service->GetText("INTRO"), "INTRO");

  EXPECT_EQ(service->StoragePathPrefix(), "8.17.0/Harbour/Table/");
  Await(_storage->SaveString("8.17.0/Harbour/Table/ko.json", std::string(kDownloaded)));
  service->LoadModel();
  // TITLE occurs twice in the file, and the later value, "Harbour", overrides "First".
  EXPECT_EQ(service->GetText("TITLE"), "Harbour");
  // An entry without a key is kept under the empty key.
  EXPECT_EQ(service->GetText(""), "Without a key");
  // The null value is read as empty text. The key exists, so it isn't returned in place of its
  // text.
  EXPECT_EQ(service->GetText("BLANK"), "");
  // The tables are replaced whole.
  EXPECT_EQ(service->GetText("OLD"), "OLD");
  EXPECT_EQ(service->GetUrl("INTRO"), "INTRO");
}

TEST_F(LocalizationServiceTest, AMissingFileEmptiesTheTablesAndOneThatDoesNotParseKeepsThem) {
  const auto service = MakeService("Harbour");
  service->Initialize();
  // No built-in file was written, so Initialize() logs this. Taking the error here keeps it out of
  // the next check, which expects exactly one.
  EXPECT_THAT(TakeErrors(), ElementsAre("cannot find localization file: Texts/ko"));

  Await(_storage->SaveString("8.17.0/Harbour/Table/ko.json", std::string(kDownloaded)));
  service->LoadModel();
  Await(_storage->SaveString("8.17.0/Harbour/Table/ko.json", "{\"TextLocalization\": ["));
  service->LoadModel();
  // The cut-off JSON fails before the tables are touched, so the text of the previous load is
  // still served.
  EXPECT_EQ(service->GetText("TITLE"), "Harbour");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ko.json")));

  Await(_storage->Delete("8.17.0/Harbour/Table/ko.json"));
  service->LoadModel();
  EXPECT_EQ(service->GetText("TITLE"), "TITLE");
  EXPECT_THAT(TakeErrors(),
              ElementsAre("Localization file not found: 8.17.0/Harbour/Table/ko.json"));
}

TEST_F(LocalizationServiceTest, AWorldNameThatIsNotOneFolderIsRefused) {
  for (const std::string world : {"../x", "a/b", "..", ""}) {
    const auto service = MakeService(world);
    // The world name becomes one folder of the storage key, so separators, ".." and an empty name
    // are all refused.
    EXPECT_THAT([&] { service->StoragePathPrefix(); },
                ThrowsMessage<KeyOutsideRootError>(HasSubstr("world name '" + world + "'")));
    // LoadModel() needs the same prefix, but it logs the error where StoragePathPrefix() throws
    // it.
    service->LoadModel();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is not the name of one file or folder")));
  }
}

TEST_F(LocalizationServiceTest, ALocalizedVideoOpensThePathOfItsKeyOnlyWhenThereIsOne) {
  WriteFile("Texts/ko.json", kFallback);
  const auto service = MakeService("Harbour");
  service->Initialize();
  const auto container = Make<Container>();
  container->BindInstance(service).As<ILocalizationService>();

  const auto show = [&](std::string key) {
    const auto object = SceneObject::Create("Video");
    // The object stays inactive until the key is set, so whatever LocalizedVideo does on
    // activation already sees it. With autoOpen off, the player doesn't open anything by itself.
    object->SetActive(false);
    object->AddComponent<VideoPlayer>()->autoOpen = false;
    container->AddComponent<LocalizedVideo>(*object)->key = key;
    object->SetActive(true);
    return object->GetComponent<VideoPlayer>()->IsMediaOpen();
  };
  EXPECT_TRUE(show("INTRO"));
  // GetUrl returns "TITLE" itself for this key, and the component must not open that as a path.
  EXPECT_FALSE(show("TITLE"));
}

}  // namespace
}  // namespace miravo
