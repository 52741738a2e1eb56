#pragma once

#include <vector>

#include "platform/scene/SceneObject.h"

namespace miravo {

class Button;
class Image;
class TargetObserver;

/// The tracking check screen: a light that turns green while any target of the scene is tracked and
/// red once one is lost, a "Back" button to the module's first scene and a "Reset" button that
/// starts the device's pose tracking afresh.
class TrackingStatusIndicatorController : public Component {
 public:
  static constexpr Color kFound{0, 1, 0, 0.5F};
  static constexpr Color kLost{1, 0, 0, 0.5F};

  /// The one in the scene, found on first use and kept while it lives.
  static Ref<TrackingStatusIndicatorController> Instance();

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnTargetFound();
  void OnTargetLost();
  void GoBack();
  void ResetTracking();

  Ref<Image> _statusIndicator;
  Ref<Button> _backButton;
  Ref<Button> _resetButton;
  std::vector<Ref<TargetObserver>> _observers;
};

}  // namespace miravo
