/*
 * Drives the module through its C interface as a host app would, and checks both what the host is
 * asked to do and what the module's own objects then hold. The fixture writes a small data folder
 * and passes miravo_create a config whose hooks note their calls; the tests then feed in touches,
 * messages, answers and camera frames and run frames by hand. The notes come back through the user
 * pointer into one host object that the assertions read. A test that provokes error lines must
 * take them, since the fixture's end expects none left and no object still alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "EchoDriver.h"
#include "hostbridge/messaging/MessageJson.h"
#include "miravo.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/device/CameraFrames.h"
#include "platform/device/Phone.h"
#include "platform/render/Screen.h"
#include "platform/render/pictures/Texture.h"
#include "platform/widgets/input/Input.h"

namespace miravo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A host of the C interface that notes what the module asks of it.
struct Host {
  std::vector<std::string> log;
  std::vector<std::string> info;
  std::vector<std::string> messages;
  std::vector<std::string> scenes;
  std::vector<std::string> calls;
  uint64_t lastRequest = 0;
  std::vector<uint8_t> png;

  static Host& Of(void* user) { return *static_cast<Host*>(user); }

  // The hooks are plain function pointers, so their lambdas capture nothing and find the host
  // through the user pointer. The config holds this host's address, so the host must stay in place
  // while the module uses it.
  miravo_config Config() {
    miravo_config config{};
    config.platform = MIRAVO_PLATFORM_IOS;
    config.user = this;
    // Errors go to log, which must be empty when a test ends; lower levels go to info, which may
    // keep its lines.
    config.on_log = [](void* user, miravo_log_level level, const char* message) {
      (level >= MIRAVO_LOG_ERROR ? Of(user).log : Of(user).info).emplace_back(message);
    };
    config.on_message = [](void* user, const char* message) {
      Of(user).messages.emplace_back(message);
    };
    config.on_scene_loaded = [](void* user, const char* name, int index, int loaded, int valid) {
      Of(user).scenes.push_back(Format("{0} {1} {2} {3}", name, index, loaded, valid));
    };
    config.device.is_internet_reachable = [](void*) { return 1; };
    config.device.ios_permission_status = [](void*, miravo_ios_permission permission) -> int32_t {
      return permission == MIRAVO_IOS_CAMERA ? MIRAVO_IOS_STATUS_DENIED
                                             : MIRAVO_IOS_STATUS_AUTHORIZED_REDUCED_ACCURACY;
    };
    // Only notes the request; the test gives the answer itself, through
    // miravo_answer_ios_permission.
    config.device.ios_request_permission = [](void* user, miravo_ios_permission permission) {
      Of(user).calls.push_back("request " + std::to_string(permission));
    };
    // Keeps the request number, which the test needs for its answer, and copies the PNG for later
    // checks. The note ends with the first byte of the raw pixels, so a red first pixel reads 255.
    config.device.gallery_save_image = [](void* user, uint64_t request, const char* album,
                                          const char* name, const miravo_image* image) {
      Host& host = Of(user);
      host.lastRequest = request;
      host.calls.push_back(std::string("save ") + album + "/" + name + " " +
                           std::to_string(image->width) + "x" + std::to_string(image->height) +
                           " top " + std::to_string(image->pixels[0]));
      host.png.assign(image->png, image->png + image->png_size);
    };
    return config;
  }
};

/// The module of a host, with a data folder that holds the build settings, the least project
/// template and client-start scene, and the scene that the echo driver loads.
class CInterfaceTest : public testing::Test {
 protected:
  explicit CInterfaceTest(bool isExporting = false) {
    // mkdtemp replaces the X's in this very string, hence the writable buffer.
    std::string pattern = std::filesystem::temp_directory_path() / "miravo-c-host-XXXXXX";
    _folder = mkdtemp(pattern.data());
    std::filesystem::create_directories(_folder / "Scenes");
    // Doubled braces come out as single ones, so false gives {"ProjectSymbols": {"EXPORT_NATIVE":
    // false}}.
    Write("Settings.json", Format(R"({{"ProjectSymbols": {{"EXPORT_NATIVE": {0}}}}})",
                                  isExporting ? "true" : "false"));
    Write("ProjectContext.prefab", R"({"Context": {}})");
    Write("Scenes/ClientStart.scene",
          R"({"children": [{"name": "receiver", "NativeMessageReceiver": {}}]})");
    Write("Scenes/Echo.scene", R"({"children": [{"name": "echo"}]})");
    // The config holds bare pointers into these two strings, so they are members that live as long
    // as it does and must not be changed after this.
    _dataPath = _folder.string();
    _persistentPath = (_folder / "files").string();
    _config.data_path = _dataPath.c_str();
    _config.persistent_data_path = _persistentPath.c_str();
  }
  // Runs after the test's own locals are gone, so an Object owner in a test body does not count
  // here. A test that leaves no module passes null, which destroy is expected to accept.
  ~CInterfaceTest() override {
    EXPECT_EQ(miravo_destroy(_module), MIRAVO_OK);
    EXPECT_EQ(Object::Count(), 0) << "objects outlived the module";
    EXPECT_THAT(_host.log, testing::IsEmpty());
    std::filesystem::remove_all(_folder);
  }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(_folder / name) << text;
  }

  std::vector<std::string> TakeLog() { return std::exchange(_host.log, {}); }

  // A failed ASSERT returns from this method only, not from the test that called it.
  void Create() { ASSERT_EQ(miravo_create(&_config, &_module), MIRAVO_OK); }
  void RunFrame() { ASSERT_EQ(miravo_run_frame(_module, 1.0 / 60), MIRAVO_OK); }

  // Declared before the config, whose initializer calls into it.
  Host _host;
  miravo_config _config = _host.Config();
  miravo_module* _module = nullptr;
  std::filesystem::path _folder;
  std::string _dataPath;
  std::string _persistentPath;
};

TEST_F(CInterfaceTest, TheModuleIsMadeOnceAtATimeAndAgainAfterwards) {
  miravo_config noPaths = _config;
  noPaths.data_path = nullptr;
  // Starts as a pointer that is not null, so the check below proves that a refused create writes
  // null.
  auto* other = reinterpret_cast<miravo_module*>(&_host);
  EXPECT_EQ(miravo_create(&noPaths, &other), MIRAVO_INVALID_ARGUMENT);
  EXPECT_EQ(other, nullptr);

  Create();
  const Phone& phone = AppWide<Phone>();
  EXPECT_EQ(phone.platform, PhonePlatform::iOS);
  EXPECT_EQ(phone.persistentDataPath, _persistentPath);
  EXPECT_TRUE(phone.System().IsInternetReachable());
  // The config leaves this hook unset, so the call throws an error that names it.
  EXPECT_THAT([&] { phone.System().OpenUrl("https://example.com"); },
              testing::ThrowsMessage<NotSupportedError>(HasSubstr("open_url")));
  EXPECT_FALSE(phone.shareSheet);
  EXPECT_EQ(miravo_create(&_config, &other), MIRAVO_INVALID_STATE);

  // Once the first module is destroyed, a second may be made from the same config.
  ASSERT_EQ(miravo_destroy(_module), MIRAVO_OK);
  _module = nullptr;
  Create();
  EXPECT_EQ(miravo_run_frame(nullptr, 0), MIRAVO_INVALID_ARGUMENT);
  // Just two lines: the create refused for its null data path logs no error through the host's
  // hook.
  EXPECT_THAT(TakeLog(),
              ElementsAre(HasSubstr("Another application"), HasSubstr("given no module")));
}

TEST_F(CInterfaceTest, TheModuleNeedsItsBuildSettingsProjectTemplateAndClientStartScene) {
  // Each file is moved aside and back again, so exactly one is missing at each create.
  for (const char* file : {"Settings.json", "ProjectContext.prefab", "Scenes/ClientStart.scene"}) {
    const auto kept = _folder / "kept";
    std::filesystem::rename(_folder / file, kept);
    EXPECT_EQ(miravo_create(&_config, &_module), MIRAVO_FAILED) << file;
    EXPECT_EQ(_module, nullptr);
    std::filesystem::rename(kept, _folder / file);
  }
  // All three creates fail, but only the missing settings reach the host as an error line.
  EXPECT_THAT(TakeLog(), ElementsAre(HasSubstr("Failed to load settings")));
}

TEST_F(CInterfaceTest, AnAnswerReachesTheModuleInALaterFrame) {
  Create();
  IIosPermissionPlugin& permissions = AppWide<Phone>().IosPermissions();
  EXPECT_EQ(permissions.GetStatus(IosPermission::LocationWhenInUse),
            IosPermissionStatus::AuthorizedReducedAccuracy);
  Object owner;
  std::vector<std::string> heard;
  permissions.StatusUpdated().Add(&owner, [&](IosPermission permission, bool granted) {
    heard.push_back(std::to_string(static_cast<int>(permission)) + (granted ? " yes" : " no"));
  });
  permissions.Request(IosPermission::Camera);
  // The answer is accepted now but only queued: the handler hears nothing until a frame runs.
  ASSERT_EQ(miravo_answer_ios_permission(_module, MIRAVO_IOS_CAMERA, 1), MIRAVO_OK);
  EXPECT_THAT(heard, ElementsAre());
  RunFrame();
  EXPECT_THAT(heard, ElementsAre("0 yes"));
  EXPECT_THAT(_host.calls, ElementsAre("request 0"));

  std::vector<std::string> saved;
  Bitmap pixels(2, 1);
  // Full red in the first pixel, which the host should see as byte 255.
  pixels.Set(0, 0, Color(1, 0, 0, 1));
  const auto texture = Make<Texture>(std::move(pixels));
  AppWide<Phone>().Gallery().SaveImage(
      texture, "Park", "photo.png",
      {&owner,
       [&](bool ok, const std::string& path) { saved.push_back((ok ? "ok " : "no ") + path); }},
      {&owner, [&](const std::string& why) { saved.push_back("failed " + why); }});
  // The host is asked during SaveImage itself, with no frame in between.
  EXPECT_THAT(_host.calls, ElementsAre("request 0", "save Park/photo.png 2x1 top 255"));
  // The first four bytes of the PNG signature. The hex escape stops after 89 because P is no hex
  // digit.
  EXPECT_EQ(std::string(_host.png.begin(), _host.png.begin() + 4), "\x89PNG");

  // A zero means the save failed, so the text goes to the failure callback. This answer uses up
  // the request at once, though its callback waits for the next frame, so a second answer finds no
  // request.
  EXPECT_EQ(miravo_answer_gallery_save(_module, _host.lastRequest, 0, "disk full"), MIRAVO_OK);
  EXPECT_EQ(miravo_answer_gallery_save(_module, _host.lastRequest, 1, "again"),
            MIRAVO_INVALID_ARGUMENT);
  // The config has no share hooks, so an answer to a share is refused whatever its number.
  EXPECT_EQ(miravo_answer_share(_module, 1, MIRAVO_SHARE_SHARED, nullptr), MIRAVO_INVALID_STATE);
  RunFrame();
  EXPECT_THAT(saved, ElementsAre("failed disk full"));
  EXPECT_THAT(TakeLog(), ElementsAre(HasSubstr("No request"), HasSubstr("no hooks")));
}

TEST_F(CInterfaceTest, TouchesPausesAndTheScreenReachTheFrames) {
  Create();
  ASSERT_EQ(miravo_set_screen(_module, 400, 800, 0), MIRAVO_OK);
  EXPECT_EQ(AppWide<Screen>().Height(), 800);
  // The host counts y from the top and the module from the bottom: 100 on a screen 800 high
  // becomes 800 - 100 = 700.
  ASSERT_EQ(miravo_touch(_module, 3, MIRAVO_TOUCH_BEGAN, 10, 100), MIRAVO_OK);
  RunFrame();
  ASSERT_EQ(AppWide<Input>().TouchCount(), 1);
  EXPECT_EQ(AppWide<Input>().Touches()[0].position, Vec2(10, 700));

  ASSERT_EQ(miravo_pause(_module), MIRAVO_OK);
  const int64_t frame = AppWide<Clock>().Frame();
  // A frame while paused still returns OK, but the clock does not advance.
  RunFrame();
  EXPECT_EQ(AppWide<Clock>().Frame(), frame);
  ASSERT_EQ(miravo_resume(_module), MIRAVO_OK);
  RunFrame();
  EXPECT_EQ(AppWide<Clock>().Frame(), frame + 1);

  // A callback of the module may not run a frame or end the module.
  Object owner;
  std::vector<miravo_result> insideFrame;
  AppWide<FrameLoop>().On(Stage::Update).Add(&owner, [&] {
    // A braced list is evaluated from left to right, so the two refusals are logged in this order.
    insideFrame = {miravo_run_frame(_module, 0), miravo_destroy(_module)};
  });
  RunFrame();
  EXPECT_THAT(insideFrame, ElementsAre(MIRAVO_INVALID_STATE, MIRAVO_INVALID_STATE));
  // A phase outside the enum, as a C caller could pass.
  EXPECT_EQ(miravo_touch(_module, 0, static_cast<miravo_touch_phase>(9), 0, 0),
            MIRAVO_INVALID_ARGUMENT);
  EXPECT_THAT(TakeLog(), ElementsAre(HasSubstr("inside another"), HasSubstr("inside one of its"),
                                     HasSubstr("Unknown touch phase")));
}

TEST_F(CInterfaceTest, TheMainThreadsCallsAreRefusedElsewhereAndFromCallbacksOutsideFrames) {
  Create();
  // A callback that runs inside a pause, outside any frame.
  Object owner;
  std::vector<miravo_result> insidePause;
  AppWide<FrameLoop>().OnPause.Add(
      &owner, [&](bool) { insidePause = {miravo_run_frame(_module, 0), miravo_destroy(_module)}; });
  ASSERT_EQ(miravo_pause(_module), MIRAVO_OK);
  EXPECT_THAT(insidePause, ElementsAre(MIRAVO_INVALID_STATE, MIRAVO_INVALID_STATE));

  std::vector<miravo_result> elsewhere;
  std::thread([&] {
    // All of these belong to the thread that made the module. The refused resume also leaves the
    // module paused, which is checked after the join.
    elsewhere = {miravo_resume(_module),
                 miravo_run_frame(_module, 0),
                 miravo_touch(_module, 0, MIRAVO_TOUCH_BEGAN, 0, 0),
                 miravo_set_screen(_module, 10, 10, 0),
                 miravo_answer_ios_permission(_module, MIRAVO_IOS_CAMERA, 1),
                 miravo_destroy(_module)};
  }).join();
  EXPECT_THAT(elsewhere, testing::Each(MIRAVO_INVALID_STATE));
  EXPECT_TRUE(AppWide<FrameLoop>().IsPaused());
  // Eight lines: two from inside the pause and six from the other thread.
  EXPECT_THAT(TakeLog(),
              testing::AllOf(testing::SizeIs(8), Contains(HasSubstr("inside one of the module's")),
                             Contains(HasSubstr("thread that made it"))));
}

TEST_F(CInterfaceTest, TheLatestCameraFrameWaitsForItsReader) {
  Create();
  const CameraFrames& camera = AppWide<CameraFrames>();
  EXPECT_EQ(camera.Latest(), nullptr);
  // Two rows of two grey pixels, each row padded to four bytes.
  const uint8_t pixels[] = {1, 2, 0, 0, 3, 4, 0, 0};
  miravo_camera_frame frame{.pixels = pixels,
                            .width = 2,
                            .height = 2,
                            .stride = 4,
                            .format = MIRAVO_PIXELS_GRAY8,
                            .fx = 500,
                            .fy = 501,
                            .cx = 1,
                            .cy = 1,
                            .timestamp = 2.5};
  // Unlike the calls refused in the test above, a camera frame may come from another thread.
  // Nobody reads between the three puts, so only the last is kept, as number 3, and its row
  // padding is dropped.
  std::thread([&] {
    for (int count = 0; count < 3; ++count) {
      EXPECT_EQ(miravo_put_camera_frame(_module, &frame), MIRAVO_OK);
    }
  }).join();
  const auto latest = camera.Latest();
  ASSERT_NE(latest, nullptr);
  EXPECT_EQ(latest->number, 3u);
  EXPECT_THAT(latest->pixels, ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(latest->intrinsics.fy, 501);
  EXPECT_EQ(latest->timestamp, 2.5);

  // A stride of 1 is less than the 2 bytes of a row, so the rows would overlap.
  frame.stride = 1;
  EXPECT_EQ(miravo_put_camera_frame(_module, &frame), MIRAVO_INVALID_ARGUMENT);
  // The stride is still wrong here, but the log names the pixels, so they are checked first.
  frame.pixels = nullptr;
  EXPECT_EQ(miravo_put_camera_frame(_module, &frame), MIRAVO_INVALID_ARGUMENT);
  // The same pointer as before: a refused frame does not replace the latest one.
  EXPECT_EQ(camera.Latest(), latest);
  EXPECT_THAT(TakeLog(), ElementsAre(HasSubstr("cannot overlap"), HasSubstr("needs its pixels")));
}

/// A host that exchanges messages with the module, through the echo driver.
class CHostMessagesTest : public CInterfaceTest {
 protected:
  // ASSERT macros cannot stand in a constructor, so the fatal check is inside Create and the one
  // here is an EXPECT. The start scene is reported during the create; its note is taken so that
  // tests see only later scenes. The driver comes last and subscribes before any world is sent.
  explicit CHostMessagesTest(bool isExporting = true) : CInterfaceTest(isExporting) {
    Create();
    if (isExporting) {
      EXPECT_THAT(std::exchange(_host.scenes, {}), ElementsAre("ClientStart 0 1 1"));
    }
    AppWide<EchoDriver>();
  }

  miravo_result Send(const MessageJson& message) {
    return miravo_send_message(_module, message.ToJson().c_str());
  }

  /// In pieces of at most `size` bytes that end between characters: the last piece first, then
  /// the others in order.
  static std::vector<MessageJson> Fragments(const std::string& action, const std::string& value,
                                            size_t size) {
    // The value must not be empty, as the last piece is read below, and size must be at least 4,
    // the longest UTF-8 character, or a piece could shrink to nothing and the loop would not
    // advance.
    std::vector<std::string> pieces;
    for (size_t start = 0; start < value.size();) {
      // Bytes of the form 10xxxxxx continue a character, so the end steps back to a first byte.
      // The long world repeats 29 bytes; offset 800 falls on byte 17 of a repeat, inside the
      // character at 16 to 18, so the first piece is 799 bytes.
      size_t end = std::min(start + size, value.size());
      while (end < value.size() && (value[end] & 0xC0) == 0x80) --end;
      pieces.push_back(value.substr(start, end - start));
      start = end;
    }
    const auto total = static_cast<int32_t>(pieces.size());
    // With three pieces the indices go out as 2, 0, 1, so the module must join them by index and
    // not by arrival.
    std::vector<MessageJson> fragments{
        {action, pieces.back(), "group-" + action, total - 1, total}};
    for (int32_t index = 0; index + 1 < total; ++index) {
      fragments.emplace_back(action, pieces[index], "group-" + action, index, total);
    }
    return fragments;
  }

  /// Runs frames until the module has sent a message of this action, and gives its value.
  std::string Await(std::string_view action) {
    // Looks through the noted messages before each frame, so one that is already there costs no
    // frame. Only the match is removed; others stay for a later call. On timeout the result is
    // empty, which some callers expect as a value, so the added failure is what marks the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      for (auto message = _host.messages.begin(); message != _host.messages.end(); ++message) {
        MessageJson sent = MessageJson::Parse(*message);
        if (sent.action != action) continue;
        _host.messages.erase(message);
        return sent.value;
      }
      RunFrame();
    }
    ADD_FAILURE() << "the module sent no " << action;
    return {};
  }
};

TEST_F(CHostMessagesTest, MessagesGoBothWaysWholeAndInFragmentsFromAnyThread) {
  struct Exchange {
    std::string world;
    bool isWorldCut;
    std::string reply;
  };
  std::string longWorld;
  for (int count = 0; count < 150; ++count) longWorld += "維港夜景🌃與煙花🎆";
  std::string longReply = "True 🎢 ";
  for (int count = 0; count < 120; ++count) longReply += "海洋公園的過山車🐼";
  // Each direction is long once: a short world with a reply of 3370 bytes, then a world of 4350
  // bytes with a reply that fits one fragment, index 0 of 1.
  const Exchange exchanges[] = {{"海洋公園 🐼", false, longReply}, {longWorld, true, "true"}};

  for (const auto& [world, isWorldCut, reply] : exchanges) {
    // Before the first frame, and between frames, from the main thread.
    if (isWorldCut) {
      for (const MessageJson& fragment : Fragments("SetArWorld", world, 800)) {
        ASSERT_EQ(Send(fragment), MIRAVO_OK);
      }
    } else {
      ASSERT_EQ(Send(MessageJson("SetArWorld", world)), MIRAVO_OK);
    }
    EXPECT_EQ(Await("IsLoggedIn"), "");

    // From another thread, while the frames run.
    std::thread host([&] {
      // The main thread keeps running frames in Await meanwhile, so fragments arrive in the middle
      // of frames.
      for (const MessageJson& fragment : Fragments("SetIsLoggedIn", reply, 100)) {
        EXPECT_EQ(Send(fragment), MIRAVO_OK);
      }
    });
    const std::string echo = Await("AnalyticEvent");
    host.join();
    EXPECT_EQ(echo, Format("{0}|{1}", world, reply));
    // The driver loads the scene right after sending the event, so its report is already noted.
    // Taking it leaves the list empty for the next round.
    EXPECT_THAT(std::exchange(_host.scenes, {}), ElementsAre("Echo -1 1 1"));
  }
}

TEST_F(CHostMessagesTest, WhatIsNoEnvelopeIsRefusedAndTheNextIsHandled) {
  EXPECT_EQ(miravo_send_message(_module, nullptr), MIRAVO_INVALID_ARGUMENT);
  EXPECT_EQ(miravo_send_message(_module, R"({"action":"SetArWorld","value":7})"),
            MIRAVO_INVALID_ARGUMENT);
  // Index 2 of 2 is out of range, as indices start at 0.
  EXPECT_EQ(Send({"SetArWorld", "x", "group", 2, 2}), MIRAVO_INVALID_ARGUMENT);
  // A good message after three refused ones shows that they left nothing behind.
  EXPECT_EQ(Send(MessageJson("SetArWorld", "海")), MIRAVO_OK);
  EXPECT_EQ(Await("IsLoggedIn"), "");
  EXPECT_THAT(TakeLog(), ElementsAre(HasSubstr("needs its text"), HasSubstr("value"),
                                     HasSubstr("outside 0 to 1")));
}

class EmulatedHostTest : public CHostMessagesTest {
 protected:
  // Turns the export switch off, so the base neither expects a start scene report nor sends
  // messages to the host.
  EmulatedHostTest() : CHostMessagesTest(false) {}
};

TEST_F(EmulatedHostTest, WithoutTheExportSwitchTheEmulatorAnswersInsteadOfTheHost) {
  // Nobody here sends a login reply, yet the event ends in True: the emulator supplied it, and
  // what would have gone to the host appears in the info log.
  ASSERT_EQ(Send(MessageJson("SetArWorld", "海洋公園")), MIRAVO_OK);
  for (int frame = 0; frame < 5; ++frame) RunFrame();
  EXPECT_THAT(_host.messages, IsEmpty());
  EXPECT_THAT(_host.scenes, IsEmpty());
  EXPECT_THAT(_host.info, Contains(HasSubstr("AnalyticEvent")));
  EXPECT_THAT(_host.info, Contains(HasSubstr("Value: 海洋公園|True")));
  EXPECT_THAT(_host.info, Contains("MockNativeApiAdaptor.OnSceneLoaded : Echo"));
}

}  // namespace
}  // namespace miravo
