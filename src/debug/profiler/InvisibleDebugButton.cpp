/*
 * Counts presses in quick succession and fires when the run reaches the configured count.
 */
#include "debug/profiler/InvisibleDebugButton.h"

#include "platform/core/base/Errors.h"
#include "platform/core/loop/Clock.h"
#include "platform/widgets/input/Input.h"

namespace miravo {

void InvisibleDebugButton::OnStart() {
  if (triggerClickCount <= 0) {
    throw ArgumentOutOfRangeError("Trigger click count must be greater than 0");
  }
}

void InvisibleDebugButton::OnUpdate() {
  if (!AppWide<Input>().FingerCameDown()) return;
  const double now = AppWide<Clock>().Time();
  // Only the gap to the previous press matters: presses at 0.0, 0.4 and 0.8 s count 1, 2, 3, while
  // a next one at 1.4 s starts again at 1.
  const bool isQuick = _clickCount > 0 && now - _lastClickTime < ClickInterval.count();
  _clickCount = isQuick ? _clickCount + 1 : 1;
  _lastClickTime = now;
  if (_clickCount != triggerClickCount) return;
  // Starting over here lets six quick presses fire twice for a count of 3.
  _clickCount = 0;
  FireAction();
}

void InvisibleDebugButton::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("triggerClickCount", triggerClickCount);
  fields("onTrigger", onTrigger);
}

void InvisibleDebugButton::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("FireAction", this, &InvisibleDebugButton::FireAction);
}

}  // namespace miravo
