#include <fstream>
#include <sstream>

#include "ar/imagetarget/ImageEdition.h"
#include "content/config/AppConfigModels.h"
#include "content/config/ArConfigModels.h"
#include "content/config/ConfigSchema.h"
#include "content/config/IConfigLoader.h"
#include "platform/core/base/DateTime.h"
#include "platform/core/loop/Clock.h"
#include "platform/io/bundles/Bundle.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/motion/animator/Animator.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/drawing/Camera.h"
#include "platform/tracking/image/ImageTargetTracker.h"
#include "platform/tracking/session/TrackingSession.h"
#include "player/camera/Park.h"
#include "shell/composition/ModuleLaunch.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;
using enum ImageTargetViewingError;

const fs::path kWorld = fs::path(MIRAVO_SAMPLE_CONTENT) / "8.17.0/posters/Asset/Android";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The posters world's configuration files as the sample writes them.
struct SampleConfig : Service<IConfigLoader> {
  explicit SampleConfig(fs::path folder) : folder(std::move(folder)) {}

  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool /*silent*/) override {
    const auto file = type == &ConfigModelTypeOf<LensViewSettingDataModel>()
                          ? "lensViewSetting.json"
                          : "imageTrackingFilterSetting.json";
    co_return type->parse(ReadText(folder / file), file);
  }

  fs::path folder;
};

/// The poster trail's content, from the sample as it is built, on the posters of the park: the
/// image edition's tracking runs on what the park camera sees, with the real tracker, and puts
/// each lens's content where the camera sees its poster.
class PosterContentTest : public UiTest {
 protected:
  PosterContentTest() {
    AppWide<Screen>().SetSize(180, 390);
    CreateAppWide<HeadlessContext>();
    CreateAppWide<Renderer>();
    ModuleLaunch::RegisterComponents();
    AppWide<TrackingSession>().UseTracker(TargetKind::Image, ImageTrackerLoader());
    AppWide<TrackingSession>().datasetFolder = kWorld;
    // The templates find their assets among the test's own files.
    const BundleReader content(kWorld / "posters-content");
    for (const std::string& entry : content.Entries()) WriteFile(entry, *content.Read(entry));
    // Noon at the park, eight hours ahead of UTC.
    AppWide<Clock>().SetUtcNow(*ParseDateTime("2026-06-01T04:00"));
    _park.emplace();

    AddCameraRig(1u << Park::kLayer);
    BindImageEdition(_container,
                     Make<SampleConfig>(SourceFolder() / "sample/park/storybooks/posters/config"),
                     Make<MemoryRepo<UserInfoModel>>());
    Start();
    _service = _container->Resolve<ImageTargetArService>();
    _status = _container->Resolve<IArStatusManager>();
    _camera = _container->Resolve<ICameraProvider>()->Camera();
    Await(_service->StartService());
    TakeLog(LogLevel::Warning);  // scanning before a lens is chosen
  }

  ~PosterContentTest() override {
    _service->StopService();
    RunFrames();
    _park.reset();
  }

  static const ParkPoster& Poster(std::string_view name) {
    return *std::ranges::find(Park::Posters(), name, &ParkPoster::name);
  }

  /// Stands `distance` metres out from the poster's middle, `degrees` round to its side, and
  /// looks at it; from where the last walk ended, in steps of a few frames each, so that
  /// tracking can follow.
  void WalkTo(const ParkPoster& poster, float distance, float degrees, int steps = 1) {
    for (int step = 1; step <= steps; ++step) {
      const float along = static_cast<float>(step) / static_cast<float>(steps);
      const float angle = glm::mix(_degrees, degrees, along);
      const Quat turn = FromEuler({0, poster.yaw + angle, 0});
      const Vec3 eye = poster.centre + turn * Vec3(0, -0.1f, -glm::mix(_distance, distance, along));
      _park->Walker().Stand(eye, poster.yaw + angle, 3);
      RunFrames(4);
    }
    _distance = distance;
    _degrees = degrees;
  }

  ArTrackingState Tracking() const { return _status->CurrentStatus()->TrackingState; }
  Ref<SceneObject> Content(std::string_view lens) const {
    return AppWide<SceneManager>().SceneRoot().Find(Format("{0}(Clone)", lens));
  }

  /// Where the content stands before the AR camera, and where the poster stands before the park
  /// camera, each in the camera's own axes; and the two inward normals the same way.
  struct Placement {
    Vec3 content;
    Vec3 poster;
    Vec3 contentInward;
    Vec3 posterInward;
  };
  Placement Placed(const ParkPoster& poster) const {
    const Transform& eye = _camera->GetTransform();
    const Transform& content = Content(poster.name)->GetTransform();
    const Quat toEye = glm::inverse(eye.Rotation());
    const auto [position, rotation] = _park->Camera().TruePose();
    const Quat toParkEye = glm::inverse(rotation);
    const Vec3 posterInward = FromEuler({0, poster.yaw, 0}) * Vec3(0, 0, 1);
    return {toEye * (content.Position() - eye.Position()), toParkEye * (poster.centre - position),
            toEye * content.Forward(), toParkEye * posterInward};
  }

  std::optional<Park> _park;
  float _distance = 1.5f;
  float _degrees = 0;
  Ref<ImageTargetArService> _service;
  Ref<IArStatusManager> _status;
  Ref<Camera> _camera;
};

TEST_F(PosterContentTest, EachLensMakesItsContentAndTheSettingsGiveTheFramingLimits) {
  for (const ParkPoster& poster : Park::Posters()) {
    const auto content = Content(poster.name);
    ASSERT_TRUE(content) << poster.name;
    EXPECT_FALSE(content->IsActiveSelf()) << poster.name;
    EXPECT_TRUE(content->Find("TargetObj")) << poster.name;
  }
  EXPECT_TRUE(Content("PosterLumi")->GetComponent<Animator>());
  EXPECT_TRUE(Content("PosterCarousel")->GetComponent<Animator>());
  for (const std::string lens : {"PosterLanterns", "PosterFireworks"}) {
    const auto player = AppWide<SceneManager>().SceneRoot().Find("MediaPlayerObj");
    EXPECT_TRUE(player && player->GetComponent<VideoPlayer>()) << lens;
  }
}

TEST_F(PosterContentTest, TheContentSitsOnItsPosterAsTheCameraSeesItAndWarnsWhenTooCloseOrOblique) {
  std::vector<ImageTargetViewingError> framings;
  _service->OnViewingErrorChanged.Add(
      _service.Get(), [&](ImageTargetViewingError error) { framings.push_back(error); });
  for (const std::string lens : {"PosterLumi", "PosterFireworks"}) {
    SCOPED_TRACE(lens);
    const ParkPoster& poster = Poster(lens);
    _status->ReportFilterChange(lens);
    WalkTo(poster, 1.5f, 0);
    RunFrames(6);
    ASSERT_EQ(Tracking(), ArTrackingState::Tracked);
    EXPECT_TRUE(Content(lens)->Find("TargetObj")->IsActiveSelf());

    // In the right perspective: where the park camera truly sees the poster, facing the same way.
    const Placement placed = Placed(poster);
    EXPECT_LT(glm::distance(placed.content, placed.poster), 0.04f)
        << placed.content.x << " " << placed.content.y << " " << placed.content.z;
    EXPECT_GT(glm::dot(placed.contentInward, placed.posterInward), std::cos(glm::radians(4.0f)));
    EXPECT_EQ(_service->FramingError(), None);

    framings.clear();
    WalkTo(poster, 1.4f, 52, 10);
    EXPECT_EQ(Tracking(), ArTrackingState::Tracked);
    EXPECT_EQ(_service->FramingError(), AngleTooWide);

    WalkTo(poster, 1.4f, 0, 10);
    WalkTo(poster, 0.76f, 0, 12);
    EXPECT_EQ(Tracking(), ArTrackingState::Tracked);
    EXPECT_EQ(_service->FramingError(), DistanceTooShort);
    EXPECT_THAT(framings, testing::IsSupersetOf({AngleTooWide, DistanceTooShort, None}));

    // Turned away from it, the poster is lost and the content hides.
    WalkTo(poster, 1.5f, 0);
    _park->Walker().Stand(_park->Walker().Eye(), poster.yaw + 150, 3);
    RunFrames(8);
    EXPECT_EQ(Tracking(), ArTrackingState::Scanning);
    EXPECT_FALSE(Content(lens)->Find("TargetObj")->IsActiveSelf());
  }
}

}  // namespace
}  // namespace miravo
