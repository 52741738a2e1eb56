/*
 * Registers the anchor's two transforms under their names, after the base component's own fields.
 */
#include "ar/effects/MagicAnchor.h"

#include "platform/scene/Transform.h"

namespace miravo {

void MagicAnchor::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("ViewingTargetTransform", ViewingTargetTransform);
  fields("EffectAnchorTransform", EffectAnchorTransform);
}

}  // namespace miravo
