#pragma once

#include "platform/widgets/Widget.h"

namespace miravo {

/// Fades its object and all below it, or takes them out of the fingers' reach.
class CanvasGroup final : public Widget {
 public:
  float alpha = 1;
  /// False disables the controls, which still catch fingers.
  bool interactable = true;
  /// False lets fingers through to what is behind.
  bool blocksRaycasts = true;

  /// Whether every running group on the object and above it is interactable.
  static bool AllowInteraction(const SceneObject& object);

  void Fields(FieldList& fields) override;
};

}  // namespace miravo
