#pragma once

#include "ar/camera/ICameraProvider.h"
#include "ar/camera/IPostProcessProfile.h"
#include "content/bundles/IAssetLoader.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Loads the profile that the lens-view settings name and puts it on the AR camera's volume.
class PostProcessProfile : public Service<IPostProcessProfile> {
 public:
  PostProcessProfile(Ref<IAssetLoader> assetLoader, Ref<ICameraProvider> cameraProvider)
      : _assetLoader(std::move(assetLoader)), _cameraProvider(std::move(cameraProvider)) {}

  void Setup(Ref<LensViewSettingDataModel> model) override;

 private:
  /// Fails, and so is logged, when the AR camera has no volume or the profile cannot load.
  Task<> Apply(std::string path);

  Ref<IAssetLoader> _assetLoader;
  Ref<ICameraProvider> _cameraProvider;
};

}  // namespace miravo
