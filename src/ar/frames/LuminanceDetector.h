#pragma once

#include <optional>

#include "ar/frames/LuminanceCalculator.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"

namespace miravo {

/// Says when the camera picture has stayed too dark or too bright for the configured time, and
/// when it is back within the band.
class LuminanceDetector : public Service<IInitializable, ITickable, IDisposable> {
 public:
  LuminanceDetector(Ref<IConfigLoader> configLoader, Ref<LuminanceCalculator> calculator)
      : _configLoader(std::move(configLoader)), _calculator(std::move(calculator)) {}

  /// Reads the lens-view settings; nothing happens before, nor when detection is off there.
  Task<> InitLuminance();

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsOutOfRange() const { return isOutOfRange; }
  /// Listening to the calculator.
  bool IsRegistered() const { return hasRegistered; }

  /// True when the picture has left the band for long enough, false when it is back.
  void AddLuminanceOutOfRange(Callback<void(bool)> listener);
  void RemoveLuminanceOutOfRange(const Object* owner);

  void Initialize() override {}
  void Tick() override;
  void Dispose() override;

 private:
  void AutoToggleCallback();
  void LuminanceUpdated(float value) { luminance = value; }

  Ref<IConfigLoader> _configLoader;
  Ref<LuminanceCalculator> _calculator;
  std::optional<LuminanceDetection> _luminanceDetection;
  float luminance = 1;
  /// In double precision, so that 180 frames of a sixtieth make 3 s.
  double currentInterval = 0;
  bool enabled = false;
  bool hasInit = false;
  bool hasRegistered = false;
  bool isOutOfRange = false;
  Event<bool> onLuminanceOutOfRange;
};

}  // namespace miravo
