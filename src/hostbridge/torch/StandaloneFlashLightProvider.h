#pragma once

#include <optional>
#include <string>

#include "hostbridge/torch/IFlashLightProvider.h"
#include "platform/device/JavaBridge.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The camera that the torch calls drive, for the whole run: `AppWide<NativeBridge>()`.
struct NativeBridge {
  /// The id that `SetOperatingCamera` chose; empty until then, and for a camera without a torch.
  std::string cameraDeviceName;
};

/// Android's camera service and what the run has learnt of it:
/// `AppWide<AndroidNativeFlashLightCall>()`.
struct AndroidNativeFlashLightCall {
  JavaObject cameraManager;
  JavaObject torchAvailableKey;
  /// None on Android versions without torch strengths.
  JavaObject torchMaxLevelKey;
  /// Of the last camera that was probed: 1 where the camera or the OS reports none.
  int maxTorchLevel = 1;
};

/// Switches and dims the torch through Android's camera service. Nothing reaches the caller: a
/// failure of the Java side is logged, and a torch call without a camera with a torch only warns.
class StandaloneFlashLightProvider
    : public Service<IFlashLightProvider, IInitializable, IDisposable> {
 public:
  /// Reads the characteristics' keys once a run, takes the camera service, and learns the torch
  /// strength of the first camera that has a torch.
  void Initialize() override;
  /// Lets go of the camera service, and leaves the torch as it is.
  void Dispose() override;

  /// "Camera 1" names the camera with the id 1; any other name is the id itself.
  void SetOperatingCamera(std::string cameraName) override;
  void SetFlashLight(bool enable) override;
  /// The strength is the level's share of the greatest, rounded half to even.
  void SetFlashLightLevel(float level) override;

 private:
  /// The camera's id if it has a torch; its greatest strength is then remembered.
  std::optional<std::string> Probe(const std::string& cameraName);
  /// Whether there is a camera to drive, else a warning.
  static bool HasCamera();
};

}  // namespace miravo
