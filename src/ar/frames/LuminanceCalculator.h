#pragma once

#include "ar/frames/ICameraData.h"
#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"

namespace miravo {

class CustomRenderTexture;
class Material;

/// Has the GPU reduce the camera picture to one luminance, read back a texel at a time with at most
/// one read-back in flight, and hands it to its listeners: 0 is black, 1 a mid grey, 2 white.
class LuminanceCalculator : public Service<IInitializable, ITickable, IDisposable> {
 public:
  static constexpr std::string_view shaderName = "CustomRenderTexture/LuminanceCalculatorCRT";
  static constexpr std::string_view grayScaleKeywordName = "_SOURCE_IS_GREYSCALE";

  explicit LuminanceCalculator(Ref<ICameraData> cameraData) : _cameraData(std::move(cameraData)) {}

  /// The first listener readies the texture; when the last goes, it is updated only on demand.
  void AddLuminanceCalculated(Callback<void(float)> listener);
  void RemoveLuminanceCalculated(const Object* owner);

  /// Seconds between measurements.
  float interval = 0;

  /// The reduction, once it is ready.
  const Ref<CustomRenderTexture>& DataTexture();

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

 private:
  /// Logs and gives false when the shader is missing.
  bool Prepare();
  Task<> ReadBack();

  Ref<ICameraData> _cameraData;
  Ref<Material> _material;
  Ref<CustomRenderTexture> _texture;
  Event<float> _onLuminanceCalculated;
  /// While it has listeners, and so measures.
  bool isRegistered = false;
  float currentInterval = 0;
  bool isReadbackCalling = false;
};

}  // namespace miravo
