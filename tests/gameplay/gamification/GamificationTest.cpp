/*
 * Checks that the gamification objects are spawned from their templates once the content is up to
 * date, and that the spawned camera reaches the right gestures. The fixture writes three small
 * templates and binds the manager; a test then starts the services and fires the signal that ends
 * the patch update. The results are read back from the scene by component type, sleeping objects
 * included.
 */
#include "content/update/PatchUpdateSignalBus.h"
#include "gameplay/gamification/GamificationComponents.h"
#include "gameplay/gamification/GamificationSetup.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/drawing/Camera.h"
#include "platform/widgets/gestures/DragToTranslate.h"
#include "platform/widgets/gestures/SelectByFinger.h"
#include "platform/widgets/graphics/Image.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

class GamificationTest : public UiTest {
 protected:
  GamificationTest() {
    RegisterRenderComponents();
    RegisterGamificationComponents();
    // The templates have to be on disk before the signal is fired, since that is when they are
    // spawned. A test that wants one to be missing removes it before StartWithContent.
    WriteFile(std::string(GamificationManager::CameraPath), R"({"Camera": {}})");
    // A gesture that the template gave a camera of its own keeps it only where none is handed over.
    WriteFile(std::string(GamificationManager::TouchPresetPath), R"({
      "TransformRelatedTouchPreset": {}, "SelectByFinger": {},
      "children": [{"name": "Hand", "SelectByFinger": {}}, {"name": "Other", "DragToTranslate": {}}]})");
    // Lantern carries both gestures, so that the setup can be seen to pass over its selection;
    // Asleep shows that an inactive drag is passed over too.
    WriteFile(std::string(GamificationManager::GameSetupPath), R"({
      "GamificationSetupTransformRelated": {},
      "children": [{"name": "Lantern", "DragToTranslate": {}, "SelectByFinger": {}},
                   {"name": "Asleep", "active": false, "DragToTranslate": {}}]})");
    _container->Bind<SubSceneObjectManager>();
    _container->Bind<PatchUpdateSignalBus>();
    _container->Bind<GamificationManager>().AsInterfacesAndSelf();
  }

  /// Starts the storybook's services and brings its content up to date.
  void StartWithContent() {
    Start();
    _container->Resolve<PatchUpdateSignalBus>()->FireOnFinishPatchUpdateSignal();
    RunFrames(3);
  }

  template <class T>
  static std::vector<Ref<T>> All() {
    // Inactive objects are included, or the sleeping drag would drop out of the expected list
    // unnoticed.
    return AppWide<SceneManager>().SceneRoot().GetComponentsInChildren<T>(Inactive::Included);
  }
  // Gives null for several cameras as well as for none, so a test that asserts a result also
  // asserts that exactly one camera was spawned.
  static Ref<Camera> TheCamera() {
    const auto cameras = All<Camera>();
    return cameras.size() == 1 ? cameras[0] : nullptr;
  }
};

TEST_F(GamificationTest, NothingIsMadeBeforeTheContentIsUpToDate) {
  Start();
  RunFrames(3);
  EXPECT_FALSE(TheCamera());
  EXPECT_TRUE(TakeLog(LogLevel::Warning).empty());
}

TEST_F(GamificationTest, ThePresetsFingersAndTheSetupsDragsUseTheSpawnedCamera) {
  StartWithContent();
  const Ref<Camera> camera = TheCamera();
  ASSERT_TRUE(camera);
  // The preset hands the camera to its selections, the setup to its drags, and neither to the
  // other kind or to what is asleep.
  std::vector<std::string> given;
  for (const auto& select : All<SelectByFinger>()) {
    given.push_back(select->Owner().Name() +
                    ":select:" + (select->camera == camera ? "ray" : "own"));
  }
  for (const auto& drag : All<DragToTranslate>()) {
    given.push_back(drag->Owner().Name() + ":drag:" + (drag->camera == camera ? "ray" : "own"));
  }
  // Selections come first and drags second, each in scene order, which places the preset's objects
  // before the setup's. "ray" means the spawned camera was handed over: Lantern therefore appears
  // twice, as "own" for its selection and as "ray" for its drag.
  EXPECT_EQ(given,
            (std::vector<std::string>{"Preset_TransformRelated(Clone):select:ray",
                                      "Hand:select:ray", "Lantern:select:own", "Other:drag:own",
                                      "Lantern:drag:ray", "Asleep:drag:own"}));
}

TEST_F(GamificationTest, AMissingTemplateIsLoggedAndTheOthersStillGetTheCamera) {
  // The constructor has written this template already; removing it before the start makes its load
  // fail while the camera and the setup can still be spawned.
  std::filesystem::remove(Folder() / GamificationManager::TouchPresetPath);
  StartWithContent();
  EXPECT_FALSE(TakeLog(LogLevel::Warning).empty());
  ASSERT_TRUE(TheCamera());
  for (const auto& drag : All<DragToTranslate>()) {
    // Asleep is a drag as well but is never handed the camera, so the check is limited to Lantern.
    if (drag->Owner().Name() == "Lantern") EXPECT_EQ(drag->camera, TheCamera());
  }
}

TEST_F(GamificationTest, AnEnabledPresetLetsTouchesPassTheHostReceiversBlankBackground) {
  LoadScene(R"([{"name": "NativeMessageReceiver", "children": [{"name": "Canvas", "children": [
    {"name": "BlankBgSwitcher", "children": [{"name": "Image", "RectTransform": {}, "Image": {}}]}]}]}])");
  const auto image = AppWide<SceneManager>().Find("Image")->GetComponent<Image>();
  // Shows that the image does catch touches at first, so that the later false is the preset's
  // doing.
  ASSERT_TRUE(image->IsRaycastTarget());
  Build(R"({"TransformRelatedTouchPreset": {}})");
  RunFrames();
  EXPECT_FALSE(image->IsRaycastTarget());
}

}  // namespace
}  // namespace miravo
