/*
 * Saves a photo and a video through the gallery services and checks what their completion events
 * report and which files appear. For Android and iOS a simulated phone holds the permissions, the
 * visitor's answer to a dialog and a gallery folder on disk. The permission state and answer must
 * be set before a save starts, and frames must run before its outcome is read. The editor service
 * needs neither phone nor frames.
 */
#include "hostbridge/gallery/DeviceGalleryService.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/render/pictures/Texture.h"
#include "player/phone/SimulatedMedia.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using MediaSaveParam = IMobileGalleryService::MediaSaveParam;

class GalleryServiceTest : public AppTest {
 protected:
  // An Object of its own, because the events register a handler together with an owner.
  struct Listener : Object {
    std::vector<MediaSaveParam> heard;
  };

  SimulatedPhone& Install(PhonePlatform platform) {
    return SimulatedPhone::Install({.platform = platform, .dataFolder = Folder() / "phone"});
  }

  /// Saves a photo and a video, each alone, and gives what was heard of each.
  std::vector<std::vector<MediaSaveParam>> SaveBoth(IMobileGalleryService& service) {
    // A fresh listener serves each call, so saving twice on one service gives separate lists. The
    // handler refers to this local variable and must not run after the method returns.
    const auto listener = Make<Listener>();
    const auto hear = [&](const MediaSaveParam& param) { listener->heard.push_back(param); };
    service.OnSaveImageComplete().Add(listener.Get(), hear);
    service.OnSaveVideoComplete().Add(listener.Get(), hear);

    std::vector<std::vector<MediaSaveParam>> outcomes;
    service.SaveImage(Make<Texture>(_pixels), "Park", "shot.png");
    // The frames let the permission answer and the save come through. If nothing is reported by
    // then, the list stays empty, which the cases tell apart from a reported failure.
    RunFrames(3);
    // The exchange also empties the list, so the photo's event is not counted again with the
    // video's.
    outcomes.push_back(std::exchange(listener->heard, {}));
    service.SaveVideo(WriteFile("clip.mp4", "frames").string(), "Park", "clip.mp4");
    RunFrames(3);
    outcomes.push_back(std::exchange(listener->heard, {}));
    return outcomes;
  }

  std::filesystem::path Album() const { return Folder() / "phone" / "gallery" / "Park"; }

  // One plain colour in a small bitmap, kept as a member so that the saved picture can be compared
  // with it.
  Bitmap _pixels = [] {
    Bitmap pixels(3, 3);
    pixels.Fill(Color(0, 1, 0, 1));
    return pixels;
  }();
};

// Both services are returned as the same interface type, which the conditional expression in the
// permission test needs for its two branches.
template <class Service>
Ref<IMobileGalleryService> MakeService() {
  return Make<Service>();
}

// kRefused is an event that reports failure; kNothing means that no event came at all.
enum Outcome { kSaved, kRefused, kNothing };

// state is the permission before the save, and answer is what the visitor would choose if a dialog
// appeared. dialogs is the sum for the photo and the video.
struct SaverCase {
  PhonePlatform platform;
  PermissionState state;
  VisitorAnswer answer;
  Outcome image;
  Outcome video;
  int dialogs;
};

class GalleryPermissionTest : public GalleryServiceTest,
                              public testing::WithParamInterface<SaverCase> {};

TEST_P(GalleryPermissionTest, PhonesAskForTheSaversPermissionAsEachSystemDoes) {
  const SaverCase& each = GetParam();
  auto& phone = Install(each.platform);
  // Both permissions get the same state, so a difference between the photo's and the video's
  // outcome comes from the service or the system.
  for (const auto* name : {"photos", "videos"}) {
    phone.permissions[name] = {.state = each.state, .answer = each.answer};
  }
  const auto service = each.platform == PhonePlatform::Android
                           ? MakeService<AndroidDeviceGalleryService>()
                           : MakeService<iOSDeviceGalleryService>();

  const auto outcomes = SaveBoth(*service);
  // The order must match SaveBoth, which puts the photo first and the video second.
  const std::pair<Outcome, std::filesystem::path> expected[] = {{each.image, Album() / "shot.png"},
                                                                {each.video, Album() / "clip.mp4"}};
  for (size_t kind = 0; kind < 2; ++kind) {
    const auto& [outcome, file] = expected[kind];
    if (outcome == kNothing) {
      EXPECT_THAT(outcomes[kind], IsEmpty());
      continue;
    }
    ASSERT_EQ(outcomes[kind].size(), 1);
    EXPECT_EQ(outcomes[kind][0].isSuccessful, outcome == kSaved);
    // A refusal carries no path, and the file must be absent from the album as well.
    EXPECT_EQ(outcomes[kind][0].path,
              outcome == kSaved ? std::optional(file.string()) : std::nullopt);
    EXPECT_EQ(std::filesystem::exists(file), outcome == kSaved);
  }
  EXPECT_EQ(phone.permissions["photos"].dialogsShown + phone.permissions["videos"].dialogsShown,
            each.dialogs);
  if (each.image == kSaved) EXPECT_EQ(ReadPicture(Album() / "shot.png"), _pixels);
}

// The empty first argument gives the suite no name prefix. A row whose permission is already
// Granted or Blocked carries an answer that must go unused: Blocked with Allow is still refused,
// with 0 dialogs. On Android, Unknown asks once for each kind, hence 2. There a plain Deny leaves
// the photo silent while the video reports failure, but DenyAlways reports both. On iOS just the
// video asks, hence 1, and a dismissed dialog leaves it silent.
INSTANTIATE_TEST_SUITE_P(, GalleryPermissionTest,
                         testing::Values(SaverCase{PhonePlatform::Android, PermissionState::Granted,
                                                   VisitorAnswer::Deny, kSaved, kSaved, 0},
                                         SaverCase{PhonePlatform::Android, PermissionState::Blocked,
                                                   VisitorAnswer::Allow, kRefused, kRefused, 0},
                                         SaverCase{PhonePlatform::Android, PermissionState::Unknown,
                                                   VisitorAnswer::Allow, kSaved, kSaved, 2},
                                         SaverCase{PhonePlatform::Android, PermissionState::Unknown,
                                                   VisitorAnswer::Deny, kNothing, kRefused, 2},
                                         SaverCase{PhonePlatform::Android, PermissionState::Unknown,
                                                   VisitorAnswer::DenyAlways, kRefused, kRefused,
                                                   2},
                                         // A photo on iOS needs no permission of its own.
                                         SaverCase{PhonePlatform::iOS, PermissionState::Blocked,
                                                   VisitorAnswer::Allow, kSaved, kRefused, 0},
                                         SaverCase{PhonePlatform::iOS, PermissionState::Unknown,
                                                   VisitorAnswer::Dismiss, kSaved, kNothing, 1},
                                         // iOS asks once: a denial is final.
                                         SaverCase{PhonePlatform::iOS, PermissionState::Unknown,
                                                   VisitorAnswer::Deny, kSaved, kRefused, 1},
                                         SaverCase{PhonePlatform::iOS, PermissionState::Denied,
                                                   VisitorAnswer::Allow, kSaved, kRefused, 0}));

TEST_F(GalleryServiceTest, BeforeAndroid11TheStoragePermissionGuardsASave) {
  auto& phone = Install(PhonePlatform::Android);
  // Level 29 is Android 10, the last before Android 11. The photos permission is blocked to show
  // that it has no say here: the saves below succeed once storage is allowed.
  phone.Java().sdkLevel = 29;
  phone.permissions["photos"].state = PermissionState::Blocked;
  const auto service = MakeService<AndroidDeviceGalleryService>();

  // A plain denial can be asked again, so the photo and the video show one dialog each. After the
  // change to Allow the photo shows the third, and the video finds the permission granted: 2 + 1 =
  // 3.
  phone.permissions["storage"].answer = VisitorAnswer::Deny;
  EXPECT_THAT(SaveBoth(*service),
              ElementsAre(ElementsAre(testing::Field(&MediaSaveParam::isSuccessful, false)),
                          ElementsAre(testing::Field(&MediaSaveParam::path, std::nullopt))));
  phone.permissions["storage"].answer = VisitorAnswer::Allow;
  const auto granted = SaveBoth(*service);
  EXPECT_EQ(granted[0].at(0).path, (Album() / "shot.png").string());
  EXPECT_EQ(granted[1].at(0).path, (Album() / "clip.mp4").string());
  // Once granted, the video asked no more; and its source stays where it was.
  EXPECT_EQ(phone.permissions["storage"].dialogsShown, 3);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "clip.mp4"));
}

TEST_F(GalleryServiceTest, ANewSaveOfTheSameNameGetsANumber) {
  auto& phone = Install(PhonePlatform::iOS);
  phone.permissions["videos"].state = PermissionState::Granted;
  const auto service = MakeService<iOSDeviceGalleryService>();
  SaveBoth(*service);
  // Both names are taken in the album by now. The number goes before the extension, so shot.png
  // becomes shot (1).png and the first file keeps its name.
  const auto second = SaveBoth(*service);
  EXPECT_EQ(second[0].at(0).path, (Album() / "shot (1).png").string());
  EXPECT_EQ(second[1].at(0).path, (Album() / "clip (1).mp4").string());
}

TEST_F(GalleryServiceTest, ASaveThatTheGalleryCannotMakeFailsAndSaysWhy) {
  auto& phone = Install(PhonePlatform::iOS);
  phone.permissions["videos"].state = PermissionState::Granted;
  const auto service = MakeService<iOSDeviceGalleryService>();
  const auto listener = Make<Listener>();
  const auto hear = [&](const MediaSaveParam& param) { listener->heard.push_back(param); };
  service->OnSaveImageComplete().Add(listener.Get(), hear);
  service->OnSaveVideoComplete().Add(listener.Get(), hear);

  // The album name would lead out of the gallery folder, so it is refused before the file name
  // matters. The video has a good album but no source file.
  service->SaveImage(Make<Texture>(_pixels), "../Park", "shot.png");
  service->SaveVideo((Folder() / "missing.mp4").string(), "Park", "clip.mp4");
  RunFrames(3);
  // Both failures must be reported as events, since a caller waiting for completion would
  // otherwise hear nothing. The warnings carry the reasons, which the event does not.
  ASSERT_EQ(listener->heard.size(), 2);
  EXPECT_FALSE(listener->heard[0].isSuccessful);
  EXPECT_EQ(listener->heard[0].path, std::nullopt);
  EXPECT_FALSE(listener->heard[1].isSuccessful);
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre(HasSubstr("not a plain name"), HasSubstr("missing.mp4")));
}

TEST_F(GalleryServiceTest, TheEditorSavesNothingAndSucceedsAtOnce) {
  const auto service = MakeService<EditorGalleryService>();
  const auto listener = Make<Listener>();
  service->OnSaveImageComplete().Add(
      listener.Get(), [&](const MediaSaveParam& param) { listener->heard.push_back(param); });
  service->OnSaveVideoComplete().Add(
      listener.Get(), [&](const MediaSaveParam& param) { listener->heard.push_back(param); });
  // No frame runs between these calls and the checks, so the events must be raised inside the
  // calls themselves. The clip does not exist, yet its save succeeds.
  service->SaveImage(Make<Texture>(_pixels), "Park", "shot.png");
  service->SaveVideo("clip.mp4", "Park", "clip.mp4");
  ASSERT_EQ(listener->heard.size(), 2);
  // The path is a fixed text and names no file, so it must not be opened.
  EXPECT_EQ(listener->heard[0].path, "IMAGE SAVED PATH");
  EXPECT_EQ(listener->heard[1].path, "VIDEO SAVED PATH");
  EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre(HasSubstr("VIDEO IMAGE : 3x3"),
                                                   "VIDEO PATH : clip.mp4 ALBUM NAME : Park "
                                                   "FILENAME : clip.mp4"));
}

}  // namespace
}  // namespace miravo
