/*
 * Runs the image storybook's tracking from its configuration to the content shown on a poster. The
 * fixture writes posters, templates and a short video to files, binds the edition into a container
 * and starts the service while it feeds camera pictures. Tests then choose a lens through the
 * status manager, show or hide a coloured marker and read the tracking state, the framing and the
 * content. Later tests break the files one by one and expect the start to fail without leaving
 * content or a running session behind. The framing rule is also checked on its own, without a
 * scene.
 */
#include <cmath>
#include <fstream>
#include <functional>

#include "ar/ArComponents.h"
#include "ar/camera/CameraRigInstance.h"
#include "ar/direction/LegacyEffectDirectionProvider.h"
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/imagetarget/ImageEdition.h"
#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/imagetarget/ImageTargetObjectAnimatorInFrame.h"
#include "ar/imagetarget/ImageTargetObjectMediaPlayer.h"
#include "ar/session/ArEngineLifecycle.h"
#include "ar/state/ArStatusManager.h"
#include "ar/state/SystemStateManager.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/porta/Porta.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/codecs/MovieEncoder.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/motion/animator/Animator.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/drawing/Camera.h"
#include "platform/tracking/dataset/Dataset.h"
#include "platform/tracking/image/ImageTarget.h"
#include "platform/tracking/image/ImageTargetTracker.h"
#include "platform/tracking/session/TrackingSession.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "shell/usersettings/UserSettingService.h"
#include "support/tracking/MarkerTracker.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

using enum ImageTargetViewingError;

// The colours and sizes must match the lines of "Posters.txt" below, by which the tracker knows
// the squares: 230, 20, 30 is #e6141e and 20, 40, 230 is #1428e6.
const Marker kRed{.name = "Red", .color = {230, 20, 30}, .size = 0.3f};
const Marker kBlue{.name = "Blue", .color = {20, 40, 230}, .size = 0.3f};

/// Serves each model from its text; a model without one is missing.
struct TextConfigLoader : Service<IConfigLoader> {
  // Models are found by the address of their type description. A second text for the same model
  // replaces the first, also after the loader has been bound.
  template <class T>
  void Set(std::string text) {
    texts[&ConfigModelTypeOf<T>()] = std::move(text);
  }
  // Takes a frame before it answers, so callers have to cope with a load that is not finished at
  // once. A missing model gives null to a silent caller and an exception to any other.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool silent) override {
    co_await NextFrame();
    const auto found = texts.find(type);
    if (found != texts.end()) co_return type->parse(found->second, "test");
    if (silent) co_return nullptr;
    throw InvalidDataError("No such configuration in this test.");
  }
  std::map<const ConfigModelType*, std::string> texts;
};

// With the image at z 1 and a minimum distance of 0.6, a camera at 0 is 1 away and far enough,
// while one at 0.45 is only 0.55 away.
TEST(FramingTest, TheDistanceWinsOverTheAngleAndTheAngleIsMeasuredFromTheInwardNormal) {
  const Vec3 image{0, 0, 1};
  const Vec3 inward{0, 0, 1};
  // 40 degrees lies between the two limits used here, so the same view is too wide at 30 and
  // accepted at 45.
  const float tilt = glm::radians(40.0F);
  const Vec3 tilted{std::sin(tilt), 0, std::cos(tilt)};
  struct Case {
    Vec3 camera;
    Vec3 forward;
    ImageTargetViewingError expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, inward, None},
      {{0, 0, 0.45F}, inward, DistanceTooShort},
      {{0, 0, 0.45F}, -inward, DistanceTooShort},
      {{0, 0, 0}, tilted, AngleTooWide},
      // Vectors a hair longer than one: the cosine is clamped, so straight on stays at 0 degrees
      // and straight away at 180, where an unclamped arc cosine has no value.
      {{0, 0, 0}, inward * 1.0001F, None},
      {{0, 0, 0}, -inward * 1.0001F, AngleTooWide},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FramingOf(c.camera, c.forward, image, inward, 0.6F, 30), c.expected)
        << "camera at z " << c.camera.z << ", looking along " << c.forward.x << " " << c.forward.z;
  }
  EXPECT_EQ(FramingOf({0, 0, 0}, tilted, image, inward, 0.6F, 45), None);
}

/// The image storybook's tracking over a real session whose tracker finds coloured squares: lens
/// "Anim" shows an animation on the red square and lens "Video" a video on the blue one.
class ImageTargetTest : public UiTest {
 protected:
  // Component kinds are registered and the files written before the service is resolved. The tests
  // start the service themselves, so they can still change the files and the configuration.
  ImageTargetTest() {
    RegisterRenderComponents();
    RegisterMediaComponents();
    RegisterArComponents();
    // Replaces the image tracker with one that finds plain squares, so a short text file can stand
    // for a dataset.
    AppWide<TrackingSession>().UseTracker(TargetKind::Image, MarkerTrackerLoader());
    const auto dataset =
        WriteFile("Download/Park/Asset/Posters.txt", "Red #e6141e 0.3\nBlue #1428e6 0.3\n");
    MovieEncoder encoder(Folder() / "Posters/Clip.mp4",
                         {.width = 32, .height = 16, .frameRate = 10});
    Bitmap picture(32, 16);
    // Twenty pictures a tenth of a second apart make a clip of two seconds.
    for (int index = 0; index < 20; ++index) {
      picture.Fill({0.5, 0.5, 0.5});
      encoder.AddPicture(picture, index * 0.1s);
    }
    // Completes the file; the video is opened only later, when a test shows its poster.
    encoder.Finish();
    // The animator works on the root, since "TargetObj" is hidden when the animation stops.
    WriteFile("Posters/Anim.prefab", Format(R"({{
      "TargetObserver": {{"dataset": "{0}", "targetName": "Red"}},
      "ImageTargetObjectAnimatorInFrame": {{"_animator": "."}},
      "Animator": {{"controller": {{
        "states": {{"Idle": {{}}, "PlayAnimation": {{}}, "StopAnimation": {{}}}},
        "triggers": ["PlayAnimation", "StopAnimation"]}}}},
      "children": [{{"name": "TargetObj", "active": false}}]}})",
                                            dataset.string()));
    // The player sits two levels down in the template and does not open by itself, so the content
    // decides when the video starts.
    WriteFile("Posters/Video.prefab", Format(R"({{
      "TargetObserver": {{"dataset": "{0}", "targetName": "Blue"}},
      "ImageTargetObjectMediaPlayer": {{}},
      "children": [{{"name": "TargetObj", "active": false}},
                   {{"name": "MediaPlayerObj", "children": [{{"name": "Player",
                     "VideoPlayer": {{"media": "Posters/Clip", "autoOpen": false, "loop": true}},
                     "AudioSource": {{}}}}]}}]}})",
                                             dataset.string()));
    _config->Set<ImageTrackingArFilterRepositorySettingDataModel>(R"({
      "ARVideoMaxAngle": 30, "ARVideoMinDistance": 0.6, "ArFilters": [
        {"Id": "Anim", "ARContentPath": "Posters/Anim"},
        {"Id": "Video", "ARContentPath": "Posters/Video"}]})");
    _config->Set<LensViewSettingDataModel>("{}");

    AddCameraRig();
    BindImageEdition(_container, _config, _userInfo);
    Start();
    _service = _container->Resolve<ImageTargetArService>();
    _status = _container->Resolve<IArStatusManager>();
    // Records every framing change from here on, including those during the start.
    _service->OnViewingErrorChanged.Add(
        _service.Get(), [this](ImageTargetViewingError error) { _framings.push_back(error); });
  }

  /// Runs frames, the phone's camera seeing the marker at a place in front of it, or nothing.
  static void Show(const Marker& marker, std::optional<Vec3> at, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      AppWide<CameraFrames>().Put(PaintMarker(marker, at));
      RunFrames();
    }
  }
  // The start runs over several frames, and the pictures are kept coming meanwhile. `Get` at the
  // end throws whatever made the start fail.
  void StartService() {
    const Task<> starting = _service->StartService();
    RunUntil([&] {
      AppWide<CameraFrames>().Put(PaintMarker(kRed, std::nullopt));
      return starting.IsDone();
    });
    starting.Get();
  }
  // Content made from a template bears the template's name with "(Clone)" after it. The result is
  // empty when there is none, which the tests use to check that it is gone.
  static Ref<SceneObject> Content(std::string_view name) {
    return AppWide<SceneManager>().SceneRoot().Find(Format("{0}(Clone)", name));
  }
  ArTrackingState Tracking() const { return _status->CurrentStatus()->TrackingState; }
  // Needs the "Anim" content to exist, since the result of the search is used unchecked.
  std::string AnimState() const {
    return std::string(Content("Anim")->GetComponent<Animator>()->CurrentState().name);
  }
  // Empties the record as it returns it, so each check sees only the changes since the last one.
  std::vector<ImageTargetViewingError> TakeFramings() { return std::exchange(_framings, {}); }

  // Shared with the container, so a test can change the texts or the stored settings after the
  // binding.
  Ref<TextConfigLoader> _config = Make<TextConfigLoader>();
  Ref<MemoryRepo<UserInfoModel>> _userInfo = Make<MemoryRepo<UserInfoModel>>();
  Ref<ImageTargetArService> _service;
  Ref<IArStatusManager> _status;
  std::vector<ImageTargetViewingError> _framings;
};

TEST_F(ImageTargetTest, MakesEachLensContentInactiveThenRunsTheSessionAndScans) {
  StartService();
  ASSERT_TRUE(Content("Anim"));
  ASSERT_TRUE(Content("Video"));
  EXPECT_FALSE(Content("Anim")->IsActiveSelf());
  EXPECT_FALSE(Content("Video")->IsActiveSelf());
  EXPECT_TRUE(AppWide<TrackingSession>().IsRunning());
  EXPECT_EQ(_container->Resolve<ISystemStateManager>()->CurrentState(), SystemState::Active);
  EXPECT_EQ(Tracking(), ArTrackingState::Scanning);
  EXPECT_EQ(_status->CurrentStatus()->EffectState, ArEffectState::Ready);
  TakeLog(LogLevel::Warning);  // scanning with no lens chosen yet

  _service->StopService();
  // Lets a frame pass, after which the destroyed content is no longer found in the scene.
  RunFrames();
  EXPECT_FALSE(Content("Anim"));
  EXPECT_FALSE(Content("Video"));
  EXPECT_EQ(_container->Resolve<ISystemStateManager>()->CurrentState(), SystemState::Pause);
}

TEST_F(ImageTargetTest, TheChosenLensFindsItsPosterAnimatesOnItAndReportsTheFraming) {
  StartService();
  _status->ReportFilterChange("Anim");
  EXPECT_TRUE(Content("Anim")->IsActiveSelf());
  EXPECT_FALSE(Content("Video")->IsActiveSelf());

  // At 1.2 the camera is well beyond the minimum distance of 0.6 and looks straight at the poster,
  // so the framing is without error.
  Show(kRed, Vec3{0, 0, 1.2F}, 5);
  EXPECT_EQ(Tracking(), ArTrackingState::Tracked);
  EXPECT_TRUE(Content("Anim")->Find("TargetObj")->IsActiveSelf());
  // Gives the animator time to take the trigger and enter the state.
  RunFrames(2);
  EXPECT_EQ(AnimState(), "PlayAnimation");
  // On the poster: where the camera sees it, facing it.
  const Vec3 placed = Content("Anim")->GetTransform().Position();
  const Transform& eye = _container->Resolve<ICameraProvider>()->Camera()->GetTransform();
  EXPECT_NEAR(glm::distance(placed, eye.Position()), 1.2F, 0.1F);
  EXPECT_THAT(TakeFramings(), Contains(None));

  // 0.45 is nearer than 0.6, so the framing error appears although the poster is still tracked.
  Show(kRed, Vec3{0, 0, 0.45F}, 4);
  EXPECT_EQ(_service->FramingError(), DistanceTooShort);
  EXPECT_THAT(TakeFramings(), Contains(DistanceTooShort));

  Show(kRed, std::nullopt, 4);
  EXPECT_EQ(Tracking(), ArTrackingState::Scanning);
  EXPECT_FALSE(Content("Anim")->Find("TargetObj")->IsActiveSelf());
  RunFrames(2);
  EXPECT_EQ(AnimState(), "StopAnimation");
  // The record was emptied after the check at 0.45, so this shows that losing the poster raises no
  // further framing change.
  EXPECT_THAT(TakeFramings(), IsEmpty()) << "no framing while nothing is tracked";
}

TEST_F(ImageTargetTest, ChangingTheLensSwapsTheContentOnlyWhileTracking) {
  StartService();
  _status->ReportFilterChange("Anim");
  // No picture shows a poster here. Scanning alone is enough for the content of the chosen lens to
  // be active.
  _status->ReportFilterChange("Video");
  EXPECT_FALSE(Content("Anim")->IsActiveSelf());
  EXPECT_TRUE(Content("Video")->IsActiveSelf());

  _status->ReportTrackingStateChange(ArTrackingState::Paused);
  EXPECT_FALSE(Content("Video")->IsActiveSelf());
  TakeLog(LogLevel::Info);
  // The choice is remembered though nothing is shown: when scanning resumes below, "Anim" appears
  // and not "Video".
  _status->ReportFilterChange("Anim");
  EXPECT_FALSE(Content("Anim")->IsActiveSelf());
  EXPECT_THAT(TakeLog(LogLevel::Info),
              Contains("AR tracking not started for filter Anim because tracking state is Paused"));

  _status->ReportTrackingStateChange(ArTrackingState::Scanning);
  EXPECT_TRUE(Content("Anim")->IsActiveSelf()) << "scanning resumes the chosen lens";

  // An unknown lens still ends the old one, so "Anim" is hidden and nothing takes its place.
  _status->ReportFilterChange("Nowhere");
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              Contains("No ImageTargetObject found for new filter ID: Nowhere"));
  EXPECT_FALSE(Content("Anim")->IsActiveSelf());
}

TEST_F(ImageTargetTest, TheVideoPlaysWithTheVisitorsSoundUntilAHostPause) {
  // Stored before the start, so the first playback already finds the sound switched off.
  _userInfo->record->isAudioOn = false;
  StartService();
  _status->ReportFilterChange("Video");
  // Searched from the root of the scene and not inside the "Video" content, because the player has
  // been moved out of it.
  const auto player =
      AppWide<SceneManager>().SceneRoot().Find("Player")->GetComponent<VideoPlayer>();
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->Owner().Parent()) << "the player lives at the top of the scene";

  Show(kBlue, Vec3{0, 0, 1.2F}, 5);
  RunFrames(2);
  EXPECT_TRUE(Content("Video")->Find("TargetObj")->IsActiveSelf());
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(player->mute) << "sound is off";
  // Reaches the running video through the settings service, without the poster being lost and
  // found again.
  _container->Resolve<UserSettingService>()->SetAudioSetting(true);
  RunFrames(2);
  EXPECT_FALSE(player->mute);

  // A host pause counts as losing the poster, which stops the video.
  _container->Resolve<HostLifeCycleEventSignalBus>()->FireOnAppPauseSignal();
  // Checked without running a frame: the signal takes effect within the call.
  EXPECT_EQ(Tracking(), ArTrackingState::Scanning);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(Content("Video")->Find("TargetObj")->IsActiveSelf());

  _service->StopService();
  RunFrames();
  // The player is no longer a child of its content, so it would outlive it if the content did not
  // destroy it as well.
  EXPECT_FALSE(AppWide<SceneManager>().SceneRoot().Find("Player")) << "destroyed with its content";
}

// Reading the setting now takes a frame. The poster is found and lost again before that frame has
// run, so the read finishes when the video is no longer wanted and must not start it.
TEST_F(ImageTargetTest, APosterLostWhileTheSoundSettingIsReadShowsNoVideo) {
  _userInfo->waits = true;
  StartService();
  _status->ReportFilterChange("Video");
  const auto player =
      AppWide<SceneManager>().SceneRoot().Find("Player")->GetComponent<VideoPlayer>();
  // Reported by hand, since a poster found through pictures could not be lost again before the
  // next frame.
  _status->ReportTrackingStateChange(ArTrackingState::Tracked);
  _status->ReportTrackingStateChange(ArTrackingState::Scanning);
  RunFrames(3);
  EXPECT_FALSE(Content("Video")->Find("TargetObj")->IsActiveSelf());
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ImageTargetTest, AContentWithoutItsPartsOrATemplateThatDoesNotLoadFailsTheStart) {
  // Lacks both the target observer and the "TargetObj" child that the working templates have.
  WriteFile("Posters/Bare.prefab", R"({"ImageTargetObjectAnimatorInFrame": {}})");
  // Gives the message of the failure, or "started" if there was none, which no expected text
  // matches. It also checks that the session is not left running.
  const auto failureOfStart = [&] {
    const Task<> starting = _service->StartService();
    RunUntil([&] { return starting.IsDone(); });
    try {
      starting.Get();
    } catch (const std::exception& error) {
      EXPECT_FALSE(AppWide<TrackingSession>().IsRunning());
      return std::string(error.what());
    }
    return std::string("started");
  };
  for (const std::string path : {"Posters/Bare", "Posters/Missing"}) {
    _config->Set<ImageTrackingArFilterRepositorySettingDataModel>(
        Format(R"({{"ArFilters": [{{"Id": "Anim", "ARContentPath": "{0}"}}]}})", path));
    EXPECT_THAT(failureOfStart(), HasSubstr(path));
    RunFrames();
    EXPECT_FALSE(Content("Bare")) << "nothing half made is left";
  }
  // Without any text the loader throws, and that exception must reach the caller of the start.
  _config->texts.clear();
  EXPECT_THAT(failureOfStart(), HasSubstr("No such configuration"));
}

/// A poster's real dataset, made from a picture with detail all over, and then broken as a
/// download or a full disk breaks one.
void WritePosterDataset(const std::filesystem::path& description) {
  tracking::CameraImage picture(160, 120, tracking::ImagePixelFormat::Grayscale);
  // A fixed seed gives the same picture on every run. The unsigned arithmetic wraps around by
  // definition, and the top byte is used because the low bits of such a generator repeat after few
  // steps.
  uint32_t noise = 7;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      noise = noise * 1664525U + 1013904223U;
      picture.Row(y)[x] = static_cast<uint8_t>(noise >> 24);
    }
  }
  // The description goes to the given path; the tests look for the data in a ".dat" file of the
  // same name beside it.
  tracking::WriteDataset({{tracking::MakeImageTarget(picture, "Poster", 0.4)}}, description);
}

// Reads the whole file, lets `change` edit the bytes in memory and writes them back. The inner
// block closes the file before it is opened again for writing.
void Rewrite(const std::filesystem::path& file, const std::function<void(std::string&)>& change) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    // This iterator takes every byte as it is, where a formatted read would skip white space.
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  change(bytes);
  // The stream is a temporary, so the bytes are flushed and the file closed when the statement
  // ends.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(ImageTargetTest, ABrokenDatasetTemplateOrVideoFailsTheStartNamingTheFile) {
  // The fixture's marker tracker would not read a real dataset, so the image tracker takes its
  // place for this test.
  AppWide<TrackingSession>().UseTracker(TargetKind::Image, ImageTrackerLoader());
  const auto xml = Folder() / "Download/Park/Asset/Poster.xml";
  const auto dat = Folder() / "Download/Park/Asset/Poster.dat";
  WriteFile("Posters/Poster.prefab", Format(R"({{
    "TargetObserver": {{"dataset": "{0}", "targetName": "Poster"}},
    "ImageTargetObjectAnimatorInFrame": {{}},
    "children": [{{"name": "TargetObj", "active": false}}]}})",
                                            xml.string()));
  // The template itself is well formed, but no file stands behind "Posters/Gone".
  WriteFile("Posters/Unnamed.prefab", R"({"TargetObserver": {}, "ImageTargetObjectMediaPlayer": {},
    "children": [{"name": "TargetObj"}, {"name": "MediaPlayerObj", "children": [
      {"name": "Player", "VideoPlayer": {"media": "Posters/Gone", "autoOpen": false}}]}]})");
  // Ends in the middle of the object, so parsing the template fails.
  WriteFile("Posters/Malformed.prefab", R"({"ImageTargetObjectAnimatorInFrame": {)");
  struct Case {
    std::string what;
    std::string content;
    std::function<void()> breakIt;
    /// Empty for a start that succeeds.
    std::string error;
  };
  // Each row breaks one thing and names a text the error must contain. Flipping one bit in the
  // middle of the data leaves its length as it was, so only the digest can tell; cutting the file
  // in half changes the length too.
  const Case cases[] = {
      {"whole", "Posters/Poster", [] {}, ""},
      {"description missing", "Posters/Poster", [&] { std::filesystem::remove(xml); },
       "Poster.xml"},
      {"data missing", "Posters/Poster", [&] { std::filesystem::remove(dat); }, "Poster.dat"},
      {"data cut short", "Posters/Poster",
       [&] { Rewrite(dat, [](std::string& bytes) { bytes.resize(bytes.size() / 2); }); }, "Poster"},
      {"data altered", "Posters/Poster",
       [&] { Rewrite(dat, [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x20; }); },
       "digest"},
      {"template missing", "Posters/Nowhere", [] {}, "Posters/Nowhere"},
      {"template malformed", "Posters/Malformed", [] {}, "Posters/Malformed"},
      // A reference to a video that is not there leaves the player with none.
      {"video missing", "Posters/Unnamed", [] {}, "names no video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew in every round, because the round before may have removed or damaged the files.
    // No case depends on the one before it.
    WritePosterDataset(xml);
    c.breakIt();
    // One lens is enough: a start makes the content of every lens, so its template is loaded
    // without being chosen.
    _config->Set<ImageTrackingArFilterRepositorySettingDataModel>(
        Format(R"({{"ArFilters": [{{"Id": "Lens", "ARContentPath": "{0}"}}]}})", c.content));
    const Task<> starting = _service->StartService();
    RunUntil([&] {
      AppWide<CameraFrames>().Put(PaintMarker(kRed, std::nullopt));
      return starting.IsDone();
    });
    if (c.error.empty()) {
      EXPECT_NO_THROW(starting.Get());
      EXPECT_TRUE(AppWide<TrackingSession>().IsRunning());
    } else {
      EXPECT_THAT([&] { starting.Get(); }, ThrowsMessage<Error>(HasSubstr(c.error)));
      EXPECT_FALSE(AppWide<TrackingSession>().IsRunning());
      // Content that is destroyed by the failed start is gone from the scene after a frame.
      RunFrames();
      EXPECT_FALSE(Content("Poster")) << "nothing half made is left";
    }
    // The edition manager ends a failed start this way, under the unexpected-error panel.
    _service->StopService();
    RunFrames();
    EXPECT_FALSE(Content("Poster"));
    TakeLog(LogLevel::Error);  // the failed load, as it happened
    TakeLog(LogLevel::Warning);
  }
}

TEST_F(ImageTargetTest, ACorruptVideoStartsTheContentButOnlyLogsThatItCannotPlay) {
  // Replaces the clip that the fixture encoded, under the same name, so the template still finds
  // its video but cannot decode it.
  WriteFile("Posters/Clip.mp4", std::string(4096, 'x'));
  StartService();
  _status->ReportFilterChange("Video");
  const auto player =
      AppWide<SceneManager>().SceneRoot().Find("Player")->GetComponent<VideoPlayer>();
  std::vector<VideoEvent> events;
  // Attached before the poster is shown, so no event of the first attempt is missed.
  player->OnEvent.Add(player.Get(), [&](VideoEvent event) { events.push_back(event); });

  Show(kBlue, Vec3{0, 0, 1.2F}, 6);
  RunFrames(4);
  EXPECT_EQ(Tracking(), ArTrackingState::Tracked) << "the poster is still found";
  // Exactly one event: the player reports the error once and does not repeat it while the poster
  // stays in view.
  EXPECT_THAT(events, ElementsAre(VideoEvent::Error));
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_THAT(TakeLog(LogLevel::Error), Contains(HasSubstr("Clip")));

  // Lost and found again, it tries once more, and fails as quietly.
  Show(kBlue, std::nullopt, 4);
  // Pausing hides the content and scanning shows it again, so the next sighting of the poster
  // begins from a clean state.
  _status->ReportTrackingStateChange(ArTrackingState::Paused);
  _status->ReportTrackingStateChange(ArTrackingState::Scanning);
  Show(kBlue, Vec3{0, 0, 1.2F}, 6);
  RunFrames(4);
  EXPECT_EQ(Tracking(), ArTrackingState::Tracked);
  EXPECT_FALSE(player->IsPlaying());
  TakeLog(LogLevel::Error);
  TakeLog(LogLevel::Warning);
}

}  // namespace
}  // namespace miravo
