/*
 * Drives the phone and editor share services against a simulated iOS phone with a fixed clock,
 * checking the events raised and the files handed over. On a phone a share goes to the simulated
 * share sheet, and its completion event comes only after frames have run. The editor raises its
 * events within the call and shows no sheet. The history export writes its JSON to a file named
 * after the time, and on a phone then shares that file.
 */
#include <fstream>

#include "hostbridge/share/DeviceShareService.h"
#include "platform/core/loop/Clock.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/render/pictures/Texture.h"
#include "player/phone/SimulatedMedia.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using MediaShareParam = IMobileShareService::MediaShareParam;

// Binary mode keeps the bytes as they were written. A missing file gives an empty string, so it
// shows up as a failed comparison rather than an exception.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

class ShareServiceTest : public AppTest {
 protected:
  struct Listener : Object {
    std::vector<std::string> heard;
  };

  ShareServiceTest()
      : _phone(SimulatedPhone::Install({.platform = PhonePlatform::iOS,
                                        .dataFolder = Folder() / "phone",
                                        .appFolder = Folder() / "project" / "data"})) {
    // Late evening in UTC is already the next day at UTC+8, so a file name built from the wrong
    // time zone would show the wrong date.
    AppWide<Clock>().SetUtcNow(*ParseDateTime("2025-01-31T18:30:05"));
  }

  void Listen(IMobileShareService& service) {
    // The handlers below take this lambda by copy, since it is a local that ends with Listen while
    // they live on in the events.
    const auto hear = [this](std::string_view kind, const MediaShareParam& param) {
      _listener->heard.push_back(
          Format("{0} {1} {2}", kind, param.isSuccessful, param.shareTarget));
    };
    service.OnShareImageComplete().Add(_listener.Get(),
                                       [=](const MediaShareParam& param) { hear("image", param); });
    service.OnShareVideoComplete().Add(_listener.Get(),
                                       [=](const MediaShareParam& param) { hear("video", param); });
  }

  SimulatedPhone& _phone;
  Ref<Listener> _listener = Make<Listener>();
};

TEST_F(ShareServiceTest, PhonesShareThePictureAsImagePngAndTheVideoUnderItsName) {
  const auto service = Make<iOSDeviceShareService>();
  Listen(*service);
  const auto video = WriteFile("clip-7.mp4", "frames");
  Bitmap pixels(2, 1);
  pixels.Fill(Color(0, 0, 1, 1));

  service->ShareImage(Make<Texture>(pixels), "image");
  service->ShareVideo(video.string(), "video");
  EXPECT_THAT(_listener->heard, IsEmpty());
  RunFrames();
  // Changed only after the first two shares have finished. An Unknown outcome counts as a failure
  // with an empty target, hence the trailing space in the last expected line.
  _phone.ShareSheet().outcome = ShareResult::Unknown;
  service->ShareVideo(video.string(), "video");
  RunFrames();

  EXPECT_THAT(_listener->heard,
              ElementsAre("image True Files", "video True Files", "video False "));
  EXPECT_EQ(ReadPicture(_phone.SharedFolder() / "Image.png"), pixels);
  EXPECT_EQ(ReadText(_phone.SharedFolder() / "clip-7.mp4"), "frames");
}

TEST_F(ShareServiceTest, TheHistoryIsNamedAfterParkTimeAndAFileOfTheSameSecondIsReplaced) {
  const auto service = Make<AndroidDeviceShareService>();
  service->ShareAAJson(R"({"events":1})");
  // The clock stands still, so both calls arrive at the same file name; a single file with the
  // second content shows the replacement.
  service->ShareAAJson(R"({"events":2})");
  RunFrames();

  // UTC + 8 hours: the next day in the park.
  const auto history = Folder() / "phone" / "files" / "AA_Histories";
  const auto file = history / "AA_Histories_2025_02_01_02_30_05.json";
  EXPECT_EQ(ReadText(file), R"({"events":2})");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(history), {}), 1);
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Json stored in: " + file.string()));
  ASSERT_EQ(_phone.ShareSheet().sheets.size(), 2);
  EXPECT_EQ(ReadText(_phone.ShareSheet().sheets[1].at(0)), R"({"events":2})");
}

TEST_F(ShareServiceTest, TheEditorSucceedsAtOnceAndKeepsTheHistoryBesideTheData) {
  const auto service = Make<EditorShareService>();
  Listen(*service);
  // The editor does not need a picture: a null texture still completes with success.
  service->ShareImage(nullptr, "image");
  service->ShareVideo("clip.mp4", "video");
  service->ShareAAJson("[]");

  EXPECT_THAT(_listener->heard,
              ElementsAre("image True IMAGE SAVED PATH", "video True VIDEO SAVED PATH"));
  // The app folder is `project/data`, and the history goes to its parent, not to the phone's
  // files.
  EXPECT_EQ(
      ReadText(Folder() / "project" / "AA_Histories" / "AA_Histories_2025_02_01_02_30_05.json"),
      "[]");
  EXPECT_THAT(_phone.ShareSheet().sheets, IsEmpty());
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("EditorShareService.ShareVideo : clip.mp4"));
}

}  // namespace
}  // namespace miravo
