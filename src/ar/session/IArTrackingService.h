#pragma once

namespace miravo {

/// The running edition's tracking, as those who must hold it see it. Main thread only.
class IArTrackingService {
 public:
  virtual ~IArTrackingService() = default;

  /// Stops following targets until the edition starts tracking again.
  virtual void Pause() = 0;
};

}  // namespace miravo
