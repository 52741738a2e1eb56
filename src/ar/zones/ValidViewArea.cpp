/*
 * Reports entering and leaving for the one collider in `ValidCollider`, compared by address; until
 * that is set, no contact counts. Pause and disable leave `IsInside` as it is, which is how a
 * resume knows whether to report entering again.
 */
#include "ar/zones/ValidViewArea.h"

#include "platform/render/objects/MeshRenderer.h"
#include "platform/scene/physics/BoxCollider.h"

namespace miravo {

void ValidViewArea::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("Id", Id);
}

void ValidViewArea::OnWake() {
  if (const auto renderer = Owner().GetComponent<MeshRenderer>()) renderer->Destroy();
  if (const auto filter = Owner().GetComponent<MeshFilter>()) filter->Destroy();
}

void ValidViewArea::OnDisable() { OnExitArea.Raise(*this); }

void ValidViewArea::OnApplicationPause(bool isPaused) {
  if (isPaused) {
    OnExitArea.Raise(*this);
  } else if (IsInside) {
    OnEnterArea.Raise(*this);
  }
}

void ValidViewArea::OnTriggerEnter(BoxCollider& other) {
  if (&other != ValidCollider.Get()) return;
  // Set before the raise, so a handler already reads the new value.
  IsInside = true;
  OnEnterArea.Raise(*this);
}

void ValidViewArea::OnTriggerExit(BoxCollider& other) {
  if (&other != ValidCollider.Get()) return;
  IsInside = false;
  OnExitArea.Raise(*this);
}

}  // namespace miravo
