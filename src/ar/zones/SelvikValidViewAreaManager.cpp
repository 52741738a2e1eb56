/*
 * Keeps the list of zones the AR camera stands in from two sources: the enter and exit events of
 * the tagged volumes, and a direct query of the physics when the volumes are registered or a lens
 * collider is made. Those two steps may come in either order, because both go through
 * `AdoptLensCollider`, which rebuilds the list from scratch. Between rebuilds the events alone add
 * and remove zones. Listeners are told when the list changes, except on `Dispose`, which empties
 * it silently.
 */
#include "ar/zones/SelvikValidViewAreaManager.h"

#include <algorithm>

#include "ar/camera/ICameraProvider.h"
#include "ar/zones/ValidViewArea.h"
#include "content/tags/ISceneObjectTagService.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/render/drawing/Camera.h"
#include "platform/scene/physics/Physics.h"

namespace miravo {
namespace {

constexpr std::string_view kLogPrefix = "[SelvikValidViewAreaManager] ";

/// Whether the physics has told the volume that the collider is inside it.
bool IsTouching(const ValidViewArea& area, const BoxCollider& lensCollider) {
  const auto& physics = AppWide<Physics>();
  // One touching box is enough, so a volume may be built from several colliders on the same
  // object.
  return std::ranges::any_of(area.Owner().GetComponents<BoxCollider>(), [&](const auto& own) {
    return physics.AreTouching(*own, lensCollider);
  });
}

}  // namespace

SelvikValidViewAreaManager::SelvikValidViewAreaManager(Ref<ICameraProvider> cameraProvider,
                                                       Ref<ISceneObjectTagService> tagService,
                                                       Ref<IArStatusManager> arStatusManager)
    : _cameraProvider(std::move(cameraProvider)),
      _tagService(std::move(tagService)),
      _arStatusManager(std::move(arStatusManager)) {}

void SelvikValidViewAreaManager::Initialize() {
  _arStatusManager->OnTrackingStateChanged.Add(this,
                                               &SelvikValidViewAreaManager::OnTrackingStateChanged);
}

void SelvikValidViewAreaManager::Dispose() {
  _arStatusManager->OnTrackingStateChanged.Remove(
      this, &SelvikValidViewAreaManager::OnTrackingStateChanged);
  UnregisterValidViewAreas();
  // The AR camera belongs to the project and outlasts the venue's scene: each visit would leave
  // its collider there.
  if (_validViewLensCollider) _validViewLensCollider->Owner().Destroy();
}

void SelvikValidViewAreaManager::SpawnLensCollider() {
  const Ref<Camera> camera = _cameraProvider->Camera();
  if (!camera) {
    Log::Error(std::string(kLogPrefix) +
               "Could not resolve main Camera after AR service started. Cannot create view area "
               "object.");
    return;
  }
  SceneObject& cameraObject = camera->Owner();
  // The lens view opens again on the same camera: the collider it left there still serves.
  const bool isAttached =
      _validViewLensCollider && _validViewLensCollider->Owner().Parent().Get() == &cameraObject;
  if (!isAttached) {
    // An existing collider gets here only when it does not hang under this camera; it is replaced,
    // not moved.
    if (_validViewLensCollider) _validViewLensCollider->Owner().DestroyNow();
    const auto lens = SceneObject::Create(std::string(kLensColliderName), cameraObject);
    _validViewLensCollider = lens->AddComponent<BoxCollider>();
    lens->AddComponent<RigidBody>();
    // Volumes registered earlier hold no collider or the old one; this hands them the new one and
    // lists those it already touches.
    AdoptLensCollider(_inRangeList);
  }
  Log::Info(std::string(kLogPrefix) + "Successfully attached ValidViewLensCollider to " +
            cameraObject.Name() + ".");
}

void SelvikValidViewAreaManager::OnTrackingStateChanged(ArTrackingState state,
                                                        ArTrackingState /*previous*/) {
  if (state == ArTrackingState::Tracked) RegisterValidViewAreas();
}

void SelvikValidViewAreaManager::RegisterValidViewAreas() {
  // Copied before unregistering clears the list, so that `AdoptLensCollider` can tell whether
  // anything changed: a repeated `Tracked` that yields an equal list raises nothing.
  const std::vector<Ref<ValidViewArea>> before = _inRangeList;
  // Must precede the new lookup, since the handlers come off the volumes in the old list.
  UnregisterValidViewAreas();
  _validViewAreaList = _tagService->GetTaggedObjects<ValidViewArea>(kValidViewAreaTag);
  for (const auto& area : _validViewAreaList) {
    area->OnEnterArea.Add(this, &SelvikValidViewAreaManager::OnEnterArea);
    area->OnExitArea.Add(this, &SelvikValidViewAreaManager::OnExitArea);
  }
  AdoptLensCollider(before);
}

void SelvikValidViewAreaManager::UnregisterValidViewAreas() {
  for (const auto& area : _validViewAreaList) {
    if (!area) continue;
    area->OnEnterArea.Remove(this, &SelvikValidViewAreaManager::OnEnterArea);
    area->OnExitArea.Remove(this, &SelvikValidViewAreaManager::OnExitArea);
  }
  _inRangeList.clear();
}

// `before` is taken by value, because `SpawnLensCollider` passes `_inRangeList` itself, which is
// cleared here ahead of the comparison.
void SelvikValidViewAreaManager::AdoptLensCollider(std::vector<Ref<ValidViewArea>> before) {
  // The physics tells of an overlap only once, when it begins. A volume that the visitor already
  // stood in before it heard of this collider is therefore listed from what the physics knows.
  _inRangeList.clear();
  for (const auto& area : _validViewAreaList) {
    if (!area) continue;
    area->ValidCollider = _validViewLensCollider;
    area->IsInside = _validViewLensCollider && IsTouching(*area, *_validViewLensCollider);
    // A disabled volume may keep `IsInside` but is not listed, in line with the exit it raises on
    // being disabled.
    if (area->IsInside && area->IsActiveAndEnabled()) _inRangeList.push_back(area);
  }
  // Order counts in this comparison, so the same zones in another order are announced too.
  if (_inRangeList != before) OnValidViewAreaChanged.Raise();
}

void SelvikValidViewAreaManager::OnEnterArea(ValidViewArea& area) {
  // A second entry for the same zone would stay behind after its exit, which erases only one.
  if (std::ranges::count(_inRangeList, Ref<ValidViewArea>(area)) > 0) {
    Log::Warning(std::string(kLogPrefix) + "Attempted to add area " + area.Owner().Name() +
                 " which is already in the active list.");
    return;
  }
  _inRangeList.emplace_back(area);
  Log::Info(Format(std::string(kLogPrefix) + "Entered valid view area: {0}. Active areas: {1}",
                   area.Owner().Name(), _inRangeList.size()));
  OnValidViewAreaChanged.Raise();
}

void SelvikValidViewAreaManager::OnExitArea(ValidViewArea& area) {
  const auto found = std::ranges::find(_inRangeList, Ref<ValidViewArea>(area));
  // Happens in normal running too: a volume raises its exit on every disable and pause, even when
  // the camera was not inside.
  if (found == _inRangeList.end()) {
    Log::Warning(std::string(kLogPrefix) + "Attempted to remove area " + area.Owner().Name() +
                 " which is not in the active list.");
    return;
  }
  _inRangeList.erase(found);
  OnValidViewAreaChanged.Raise();
}

}  // namespace miravo
