/*
 * Connects target observers to the status light and two child buttons to scene loading and
 * tracking reset. Button handlers follow enabling and disabling, while observer handlers last from
 * start to destruction. The light has no count of tracked targets: the latest event sets its
 * colour.
 */
#include "ar/behaviours/TrackingStatusIndicatorController.h"

#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"
#include "platform/scene/SceneManager.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/tracking/session/TrackingSession.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/graphics/Image.h"
#include "shell/composition/ModuleLaunch.h"

namespace miravo {
namespace {

// Gives null when the child or its button is absent, so the screen also works without either
// button.
Ref<Button> ChildButton(SceneObject& owner, std::string_view name) {
  const Ref<SceneObject> child = owner.Find(name);
  return child ? child->GetComponent<Button>() : nullptr;
}

/// The running application's indicator, once looked up.
struct FoundIndicator {
  Ref<TrackingStatusIndicatorController> instance;
};

}  // namespace

Ref<TrackingStatusIndicatorController> TrackingStatusIndicatorController::Instance() {
  Ref<TrackingStatusIndicatorController>& instance = AppWide<FoundIndicator>().instance;
  // Searches again whenever the kept reference is empty, so a failed search is not remembered and
  // a later call can still find an indicator.
  if (!instance) {
    instance = AppWide<SceneManager>().FindComponent<TrackingStatusIndicatorController>();
  }
  return instance;
}

void TrackingStatusIndicatorController::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("statusIndicator", _statusIndicator);
}

void TrackingStatusIndicatorController::OnEnable() {
  _backButton = ChildButton(Owner(), "Back");
  _resetButton = ChildButton(Owner(), "Reset");
  if (_backButton) _backButton->OnClick.Add(this, &TrackingStatusIndicatorController::GoBack);
  if (_resetButton) {
    _resetButton->OnClick.Add(this, &TrackingStatusIndicatorController::ResetTracking);
  }
}

void TrackingStatusIndicatorController::OnDisable() {
  // Clears the whole click list, including handlers that others added to these buttons.
  if (_backButton) _backButton->OnClick.Clear();
  if (_resetButton) _resetButton->OnClick.Clear();
}

void TrackingStatusIndicatorController::OnStart() {
  // Image and area targets alike report through their observers.
  const SceneManager& scenes = AppWide<SceneManager>();
  // Searches the persistent root too, as its objects lie outside the scene's root. Inactive
  // observers are included so that targets switched on later still report; observers created after
  // this are not picked up.
  for (SceneObject* root : {&scenes.SceneRoot(), &scenes.PersistentRoot()}) {
    for (const auto& observer : root->GetComponentsInChildren<TargetObserver>(Inactive::Included)) {
      observer->OnTargetFound.Add(this, &TrackingStatusIndicatorController::OnTargetFound);
      observer->OnTargetLost.Add(this, &TrackingStatusIndicatorController::OnTargetLost);
      _observers.push_back(observer);
    }
  }
}

void TrackingStatusIndicatorController::OnDestroy() {
  // The list from `OnStart` is used instead of a new search, so the handlers come off the same
  // observers that got them. Observers that are gone by now are skipped.
  for (const auto& observer : _observers) {
    if (observer) observer->OnTargetFound.RemoveAll(this);
    if (observer) observer->OnTargetLost.RemoveAll(this);
  }
}

void TrackingStatusIndicatorController::OnTargetFound() {
  if (_statusIndicator) _statusIndicator->SetColor(kFound);
}

void TrackingStatusIndicatorController::OnTargetLost() {
  if (_statusIndicator) _statusIndicator->SetColor(kLost);
}

void TrackingStatusIndicatorController::GoBack() {
  // Entry 0 is the module's first scene, so the list must not be empty.
  AppWide<SceneManager>().Load(std::string(ModuleLaunch::SceneList[0]));
}

void TrackingStatusIndicatorController::ResetTracking() {
  DevicePoseTracker& devicePose = AppWide<TrackingSession>().DevicePose();
  // A disabled tracker is left alone, and the press only logs a warning.
  if (devicePose.isEnabled) {
    Log::Info("Resetting tracking");
    devicePose.Reset();
  } else {
    Log::Warning("DevicePoseBehaviour is not enabled!");
  }
}

}  // namespace miravo
