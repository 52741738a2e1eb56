#pragma once

#include "ar/camera/IExposureController.h"
#include "platform/core/lifetime/Ref.h"
#include "platform/inject/Service.h"
#include "platform/render/materials/PropertyBlock.h"

namespace miravo {

class Material;

/// Replaces the video background's material with one that has an exposure, which it keeps across
/// restarts of tracking. It owns the material from its initialise hook to its dispose hook.
class ArEngineExposureController
    : public Service<IExposureController, IInitializable, IDisposable> {
 public:
  static constexpr std::string_view ShaderName = "Custom/VideoBackgroundExposure";
  static constexpr std::string_view ExposurePropertyName = "_Exposure";

  /// A missing shader is logged; the exposure then has nothing to act on.
  void Initialize() override;
  void Dispose() override;

  /// Without a running tracking camera, only warns.
  void ServiceStart() override;
  float Exposure() const override { return _exposure; }
  void SetExposure(float exposure) override;

  const Ref<Material>& GetMaterial() const { return _material; }

 private:
  float _exposure = 0;
  PropertyId _exposurePropertyID = ExposurePropertyName;
  Ref<Material> _material;
};

}  // namespace miravo
