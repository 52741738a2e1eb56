/*
 * Loads the profile named by a lens setting and puts it on the AR camera's volume. `Setup` filters
 * out missing input and returns while the load may still be running.
 */
#include "ar/camera/PostProcessProfile.h"

#include "content/config/AppConfigModels.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/post/PostProcessVolume.h"

namespace miravo {

void PostProcessProfile::Setup(Ref<LensViewSettingDataModel> model) {
  if (!model) {
    return Log::Error("LensViewSettingDataModel is null. Cannot setup post process profile.");
  }
  if (!model->PostProcessProfilePath) {
    // A lens view without a look of its own is a setting, not a fault.
    return Log::Info("PostProcessProfilePath is null. Cannot setup post process profile.");
  }
  Apply(*model->PostProcessProfilePath).Forget();
}

// The path is taken by value because the task can outlive the caller's model. The camera is
// fetched after the load, and the old profile stays until then.
Task<> PostProcessProfile::Apply(std::string path) {
  const Ref<VolumeProfile> profile = co_await _assetLoader->LoadAsset<VolumeProfile>(path);
  const Ref<Camera> camera = _cameraProvider->Camera();
  const Ref<PostProcessVolume> volume =
      camera ? camera->Owner().GetComponent<PostProcessVolume>() : nullptr;
  if (!volume) {
    throw InvalidOperationError("The AR camera has no post-processing volume for the profile " +
                                path + ".");
  }
  volume->profile = profile;
}

}  // namespace miravo
