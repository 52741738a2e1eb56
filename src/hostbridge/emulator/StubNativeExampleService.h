#pragma once

#include <string>
#include <vector>

#include "gameplay/collectible/CollectiblesDTO.h"
#include "hostbridge/api/NativeHttpAPI.h"

namespace miravo {

/// Canned answers of the host's user-data service, each as the JSON text of a response to the
/// request given.
class StubNativeExampleService {
 public:
  std::string GetUserCollectableHttpResponseJson(const NativeHttpAPIRequest& request) const;
  std::string AddUserCollectableResponseJson(const NativeHttpAPIRequest& request) const;
  std::string GetCollectableHttpResponseJson(const NativeHttpAPIRequest& request) const;
  /// Echoes the collectibles that the request posts.
  std::string PostCollectableResponseJson(const NativeHttpAPIRequest& request) const;

 private:
  std::vector<CollectibleItemDTO> _userCollectables;
};

/// Answers the host's HTTP calls from a small table of routes.
class StubNativeHttpHandler {
 public:
  static constexpr std::string_view ExampleUrl = "/uds/svc/example";
  static constexpr std::string_view GetCollectibleUrl = "/collectible/svc/collection/";
  static constexpr std::string_view PostCollectibleUrl = "/uds/svc/collectibles/";

  /// Throws `NotSupportedError` for a route that is not in the table.
  std::string GetResponse(std::string_view requestJson) const;

 private:
  StubNativeExampleService _exampleService;
};

}  // namespace miravo
