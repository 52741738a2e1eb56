#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/tasks/Event.h"
#include "platform/device/HostApp.h"
#include "platform/device/JavaBridge.h"

namespace miravo {

/// The Java side of the simulated Android phone: the few classes that the module calls, and the
/// host's class. Anything else throws `JavaError`, as a missing class or method would, and so
/// does a call whose signature differs from Android's. Unlike a phone's, it serves the main
/// thread only.
class SimulatedJava final : public Object, public IJavaBridge {
 public:
  static constexpr std::string_view kHostClass = "com/vantor/miravo/unity/MIRAVOUnityUtils";

  struct TorchCamera {
    std::string id;
    bool hasTorch = true;
    /// What the OS reports as the strongest level; none where it reports nothing.
    std::optional<int> maxStrength;
    bool isTorchOn = false;
    int strength = 0;
  };

  /// An intent that an activity was started with.
  struct Intent {
    std::string action;
    /// The URI's text, such as "package:com.example.app".
    std::string data;
    std::vector<std::string> categories;
    int32_t flags = 0;
  };

  /// `Build.VERSION.SDK_INT`. Torch strength levels exist from 33 on.
  int32_t sdkLevel = 34;
  std::string packageName = "com.vantor.miravo.player";
  /// A back camera with a dimmable torch, and a front camera without one.
  std::vector<TorchCamera> cameras{{.id = "0", .maxStrength = 5}, {.id = "1", .hasTorch = false}};
  std::vector<Intent> startedActivities;

  /// Hears what the module says to the host's class.
  Ref<IHostApp> host;

  TorchCamera* FindCamera(std::string_view id);

  JavaValue GetStaticField(std::string_view className, std::string_view field,
                           std::string_view signature) override;
  JavaValue CallStatic(std::string_view className, std::string_view method,
                       std::string_view signature, std::span<const JavaValue> arguments) override;
  JavaValue Call(const JavaObject& object, std::string_view method, std::string_view signature,
                 std::span<const JavaValue> arguments) override;
  JavaObject New(std::string_view className, std::string_view signature,
                 std::span<const JavaValue> arguments) override;
  JavaObject CurrentActivity() override;

  using IJavaBridge::Call;
  using IJavaBridge::CallStatic;
  using IJavaBridge::New;
};

}  // namespace miravo
