/*
 * Drives the torch by calling Android's camera2 service over the Java bridge. Initialize fetches
 * the keys and the camera manager, with which Probe finds out whether a camera has a torch and how
 * strong it gets. SetOperatingCamera keeps the probed id, and both torch calls read it from there,
 * so Initialize has to run first and a camera has to be chosen before the torch reacts. The keys,
 * the manager, the id and the greatest strength live in app-wide objects, not in the provider.
 */
#include "hostbridge/torch/StandaloneFlashLightProvider.h"

#include <cmath>
#include <optional>
#include <regex>

#include "platform/core/base/Format.h"
#include "platform/device/Phone.h"

namespace miravo {
namespace {

constexpr auto kCharacteristics = "android/hardware/camera2/CameraCharacteristics";
constexpr auto kKeyType = "Landroid/hardware/camera2/CameraCharacteristics$Key;";
constexpr auto kGet = "(Landroid/hardware/camera2/CameraCharacteristics$Key;)Ljava/lang/Object;";

IJavaBridge& Java() { return AppWide<Phone>().Java(); }
AndroidNativeFlashLightCall& Calls() { return AppWide<AndroidNativeFlashLightCall>(); }
const std::string& CameraId() { return AppWide<NativeBridge>().cameraDeviceName; }

void LogJavaFailure() { Log::Exception(std::current_exception()); }

/// The id as it is handed to the camera service, read again there; none, with a warning, if empty.
std::optional<std::string> CameraIdToCall() {
  if (CameraId().empty()) {
    Log::Warning("Camera id is null or empty.");
    return std::nullopt;
  }
  return CameraId();
}

}  // namespace

void StandaloneFlashLightProvider::Initialize() {
  try {
    IJavaBridge& java = Java();
    auto& calls = Calls();
    // The keys outlive Dispose, so a later Initialize only fetches the manager again. Only the
    // first key is tested: a strength key that could not be read is not tried again in the same
    // run.
    if (!calls.torchAvailableKey) {
      calls.torchAvailableKey = JavaAs<JavaObject>(
          java.GetStaticField(kCharacteristics, "FLASH_INFO_AVAILABLE", kKeyType));
      // Has a try of its own, because a missing strength field must not end the initialization:
      // the torch can still be switched without it.
      try {
        calls.torchMaxLevelKey = JavaAs<JavaObject>(
            java.GetStaticField(kCharacteristics, "FLASH_TORCH_STRENGTH_MAX_LEVEL", kKeyType));
      } catch (const JavaError&) {
        LogJavaFailure();
      }
    }
    calls.cameraManager = JavaAs<JavaObject>(java.Call(java.CurrentActivity(), "getSystemService",
                                                       "(Ljava/lang/String;)Ljava/lang/Object;",
                                                       std::string("camera")));
    const auto ids = JavaAs<std::vector<std::string>>(
        java.Call(calls.cameraManager, "getCameraIdList", "()[Ljava/lang/String;"));
    // Stops at the first camera with a torch, whose strength then stays in maxTorchLevel. The id
    // found is not stored; choosing the camera is left to SetOperatingCamera.
    for (const std::string& id : ids) {
      if (const auto found = Probe(id); found && !found->empty()) break;
    }
  } catch (const Error&) {
    LogJavaFailure();
  }
}

void StandaloneFlashLightProvider::Dispose() { Calls().cameraManager = {}; }

std::optional<std::string> StandaloneFlashLightProvider::Probe(const std::string& cameraName) {
  if (cameraName.empty()) {
    Log::Warning("Camera name is null or empty.");
    return std::nullopt;
  }
  Log::Info("Trying to set camera device to `" + cameraName + "`.");
  try {
    // The search matches anywhere in the name: "Camera 1" and "Back Camera 1" both give "1", while
    // "0" does not match and is used whole.
    static const std::regex kCameraName("Camera (.+)");
    std::smatch match;
    std::string id =
        std::regex_search(cameraName, match, kCameraName) ? match[1].str() : cameraName;

    IJavaBridge& java = Java();
    auto& calls = Calls();
    const auto characteristics =
        java.Call(calls.cameraManager, "getCameraCharacteristics",
                  "(Ljava/lang/String;)Landroid/hardware/camera2/CameraCharacteristics;", id);
    if (!std::holds_alternative<JavaObject>(characteristics)) return std::nullopt;
    const auto available =
        java.Call(std::get<JavaObject>(characteristics), "get", kGet, calls.torchAvailableKey);
    // The Java side answers with a boxed Boolean, or with null for a key that the camera does not
    // report; a result without an object therefore counts as no torch.
    if (!std::holds_alternative<JavaObject>(available) ||
        !JavaAs<bool>(java.Call(std::get<JavaObject>(available), "booleanValue", "()Z"))) {
      return std::nullopt;
    }
    // Set back first, so that a camera without a strength of its own does not inherit the one of
    // the camera probed before.
    calls.maxTorchLevel = 1;
    if (calls.torchMaxLevelKey) {
      const auto level =
          java.Call(std::get<JavaObject>(characteristics), "get", kGet, calls.torchMaxLevelKey);
      if (std::holds_alternative<JavaObject>(level)) {
        calls.maxTorchLevel =
            JavaAs<int32_t>(java.Call(std::get<JavaObject>(level), "intValue", "()I"));
      }
    }
    return id;
  } catch (const Error&) {
    LogJavaFailure();
    return std::nullopt;
  }
}

void StandaloneFlashLightProvider::SetOperatingCamera(std::string cameraName) {
  // A failed probe clears the id, so the torch calls then only warn instead of driving the camera
  // chosen earlier.
  AppWide<NativeBridge>().cameraDeviceName = Probe(cameraName).value_or("");
  Log::Info("Operating camera is set to " + cameraName + ".");
}

bool StandaloneFlashLightProvider::HasCamera() {
  if (CameraId().empty()) {
    Log::Warning("No camera device is set.");
    return false;
  }
  return true;
}

void StandaloneFlashLightProvider::SetFlashLight(bool enable) {
  if (HasCamera()) {
    if (const auto id = CameraIdToCall()) {
      try {
        Java().Call(Calls().cameraManager, "setTorchMode", "(Ljava/lang/String;Z)V", *id, enable);
      } catch (const Error&) {
        LogJavaFailure();
      }
    }
  }
  Log::Info(Format("Torch is {0}.", enable ? "enabled" : "disabled"));
}

void StandaloneFlashLightProvider::SetFlashLightLevel(float level) {
  if (HasCamera()) {
    // In single precision, so that 5 × 0.7 is the half 3.5; the default rounding mode takes
    // halves to the even neighbour.
    const float share = static_cast<float>(Calls().maxTorchLevel) * level;
    // With a greatest strength of 5, level 0.5 gives 2.5 and so strength 2, while level 0.7 gives
    // 3.5 and so strength 4.
    const auto strength = static_cast<int32_t>(std::nearbyint(share));
    if (const auto id = CameraIdToCall()) {
      try {
        Java().Call(Calls().cameraManager, "turnOnTorchWithStrengthLevel", "(Ljava/lang/String;I)V",
                    *id, strength);
      } catch (const Error&) {
        LogJavaFailure();
      }
    }
  }
  Log::Info(Format("Torch level is set to {0}.", level));
}

}  // namespace miravo
