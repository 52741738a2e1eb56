#pragma once

#include <optional>
#include <string>

#include "gameplay/collectible/CollectiblesDTO.h"
#include "platform/core/tasks/Event.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

/// The collectible calls that the host performs for the module: fetching the visitor's
/// collection, posting a newly earned collectible, and the host's collectible configuration. A
/// call that fails shows the error panel of the error-message mapping, with a retry or a login
/// where the failure allows one. A singleton of the storybook scene; it calls nothing while the
/// "Collectible" feature is off.
class ICollectibleNativeService {
 public:
  virtual ~ICollectibleNativeService() = default;

  /// The outcome of every fetch: the collection, or none when there is none to give (the feature
  /// is off, the fetch failed, or the answer held none).
  virtual Event<const std::optional<CollectiblesDTO>&>& OnSetCollectiblesResponse() = 0;
  /// The outcome of every post, in the same way.
  virtual Event<const std::optional<CollectiblesDTO>&>& OnUpdateCollectibleResponse() = 0;

  /// The name of the collectible whose post waits for its answer; empty otherwise.
  virtual const std::string& OnProgressCollectibleId() const = 0;

  /// The host's collectible configuration as JSON text. Fails when the host's answer is no
  /// Base64.
  virtual Task<std::string> LoadCollectibleConfig() = 0;
  /// Asks the host for the visitor's collection; done once the outcome has been raised.
  virtual Task<> GetCollectiblesRequest() = 0;
  /// Adds one collectible to the visitor's collection, with the loading page on screen meanwhile;
  /// done once the outcome has been raised.
  virtual Task<> PostCollectiblesRequest(std::string collectibleName, std::string type) = 0;
};

}  // namespace miravo
