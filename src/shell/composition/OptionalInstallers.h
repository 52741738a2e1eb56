#pragma once

#include "platform/inject/Container.h"

namespace miravo {

/// A storybook's opt-in module: adds the bindings of one experience to the storybook scene's
/// container. A service that an earlier module bound already is not bound again. Modules have no
/// state and are created with no arguments.
class IOptionalInstaller {
 public:
  virtual ~IOptionalInstaller() = default;
  virtual void Install(Container& container) = 0;
};

/// The AR services that the AR storybooks share.
class ARInstall : public IOptionalInstaller {
 public:
  void Install(Container& container) override;
};

/// The image-target experience.
class ImageTrackingOptInstall : public IOptionalInstaller {
 public:
  void Install(Container& container) override;
};

/// The area-target experience.
class RududAvurOptInstall : public IOptionalInstaller {
 public:
  void Install(Container& container) override;
};

/// The venue's area-target experience.
class SelvikOptInstall : public IOptionalInstaller {
 public:
  void Install(Container& container) override;
};

/// The collectible-only storybook: binds nothing, and switches the AR camera off.
class CollectibleOptInstall : public IOptionalInstaller {
 public:
  void Install(Container& container) override;
};

/// The gamification experience.
class GamificationOptInstall : public IOptionalInstaller {
 public:
  void Install(Container& container) override;
};

}  // namespace miravo
