/*
 * Publishes the trackers' fields and methods under the names that templates use, and links a
 * toggle's change event to firing the record. Each override calls its base first, so a toggle
 * offers both "_aaTrackingValue" and "_toggle".
 */
#include "hostbridge/analytics/AAComponents.h"

#include "platform/scene/templates/References.h"
#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/controls/Toggle.h"

namespace miravo {

void AATracker::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_aaTrackingValue", _aaTrackingValue);
}

void AATracker::Methods(MethodList& methods) {
  Component::Methods(methods);
  // The quoted name is what a template refers to, so renaming it here means changing the templates
  // too.
  methods("FireAATracking", this, &AATracker::FireAATracking);
}

void AAButton::Methods(MethodList& methods) {
  AATracker::Methods(methods);
  methods("SetValueName", this, &AAButton::SetValueName);
}

void AAToggle::Fields(FieldList& fields) {
  AATracker::Fields(fields);
  fields("_toggle", _toggle);
}

void AAToggle::OnEnable() {
  if (_toggle) _toggle->OnValueChanged.Add(this, &AAToggle::OnValueChanged);
}

// Mirrors OnEnable, so that enabling the component again does not leave two listeners firing the
// record twice.
void AAToggle::OnDisable() {
  if (_toggle) _toggle->OnValueChanged.Remove(this, &AAToggle::OnValueChanged);
}

void AAToggle::OnValueChanged(bool isOn) {
  if (isOn) FireAATracking();
}

}  // namespace miravo
