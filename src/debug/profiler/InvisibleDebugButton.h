#pragma once

#include "platform/core/base/DateTime.h"
#include "platform/scene/Component.h"
#include "platform/scene/templates/Wiring.h"

namespace miravo {

/// Raises `onTrigger` after `triggerClickCount` presses anywhere on the screen, each within
/// `ClickInterval` of the one before, so that a hidden gesture can open a debug function.
class InvisibleDebugButton final : public Component {
 public:
  static constexpr Seconds ClickInterval{0.5};

  int triggerClickCount = 0;
  WiredEvent<> onTrigger;

  void FireAction() { onTrigger.Raise(); }

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  /// Throws `ArgumentOutOfRangeError` for a count of 0 or less.
  void OnStart() override;
  void OnUpdate() override;

 private:
  int _clickCount = 0;
  double _lastClickTime = 0;
};

}  // namespace miravo
