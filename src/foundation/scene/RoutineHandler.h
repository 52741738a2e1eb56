#pragma once

#include "platform/scene/Component.h"

namespace miravo {

/// Hosts routines for code that has no component of its own. It survives scene loads, and goes,
/// with its routines, when it is disabled.
class RoutineHandler : public Component {
 public:
  /// Creates the host when there is none.
  static Ref<RoutineHandler> instance();

  /// Hands a routine to the host, which carries it across scene loads unless its own owner goes
  /// with the scene. Its error is logged, and stopping the result stops it.
  static Task<> StartStaticCoroutine(Task<> routine);

 private:
  void OnDisable() override;
  Task<> Carry(Task<> routine);
};

}  // namespace miravo
