/*
 * Reacts to the end of a patch update by unsubscribing and starting a detached spawn, which awaits
 * three templates and then passes the camera down through the virtual AssignRayCamera. The two
 * overrides differ only in the gesture type they look for. Separately from that chain, a touch
 * preset finds the background image by its path when it is enabled and turns off its raycast
 * target.
 */
#include "gameplay/gamification/GamificationSetup.h"

#include "content/update/PatchUpdateSignalBus.h"
#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/gestures/DragToTranslate.h"
#include "platform/widgets/gestures/SelectByFinger.h"
#include "platform/widgets/graphics/Image.h"
#include "shell/objects/SubSceneObjectManager.h"

namespace miravo {
namespace {

/// The active gestures of a kind on the object and below it get the camera; a null one changes
/// nothing.
template <class Gesture>
void GiveCamera(const SceneObject& root, const Ref<Camera>& rayCamera) {
  if (!rayCamera) return;
  for (const auto& gesture : root.GetComponentsInChildren<Gesture>()) gesture->camera = rayCamera;
}

}  // namespace

void TouchPresetBase::OnEnable() {
  const std::string_view path = BlankBackgroundPath;
  // The path is split at its first slash: the scene manager looks up "NativeMessageReceiver", and
  // the object found looks up the rest, "Canvas/BlankBgSwitcher/Image". If either lookup finds
  // nothing, the preset carries on without touching any image.
  const size_t top = path.find('/');
  const Ref<SceneObject> receiver = AppWide<SceneManager>().Find(path.substr(0, top));
  const Ref<SceneObject> background = receiver ? receiver->Find(path.substr(top + 1)) : nullptr;
  if (!background) return;
  if (const auto image = background->GetComponent<Image>()) image->SetRaycastTarget(false);
}

void TransformRelatedTouchPreset::AssignRayCamera(const Ref<Camera>& rayCamera) {
  GiveCamera<SelectByFinger>(Owner(), rayCamera);
}

void GamificationSetupTransformRelated::AssignRayCamera(const Ref<Camera>& rayCamera) {
  GiveCamera<DragToTranslate>(Owner(), rayCamera);
}

GamificationManager::GamificationManager(Ref<SubSceneObjectManager> sceneObjectManager,
                                         Ref<PatchUpdateSignalBus> signalBus)
    : _sceneObjectManager(std::move(sceneObjectManager)), _signalBus(std::move(signalBus)) {}

void GamificationManager::Initialize() {
  _signalBus->OnFinishPatchUpdateSignal.Add(this, &GamificationManager::OnContentReady);
}

// Also called by OnContentReady, so whatever is added here runs when the content is ready, before
// the spawn starts.
void GamificationManager::Dispose() {
  _signalBus->OnFinishPatchUpdateSignal.Remove(this, &GamificationManager::OnContentReady);
}

Task<> GamificationManager::OnContentReady() {
  // Unsubscribing before the spawn keeps a later patch signal from setting up a second game.
  Dispose();
  // The landing page need not wait for the game.
  Spawn().Forget();
  co_return;
}

Task<> GamificationManager::Spawn() {
  const auto camera =
      co_await _sceneObjectManager->InstantiateGameObject<Camera>(std::string(CameraPath));
  const auto touchPreset = co_await _sceneObjectManager->InstantiateGameObject<TouchPresetBase>(
      std::string(TouchPresetPath));
  const auto gameSetup = co_await _sceneObjectManager->InstantiateGameObject<GamificationSetupBase>(
      std::string(GameSetupPath));
  // The camera is handed over only after both objects exist, because their gestures are looked up
  // at that moment. Each null check skips just the object that could not be made.
  if (touchPreset) touchPreset->AssignRayCamera(camera);
  if (gameSetup) gameSetup->AssignRayCamera(camera);
}

}  // namespace miravo
