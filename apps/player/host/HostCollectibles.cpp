#include "player/host/HostCollectibles.h"

#include <algorithm>

#include "gameplay/collectible/CollectiblesDTO.h"
#include "gameplay/collectible/VantorCollectibleConfig.h"
#include "hostbridge/api/NativeHttpAPI.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "platform/core/base/Base64.h"
#include "platform/core/base/Format.h"
#include "platform/scene/assets/FolderAssets.h"

namespace miravo {
namespace {

using Incoming = NativeMessageConstants::Incoming;
using Outgoing = NativeMessageConstants::Outgoing;

constexpr std::string_view kTable = "Host/Collectibles";
constexpr std::string_view kCollectionUrl = "/collectible/svc/collection/";
constexpr std::string_view kPostUrl = "/uds/svc/collectibles/";
constexpr std::string_view kType = "badge";

/// The service's table: what the park offers, in the host's configuration, and what the visitor
/// holds when the player starts.
struct HostCollectibleTable {
  std::optional<std::vector<VantorCollectibleModel>> collectibles;
  std::vector<std::string> held;

  MIRAVO_FIELDS(collectibles, held)
};

}  // namespace

HostCollectibles::HostCollectibles() {
  const auto table = FromJson<HostCollectibleTable>(Resources().Load<TextAsset>(kTable)->Text(),
                                                    {.source = std::string(kTable)});
  _configText = ToJson(VantorCollectibleConfig{table.collectibles});
  for (const VantorCollectibleModel& model :
       table.collectibles.value_or(std::vector<VantorCollectibleModel>())) {
    _known.push_back(model.name.value_or(""));
  }
  _held = table.held;
}

std::optional<MessageJson> HostCollectibles::Answer(const MessageJson& request) {
  if (request.action == Outgoing::LoadCollectibleConfig) {
    return MessageJson(std::string(Incoming::SetCollectibleConfig), EncodeBase64(_configText),
                       request.messageId, 0, 0);
  }
  if (request.action != Outgoing::NativeHttpApi) return std::nullopt;
  const auto call = FromJson<NativeHttpAPIRequest>(request.value, {.source = "API call"});
  const bool isFetch = call.method == "GET" && call.url == kCollectionUrl;
  const bool isPost = call.method == "POST" && call.url == kPostUrl;
  if (!isFetch && !isPost) return std::nullopt;

  NativeHttpAPIResponse<CollectiblesDTO> response;
  response.request_id = call.request_id;
  response.url = call.url;
  response.method = call.method;
  response.statusCode = isPost ? Collect(call.data.value_or("")) : 200;
  response.success = response.statusCode == 200;
  std::vector<CollectibleItemDTO> held;
  for (const std::string& name : _held) held.push_back({name, std::string(kType)});
  response.data.data.collectibles = std::move(held);
  Log::Info(Format("The host answers {0} {1} with {2} collectibles held.", call.method, call.url,
                   _held.size()));
  return MessageJson(std::string(Incoming::NativeHttpApi), EncodeBase64(ToJson(response)),
                     request.messageId, 0, 0);
}

int32_t HostCollectibles::Collect(const std::string& bodyJson) {
  const auto body = FromJson<CollectiblesDTO>(bodyJson, {.source = "posted collectibles"});
  int32_t status = 200;
  for (const CollectibleItemDTO& item :
       body.collectibles.value_or(std::vector<CollectibleItemDTO>())) {
    const std::string name = item.name.value_or("");
    if (std::ranges::find(_known, name) == _known.end()) {
      status = 400;
    } else if (std::ranges::find(_held, name) == _held.end()) {
      _held.push_back(name);
    }
  }
  return status;
}

}  // namespace miravo
