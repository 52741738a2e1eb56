#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/collectible/VantorCollectibleConfig.h"
#include "hostbridge/messaging/MessageJson.h"

namespace miravo {

/// The park's user-data service as the host app reaches it: it knows the park's collectibles and
/// which of them the visitor holds, from "Host/Collectibles" at first, and answers the module's
/// collectible calls from that, as a host does. A posted collectible is held from then on, for as
/// long as the player runs. Its configuration offers the collectibles of the world it opened:
/// those whose metadata names the world's storybook, and those that name none.
class HostCollectibles {
 public:
  HostCollectibles();

  /// The world that the host opens the module on from now on.
  void ServeWorld(const std::string& world);

  /// The reply to the request if it is a collectible call: the configuration, a fetch of the
  /// collection or a post to it; none for any other envelope.
  std::optional<MessageJson> Answer(const MessageJson& request);

 private:
  /// 400 for a collectible that the park does not know; it changes nothing.
  int32_t Collect(const std::string& bodyJson);

  std::vector<VantorCollectibleModel> _offered;
  std::map<std::string, std::string> _storybooks;
  std::string _storybook;
  std::vector<std::string> _known;
  std::vector<std::string> _held;
};

}  // namespace miravo
