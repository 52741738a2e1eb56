/*
 * Gives the scene tests a component that writes its lifecycle hooks to the shared trace and then
 * lets the test act from within them.
 */
#pragma once

#include <functional>

#include "platform/scene/physics/BoxCollider.h"
#include "support/AppTest.h"
#include "support/Trace.h"

namespace miravo {

/// Traces its hooks as "object.hook".
class Probe : public Component {
 public:
  /// Runs inside each hook, after the trace.
  std::function<void(std::string_view hook)> act;

 private:
  void Step(const std::string& hook) {
    // Traced first, so the hook is on record even if act throws or destroys the object.
    Trace::Add(Owner().Name() + "." + hook);
    if (act) act(hook);
  }

  void OnWake() override { Step("wake"); }
  void OnEnable() override { Step("enable"); }
  void OnStart() override { Step("start"); }
  void OnUpdate() override { Step("update"); }
  void OnLateUpdate() override { Step("late"); }
  void OnDisable() override { Step("disable"); }
  void OnDestroy() override { Step("destroy"); }
  void OnApplicationPause(bool isPaused) override { Step(isPaused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Step("quit"); }
};

class SceneTest : public AppTest {
 protected:
  // Has to happen before a test builds JSON that names Probe.
  SceneTest() { AppWide<ComponentRegistry>().Add<Probe>(); }
};

}  // namespace miravo
