#pragma once

#include <optional>

#include "platform/render/drawing/Camera.h"
#include "platform/scene/templates/Wiring.h"

namespace miravo {

/// Makes the colliders on and below its object something that `SelectByFinger` can pick. It stays
/// selected for as long as that finger is down.
class FingerSelectable final : public Component {
 public:
  WiredEvent<> OnSelected;
  WiredEvent<> OnDeselected;

  std::optional<int> SelectingFinger() const { return _finger; }
  /// Does nothing while another finger holds it.
  void Select(int finger);

  void Fields(FieldList& fields) override;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override { Deselect(); }

 private:
  void Deselect();

  std::optional<int> _finger;
};

/// Selects what a finger comes down on in the scene, unless a widget catches it.
class SelectByFinger final : public Component {
 public:
  /// Empty for the main camera.
  Ref<Camera> camera;

  void Fields(FieldList& fields) override;

 protected:
  void OnUpdate() override;
};

}  // namespace miravo
