#pragma once

#include "platform/scene/Component.h"

namespace miravo {

class Transform;

/// Marks, in a magic area's model, where a magic's effects are placed and which point the visitor
/// must face to see them. Both are set in the template.
class MagicAnchor : public Component {
 public:
  Ref<Transform> ViewingTargetTransform;
  Ref<Transform> EffectAnchorTransform;

  void Fields(FieldList& fields) override;
};

}  // namespace miravo
