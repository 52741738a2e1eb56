#pragma once

#include <string>

#include "platform/core/tasks/Event.h"
#include "platform/scene/Component.h"

namespace miravo {

class BoxCollider;

/// A trigger volume of the venue's area model from which an effect is meant to be watched. Only
/// the lens collider that the manager names counts; pause and disable read as leaving, a resume
/// inside as entering. Its own mesh is for authoring and goes when it wakes.
class ValidViewArea : public Component {
 public:
  /// Matched against a lens's valid-view-area ids.
  std::string Id;
  bool IsInside = false;
  Ref<BoxCollider> ValidCollider;

  Event<ValidViewArea&> OnEnterArea;
  Event<ValidViewArea&> OnExitArea;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnDisable() override;
  void OnApplicationPause(bool isPaused) override;
  void OnTriggerEnter(BoxCollider& other) override;
  void OnTriggerExit(BoxCollider& other) override;
};

}  // namespace miravo
