#pragma once

#include "hostbridge/permissions/IPermissionService.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The fine-location permission, and the device's location switch.
class AndroidServiceAvailabilityChecker final : public Service<IServiceAvailabilityChecker> {
 public:
  bool IsLocationServiceAvailable() override;
};

/// The location permission with full accuracy, and the device's location switch.
class iOSServiceAvailabilityChecker final : public Service<IServiceAvailabilityChecker> {
 public:
  bool IsLocationServiceAvailable() override;
};

/// Always available.
class EditorServiceAvailabilityChecker final : public Service<IServiceAvailabilityChecker> {
 public:
  bool IsLocationServiceAvailable() override { return true; }
};

}  // namespace miravo
