#pragma once

namespace miravo {

/// The visitor's collectibles in the running storybook. A singleton of the storybook scene, bound
/// only where the storybook uses collectibles.
class ICollectibleService {
 public:
  virtual ~ICollectibleService() = default;

  /// Starts loading the host's collectible configuration; returns at once.
  virtual void LoadCollectibleConfig() = 0;
};

}  // namespace miravo
