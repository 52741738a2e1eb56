/*
 * Checks a simulated phone from its two sides: the app reaches it through AppWide<Phone>(), while
 * the test sets answers, states and switches on the SimulatedPhone and reads back what it
 * recorded. Each test installs a phone for one platform before anything else. Permission, gallery
 * and share answers come through callbacks in a later frame, so the tests run frames before they
 * read what a Listener heard. One list often collects several callbacks, which makes the order of
 * the answers part of what is checked.
 */
#include <fstream>

#include "platform/render/pictures/PictureFiles.h"
#include "platform/render/pictures/Texture.h"
#include "player/phone/SimulatedMedia.h"
#include "player/phone/SimulatedPermissions.h"
#include "support/AppTest.h"
#include "support/DiskFull.h"

namespace miravo {
namespace {

class SimulatedPhoneTest : public AppTest {
 protected:
  SimulatedPhone& Install(PhonePlatform platform) {
    return SimulatedPhone::Install({.platform = platform, .dataFolder = Folder() / "phone"});
  }

  /// A listener that owns the callbacks it is given.
  struct Listener : Object {
    std::vector<std::string> heard;
  };
};

TEST_F(SimulatedPhoneTest, FillsThePhoneForItsPlatform) {
  auto& simulated = Install(PhonePlatform::iOS);
  const Phone& phone = AppWide<Phone>();
  EXPECT_EQ(phone.platform, PhonePlatform::iOS);
  EXPECT_EQ(phone.persistentDataPath, Folder() / "phone" / "files");
  EXPECT_TRUE(std::filesystem::is_directory(phone.persistentDataPath));
  EXPECT_NO_THROW(phone.IosPermissions());
  EXPECT_THAT([&] { phone.Java(); }, ThrowsMessage<NotSupportedError>(HasSubstr("Java")));

  simulated.System().isLocationServiceEnabled = false;
  phone.System().OpenUrl("https://example.com/a b");
  EXPECT_FALSE(phone.System().IsLocationServiceEnabled());
  EXPECT_THAT(simulated.System().openedUrls, ElementsAre("https://example.com/a b"));
}

TEST_F(SimulatedPhoneTest, AndroidAnswersARequestInALaterFrameAndRemembersABlock) {
  auto& simulated = Install(PhonePlatform::Android);
  auto& permissions = AppWide<Phone>().AndroidPermissions();
  const auto listener = Make<Listener>();
  const auto callbacks = Make<AndroidPermissionCallbacks>();
  callbacks->PermissionGranted.Add(listener.Get(), [&] { listener->heard.push_back("granted"); });
  callbacks->PermissionDenied.Add(listener.Get(), [&] { listener->heard.push_back("denied"); });
  callbacks->PermissionDeniedAndDontAskAgain.Add(listener.Get(),
                                                 [&] { listener->heard.push_back("blocked"); });
  // Makes one request and hands back its answer. Nothing may be heard before the frames run, and
  // std::exchange empties the list, so each expectation sees one request alone.
  const auto ask = [&] {
    permissions.RequestUserPermission("android.permission.CAMERA", callbacks);
    EXPECT_THAT(listener->heard, IsEmpty());
    RunFrames();
    return std::exchange(listener->heard, {});
  };

  simulated.permissions["camera"].answer = VisitorAnswer::Deny;
  EXPECT_THAT(ask(), ElementsAre("denied"));
  simulated.permissions["camera"].answer = VisitorAnswer::DenyAlways;
  EXPECT_THAT(ask(), ElementsAre("blocked"));
  simulated.permissions["camera"].answer = VisitorAnswer::Allow;
  // The visitor would now allow it, but the block from the request before still holds and is
  // answered without a dialog: three requests, two dialogs.
  EXPECT_THAT(ask(), ElementsAre("blocked"));
  EXPECT_EQ(simulated.permissions["camera"].dialogsShown, 2);
  EXPECT_FALSE(permissions.HasUserAuthorizedPermission("android.permission.CAMERA"));

  // Back to Unknown lifts the block; the answer is still Allow, so this request is granted.
  simulated.permissions["camera"].state = PermissionState::Unknown;
  EXPECT_THAT(ask(), ElementsAre("granted"));
  EXPECT_TRUE(permissions.HasUserAuthorizedPermission("android.permission.CAMERA"));

  // From Android 11 on the second denial ends the dialogs too; a dismissed one is no denial.
  simulated.permissions["camera"] = {.answer = VisitorAnswer::Dismiss};
  // The dismissal arrives through the denied callback like a real denial, yet must not count as
  // one.
  EXPECT_THAT(ask(), ElementsAre("denied"));
  simulated.permissions["camera"].answer = VisitorAnswer::Deny;
  for (int request = 0; request < 2; ++request) EXPECT_THAT(ask(), ElementsAre("denied"));
  EXPECT_THAT(ask(), ElementsAre("blocked"));
  // The fresh entry counts from zero: one dismissed dialog and two denied ones make three, and the
  // blocked request adds none.
  EXPECT_EQ(simulated.permissions["camera"].dialogsShown, 3);
}

TEST_F(SimulatedPhoneTest, OnlyAndroidBefore11OffersToStopAskingAndOnlyAfterADenial) {
  auto& simulated = Install(PhonePlatform::Android);
  std::vector<bool> offers;
  // The prompt decides in place of the entry's preset answer and runs once for each dialog shown,
  // so the length of offers also counts the dialogs.
  simulated.permissions.prompt = [&](const PermissionTable::Dialog& dialog) {
    offers.push_back(dialog.offersDontAskAgain);
    return VisitorAnswer::Deny;
  };
  // Level 29 is Android 10: three requests show three dialogs, and the offer appears from the
  // second on. Level 30 is Android 11: two dialogs without the offer, and none for the third
  // request, as the second denial has ended them.
  for (const auto& [sdk, offered] :
       {std::pair(29, std::vector{false, true, true}), {30, std::vector{false, false}}}) {
    simulated.Java().sdkLevel = sdk;
    // Without a fresh entry the denials at level 29 would carry over and change what level 30
    // shows.
    simulated.permissions["camera"] = {};
    offers.clear();
    for (int request = 0; request < 3; ++request) {
      AppWide<Phone>().AndroidPermissions().RequestUserPermission(
          "android.permission.CAMERA", Make<AndroidPermissionCallbacks>());
      RunFrames();
    }
    EXPECT_EQ(offers, offered) << sdk;
  }
}

TEST_F(SimulatedPhoneTest, IosAsksOnlyWhileUndecided) {
  auto& simulated = Install(PhonePlatform::iOS);
  auto& plugin = AppWide<Phone>().IosPermissions();
  const auto listener = Make<Listener>();
  plugin.StatusUpdated().Add(listener.Get(), [&](IosPermission, bool isGranted) {
    listener->heard.push_back(isGranted ? "yes" : "no");
  });

  simulated.permissions["camera"].answer = VisitorAnswer::Dismiss;
  plugin.Request(IosPermission::Camera);
  RunFrames();
  EXPECT_EQ(plugin.GetStatus(IosPermission::Camera), IosPermissionStatus::Unknown);
  simulated.permissions["camera"].answer = VisitorAnswer::Deny;
  plugin.Request(IosPermission::Camera);
  // Asked twice before a frame runs: the denial given to the first request also answers the
  // second. With the dismissal before, that makes three answers from two dialogs.
  plugin.Request(IosPermission::Camera);
  RunFrames();
  EXPECT_THAT(listener->heard, ElementsAre("no", "no", "no"));
  EXPECT_EQ(simulated.permissions["camera"].dialogsShown, 2);
  EXPECT_EQ(plugin.GetStatus(IosPermission::Camera), IosPermissionStatus::Denied);

  simulated.permissions["location"].state = PermissionState::Reduced;
  EXPECT_EQ(plugin.GetStatus(IosPermission::LocationWhenInUse),
            IosPermissionStatus::AuthorizedReducedAccuracy);
}

TEST_F(SimulatedPhoneTest, TheGalleryWritesPicturesAfterTheirExtensionAndNeverOverwrites) {
  auto& simulated = Install(PhonePlatform::Android);
  Bitmap pixels(4, 2, PixelFormat::Rgba8);
  pixels.Fill(Color(1, 0, 0, 1));
  const auto picture = Make<Texture>(pixels);
  const auto listener = Make<Listener>();
  // Success and error callbacks write to the same list, so each save leaves one entry: a path,
  // "not saved" or the reason for the failure.
  const auto save = [&](const std::string& album, const std::string& name) {
    AppWide<Phone>().Gallery().SaveImage(
        picture, album, name,
        {listener.Get(),
         [&](bool ok, const std::string& path) {
           listener->heard.push_back(ok ? path : "not saved");
         }},
        {listener.Get(), [&](const std::string& why) { listener->heard.push_back(why); }});
  };

  // Four saves in one go: a new name, the same name again, the same stem with another extension,
  // and an album that would climb out of the gallery. Their answers must come in this order.
  save("Park", "shot.png");
  save("Park", "shot.png");
  save("Park", "shot.jpg");
  save("../outside", "shot.png");
  RunFrames();

  const auto album = simulated.GalleryFolder() / "Park";
  ASSERT_EQ(listener->heard.size(), 4);
  EXPECT_EQ(listener->heard[0], (album / "shot.png").string());
  EXPECT_EQ(listener->heard[1], (album / "shot (1).png").string());
  EXPECT_THAT(listener->heard[3], HasSubstr("not a plain name"));
  EXPECT_EQ(ReadPicture(album / "shot (1).png"), pixels);
  const Bitmap jpeg = ReadPicture(album / "shot.jpg");
  // JPEG has no alpha channel and is lossy: the picture comes back as Rgb8, and its red is near 1
  // rather than exactly 1.
  EXPECT_EQ(jpeg.Format(), PixelFormat::Rgb8);
  EXPECT_GT(jpeg.At(0, 0).r, 0.9f);
  EXPECT_FALSE(std::filesystem::exists(simulated.GalleryFolder() / ".." / "outside"));
}

// A full disk fails the save, and the album shows nothing of the file it cut short.
TEST_F(SimulatedPhoneTest, TheGalleryKeepsNoPartOfAFileThatTheDiskHadNoRoomFor) {
  auto& simulated = Install(PhonePlatform::Android);
  Bitmap pixels(256, 256, PixelFormat::Rgba8);
  // Noise, which no encoding makes small.
  uint32_t noise = 1;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      // The unsigned product wraps at 32 bits, which is well defined, and gives a new value for
      // each pixel. Two noisy bytes for each of 65536 pixels are 128 KiB, far above the 4096 bytes
      // the disk will take.
      noise = noise * 1664525u + 1013904223u;
      pixels.Set(x, y, Color((noise >> 24) / 255.0f, ((noise >> 16) & 255) / 255.0f, 0.5f, 1));
    }
  }
  const auto video = Folder() / "clip.mp4";
  WriteFile("clip.mp4", std::string(64 * 1024, 'v'));
  const auto listener = Make<Listener>();
  const Callback<void(bool, const std::string&)> heard{
      listener.Get(), [&](bool ok, const std::string& path) {
        listener->heard.push_back(ok ? path : "not saved");
      }};
  {
    const DiskFullAfter full(4096);
    // The picture's failure goes to its error callback; the video save takes only the result
    // callback, so its failure arrives there as false.
    AppWide<Phone>().Gallery().SaveImage(
        Make<Texture>(pixels), "Park", "shot.png", heard,
        {listener.Get(), [&](const std::string&) { listener->heard.push_back("failed"); }});
    AppWide<Phone>().Gallery().SaveVideo(video.string(), "Park", "clip.mp4", heard);
    // The saves are worked off in these frames, which must therefore run while the disk is still
    // full.
    RunFrames();
  }
  EXPECT_THAT(listener->heard, ElementsAre("failed", "not saved"));
  const auto album = simulated.GalleryFolder() / "Park";
  // is_empty throws for a folder that does not exist, so existence is tested first; either outcome
  // leaves the visitor nothing to see.
  EXPECT_TRUE(!std::filesystem::exists(album) || std::filesystem::is_empty(album));
}

TEST_F(SimulatedPhoneTest, TheShareSheetCopiesItsItemsAndReportsTheOutcomeSet) {
  auto& simulated = Install(PhonePlatform::iOS);
  const auto video = WriteFile("clip.mp4", "frames");
  const auto listener = Make<Listener>();
  const auto share = [&] {
    ShareRequest request;
    request.AddFile(video.string()).AddPicture(Make<Texture>(2, 2), "Image.png");
    request.onResult = {listener.Get(), [&](ShareResult result, const std::string& app) {
                          listener->heard.push_back(EnumName(result) + " " + app);
                        }};
    AppWide<Phone>().ShareSheet().Open(std::move(request));
    RunFrames();
  };

  share();
  simulated.ShareSheet().outcome = ShareResult::NotShared;
  share();
  // The second entry ends in a space: nothing was shared, so the app's name is empty.
  EXPECT_THAT(listener->heard, ElementsAre("Shared Files", "NotShared "));
  const auto folder = simulated.SharedFolder();
  // Both calls copied their items, whatever the outcome; the second found Image.png taken and got
  // the number.
  EXPECT_EQ(ReadPicture(folder / "Image (1).png").Width(), 2);
  std::ifstream copy(folder / "clip.mp4");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "frames");
  EXPECT_TRUE(std::filesystem::exists(video));
}

TEST_F(SimulatedPhoneTest, JavaServesTheCameraServiceAsAndroidWould) {
  Install(PhonePlatform::Android);
  auto& simulated = AppWide<SimulatedPhone>().Java();
  IJavaBridge& java = AppWide<Phone>().Java();
  const auto manager = JavaAs<JavaObject>(java.Call(java.CurrentActivity(), "getSystemService",
                                                    "(Ljava/lang/String;)Ljava/lang/Object;",
                                                    std::string("camera")));
  const auto dim = [&](int strength) {
    java.Call(manager, "turnOnTorchWithStrengthLevel", "(Ljava/lang/String;I)V", std::string("0"),
              strength);
  };

  dim(3);
  EXPECT_EQ(simulated.cameras[0].strength, 3);
  // 0 and 6 lie just outside the accepted strengths 1 to 5; the upper end is the level read from
  // the characteristics below.
  for (const int refused : {0, 6}) {
    EXPECT_THAT([&] { dim(refused); }, ThrowsMessage<JavaError>(HasSubstr("out of range")));
  }
  EXPECT_THAT(
      [&] { java.Call(manager, "setTorchMode", "(Ljava/lang/String;Z)V", std::string("1"), true); },
      ThrowsMessage<JavaError>(HasSubstr("no flash unit")));

  const auto key = JavaAs<JavaObject>(java.GetStaticField(
      "android.hardware.camera2.CameraCharacteristics", "FLASH_TORCH_STRENGTH_MAX_LEVEL",
      "Landroid/hardware/camera2/CameraCharacteristics$Key;"));
  const auto characteristics = JavaAs<JavaObject>(java.Call(
      manager, "getCameraCharacteristics",
      "(Ljava/lang/String;)Landroid/hardware/camera2/CameraCharacteristics;", std::string("0")));
  const auto level = JavaAs<JavaObject>(
      java.Call(characteristics, "get",
                "(Landroid/hardware/camera2/CameraCharacteristics$Key;)Ljava/lang/Object;", key));
  // The signature of get returns a plain Object, so the number comes boxed and must be unwrapped
  // with intValue.
  EXPECT_EQ(JavaAs<int32_t>(java.Call(level, "intValue", "()I")), 5);

  // The strength field came with API level 33; at 30 the lookup must fail as on a real device.
  simulated.sdkLevel = 30;
  EXPECT_THAT(
      [&] {
        java.GetStaticField("android/hardware/camera2/CameraCharacteristics",
                            "FLASH_TORCH_STRENGTH_MAX_LEVEL",
                            "Landroid/hardware/camera2/CameraCharacteristics$Key;");
      },
      ThrowsMessage<JavaError>(HasSubstr("NoSuchFieldError")));
  EXPECT_THAT([&] { java.CallStatic("android/os/Build", "nothing", "()V"); },
              ThrowsMessage<JavaError>(HasSubstr("NoClassDefFoundError")));
  // The method exists on Android but returns an array of strings; this signature names a single
  // string, so the lookup fails.
  EXPECT_THAT([&] { java.Call(manager, "getCameraIdList", "()Ljava/lang/String;"); },
              ThrowsMessage<JavaError>(HasSubstr("NoSuchMethodError")));
}

TEST_F(SimulatedPhoneTest, ToursSetThePhoneWithCommands) {
  auto& simulated = Install(PhonePlatform::Android);
  SimulatedPhone::Compile({"permission", "camera", "deny-always"})(simulated);
  SimulatedPhone::Compile({"permission-state", "location", "granted"})(simulated);
  SimulatedPhone::Compile({"internet", "off"})(simulated);
  SimulatedPhone::Compile({"sdk", "29"})(simulated);
  EXPECT_FALSE(simulated.System().location);
  SimulatedPhone::Compile({"location", "22.31", "-114.5"})(simulated);
  EXPECT_EQ(simulated.System().location->latitude, 22.31);
  EXPECT_EQ(simulated.System().location->longitude, -114.5);
  EXPECT_EQ(simulated.permissions["camera"].answer, VisitorAnswer::DenyAlways);
  EXPECT_TRUE(AppWide<Phone>().AndroidPermissions().HasUserAuthorizedPermission(
      "android.permission.ACCESS_FINE_LOCATION"));
  EXPECT_FALSE(AppWide<Phone>().System().IsInternetReachable());
  EXPECT_EQ(simulated.Java().sdkLevel, 29);

  // In turn: an unknown answer, a level that is no number, a longitude left out, a latitude beyond
  // 90, an unknown command and no words at all. Each must fail while compiling, before a phone is
  // touched.
  for (const std::vector<std::string>& malformed :
       {std::vector<std::string>{"permission", "camera", "maybe"},
        {"sdk", "x"},
        {"location", "22.3"},
        {"location", "91", "114"},
        {"fly"},
        {}}) {
    EXPECT_THROW(SimulatedPhone::Compile(malformed), ArgumentError);
  }
}

}  // namespace
}  // namespace miravo
