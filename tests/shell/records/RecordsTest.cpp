/*
 * Follows the stored user and story records from their defaults, through an update, to a JSON file
 * and back in a new context. A repository asks a context for its record, and the context keeps a
 * list per type that its callers share, so an edit is seen in memory before anything is written.
 * Files appear under the phone's data path, named by a configured prefix and the record's type.
 * Further tests cover damaged files, leftovers of unfinished writes and types that the context
 * does not hold.
 */
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "shell/records/LocalDbContext.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using PermissionStatus = UserInfoModel::PermissionStatus;

/// A record that no context keeps.
struct Stranger {
  int count = 0;
  MIRAVO_FIELDS(count)
};

class RecordsTest : public AppTest {
 protected:
  // Creates the data folder but not "device" inside it, so the first test can show that this
  // folder appears with the first update.
  RecordsTest() {
    AppWide<Phone>().persistentDataPath = Root();
    std::filesystem::create_directories(Root());
  }

  std::filesystem::path Root() const { return Folder() / "files"; }

  /// A new scene's context, as after a restart.
  Ref<LocalDbContext> NewContext(std::string_view config = R"({
    "DeviceSettingPathPrefix": "device/", "StorySettingPathPrefix": "stories/magic_"})") {
    // A new storage and a new context share no record with earlier ones, so what a test reads
    // through them has to come from the files.
    auto context = Make<LocalDbContext>(Make<PersistentDataPathDataStorage>(),
                                        Make<StoryBookConfig>(FromJson<StoryBookConfig>(config)));
    context->Initialize();
    return context;
  }

  template <class T>
  Ref<UpdatableRepository<T>> NewRepository(Ref<ISettingDataLoader> context) {
    return Make<UpdatableRepository<T>>(std::move(context));
  }
};

TEST_F(RecordsTest, AFreshDeviceHasTheDefaultsAndNoFileUntilAnUpdate) {
  const auto users = NewRepository<UserInfoModel>(NewContext());
  const auto user = Await(users->GetAsync());
  EXPECT_TRUE(user->isFlashLightOn && user->isAudioOn && user->isUsingFrontCamera);
  EXPECT_EQ(user->cameraPermissionStatus, PermissionStatus::UNKNOWN);
  // The second read gives the same object, not an equal copy. That is why the change to the flash
  // light below is seen by the next read without an update.
  EXPECT_EQ(Await(users->GetAsync()), user);

  user->isFlashLightOn = false;
  EXPECT_FALSE(Await(users->GetAsync())->isFlashLightOn);
  EXPECT_FALSE(std::filesystem::exists(Root() / "device"));

  user->cameraPermissionStatus = PermissionStatus::NOT_ALLOW_AND_DONT_ASK_AGAIN;
  Await(users->Update(user));
  // The file may not be there yet when the awaited update returns, so the test polls for it.
  RunUntil([&] { return std::filesystem::exists(Root() / "device" / "UserInfoModel.json"); });
  // The name is the prefix "device/" followed by the type's name and ".json". Permissions are
  // stored as numbers: 0 for the untouched location and 3 for the camera, so renumbering the enum
  // would change what stored files mean.
  EXPECT_EQ(ReadWholeFile(Root() / "device" / "UserInfoModel.json"),
            R"({"isFlashLightOn":false,"isAudioOn":true,"isUsingFrontCamera":true,)"
            R"("locationPermissionStatus":0,"cameraPermissionStatus":3})");

  const auto again = Await(NewRepository<UserInfoModel>(NewContext())->GetAsync());
  EXPECT_FALSE(again->isFlashLightOn);
  EXPECT_EQ(again->cameraPermissionStatus, PermissionStatus::NOT_ALLOW_AND_DONT_ASK_AGAIN);
}

TEST_F(RecordsTest, ThePrefixBeginsTheKeyWithoutASeparator) {
  // The prefix is joined to the name as it stands: "books/one/" makes folders because it ends in a
  // slash, while "one_" gives "one_StoryInfoModel.json" in the root. With no prefix the bare name
  // is used.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"StorySettingPathPrefix": "books/one/"})", "books/one/StoryInfoModel.json"},
      {R"({"StorySettingPathPrefix": "one_"})", "one_StoryInfoModel.json"},
      {"{}", "StoryInfoModel.json"},
  };
  for (const auto& [config, file] : cases) {
    SCOPED_TRACE(file);
    const auto stories = NewRepository<StoryInfoModel>(NewContext(config));
    const auto story = Await(stories->GetAsync());
    story->isAcceptedTAndC = true;
    Await(stories->Update(story));
    RunUntil([&] { return std::filesystem::exists(Root() / file); });
    EXPECT_EQ(ReadWholeFile(Root() / file), R"({"isFirstTimePlayer":true,"isAcceptedTAndC":true})");
  }
}

TEST_F(RecordsTest, MissingFieldsKeepTheirDefaultsAndAnUnreadableFileIsReplacedByTheNextUpdate) {
  const auto file = Root() / "device" / "UserInfoModel.json";
  std::filesystem::create_directories(file.parent_path());
  // Field names are matched in any case, so this sets isAudioOn to false. The fields it lacks keep
  // their default of true.
  WriteFileAtomically(file, R"({"ISAUDIOON":false})");
  const auto user = Await(NewRepository<UserInfoModel>(NewContext())->GetAsync());
  EXPECT_FALSE(user->isAudioOn);
  EXPECT_TRUE(user->isUsingFrontCamera);

  // A record cut short, or of the wrong kinds, would otherwise stop every start that reads it.
  for (const std::string_view broken : {R"({"isFlashLightOn":fa)", R"({"isAudioOn":[1]})"}) {
    SCOPED_TRACE(broken);
    WriteFileAtomically(file, broken);
    const auto users = NewRepository<UserInfoModel>(NewContext());
    const auto defaults = Await(users->GetAsync());
    EXPECT_TRUE(defaults->isAudioOn && defaults->isFlashLightOn);
    EXPECT_THAT(TakeLog(LogLevel::Error),
                ElementsAre(HasSubstr("The stored UserInfoModel does not read")));
    // Reading alone leaves the broken file as it was; the update further down replaces it.
    EXPECT_EQ(ReadWholeFile(file), broken);

    defaults->isAudioOn = false;
    Await(users->Update(defaults));
    // The file exists from the start here, so the wait is for its content to change.
    RunUntil([&] { return ReadWholeFile(file) != broken; });
    EXPECT_FALSE(Await(NewRepository<UserInfoModel>(NewContext())->GetAsync())->isAudioOn);
  }
}

TEST_F(RecordsTest, WhatAKilledWriteLeftBesideARecordGoesWhenTheRecordIsRead) {
  const auto file = Root() / "device" / "UserInfoModel.json";
  std::filesystem::create_directories(file.parent_path());
  WriteFileAtomically(file, R"({"isAudioOn":false})");
  // The path starts with "files" because it is relative to the test's folder, and Root() is that
  // subfolder. The name is the record's own plus a suffix, and the text stops halfway.
  const auto leftover = WriteFile("files/device/UserInfoModel.json.kgOqVS", R"({"isAudioOn":)");

  // The value comes from the complete record, and the same read removes the leftover.
  EXPECT_FALSE(Await(NewRepository<UserInfoModel>(NewContext())->GetAsync())->isAudioOn);
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST_F(RecordsTest, AnUpdateWithANewObjectReplacesTheSharedRecord) {
  const auto context = NewContext();
  const auto stories = NewRepository<StoryInfoModel>(context);
  const auto first = Await(stories->GetAsync());
  const auto second = Make<StoryInfoModel>(StoryInfoModel{.isFirstTimePlayer = false});
  Await(stories->Update(second));

  EXPECT_EQ(Await(stories->GetAsync()), second);
  // The context hands out its own list, the same one on each call, so the deletion and the update
  // below show in it without asking again.
  const auto list = Await(context->Get<StoryInfoModel>());
  // The new object takes the place of the first instead of joining it, so the list still holds one
  // record.
  EXPECT_THAT(list->records, ElementsAre(second));
  EXPECT_EQ(Await(context->Get<StoryInfoModel>()), list);

  Await(stories->Delete(second));
  EXPECT_THAT(list->records, IsEmpty());
  // With nothing to replace, an update adds the record.
  Await(stories->Update(first));
  EXPECT_THAT(list->records, ElementsAre(first));
}

TEST_F(RecordsTest, TheContextKeepsOnlyItsOwnTypes) {
  const auto context = NewContext();
  // Nothing has been read through this context yet, so even a type that the other tests use has no
  // entry. The update is then logged as an error and does not throw.
  context->Update(Make<UserInfoModel>());
  EXPECT_THAT(TakeErrors(), ElementsAre("Data model type : UserInfoModel not found in the "
                                        "dictionary, so can't update the model."));
  EXPECT_THROW(Await(context->Get<Stranger>()), KeyNotFoundError);
  // Saving a type the context does not hold passes quietly, unlike reading it.
  EXPECT_NO_THROW(Await(context->Save<Stranger>()));
}

}  // namespace
}  // namespace miravo
