#pragma once

#include <optional>

#include "platform/core/tasks/Task.h"

namespace miravo {

struct WatermarkSettings;

/// Places the configured watermark picture on the capture canvas, so that photos and videos carry
/// it and the visitor's screen does not. Disposing it removes what it placed.
class IWatermarkModifier {
 public:
  virtual ~IWatermarkModifier() = default;

  /// Without settings, or with the watermark switched off, it forgets the picture and places
  /// nothing. Calls that overlap place one watermark between them.
  virtual Task<> InitializeWatermarkAsync(std::optional<WatermarkSettings> settings) = 0;
};

}  // namespace miravo
