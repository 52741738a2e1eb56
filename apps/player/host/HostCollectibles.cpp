/*
 * Answers the module's collectible requests from one table, loaded when the object is built and
 * kept in memory from then on. ServeWorld picks the storybook that the configuration reply is
 * filtered by, so it has to run before the module asks for its configuration. Answer sorts a
 * request by action, method and URL, and hands a post to Collect, which adds to the same held list
 * that fetches read. Nothing here writes the table back.
 */
#include "player/host/HostCollectibles.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "gameplay/collectible/CollectiblesDTO.h"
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

/// The service's table: what the park offers, in the host's configuration, what the visitor holds
/// when the player starts, and the storybook of each world that is not named after its own.
struct HostCollectibleTable {
  std::optional<std::vector<VantorCollectibleModel>> collectibles;
  std::vector<std::string> held;
  std::map<std::string, std::string> storybooks;

  MIRAVO_FIELDS(collectibles, held, storybooks)
};

}  // namespace

// The known names come from the whole offer, not from one world's share of it, so a post is
// accepted for a collectible of a world other than the open one.
HostCollectibles::HostCollectibles() {
  const auto table = FromJson<HostCollectibleTable>(Resources().Load<TextAsset>(kTable)->Text(),
                                                    {.source = std::string(kTable)});
  _offered = table.collectibles.value_or(std::vector<VantorCollectibleModel>());
  for (const VantorCollectibleModel& model : _offered) _known.push_back(model.name.value_or(""));
  _held = table.held;
  _storybooks = table.storybooks;
}

void HostCollectibles::ServeWorld(const std::string& world) {
  // A world without an entry in the table serves as its own storybook name. With an entry "a" to
  // "b", world "a" filters by "b", while world "c" filters by "c".
  const auto named = _storybooks.find(world);
  _storybook = named == _storybooks.end() ? world : named->second;
}

std::optional<MessageJson> HostCollectibles::Answer(const MessageJson& request) {
  if (request.action == Outgoing::LoadCollectibleConfig) {
    std::vector<VantorCollectibleModel> world;
    std::ranges::copy_if(_offered, std::back_inserter(world), [this](const auto& model) {
      // Missing metadata and metadata without a storybook both end up as no storybook, which lets
      // the collectible through in every world.
      const auto storybook = model.metadata ? model.metadata->storybook : std::nullopt;
      return !storybook || *storybook == _storybook;
    });
    return MessageJson(std::string(Incoming::SetCollectibleConfig),
                       EncodeBase64(ToJson(VantorCollectibleConfig{std::move(world)})),
                       request.messageId, 0, 0);
  }
  if (request.action != Outgoing::NativeHttpApi) return std::nullopt;
  // The request carries its call as plain JSON, while both kinds of reply go back with their JSON
  // in Base64.
  const auto call = FromJson<NativeHttpAPIRequest>(request.value, {.source = "API call"});
  const bool isFetch = call.method == "GET" && call.url == kCollectionUrl;
  const bool isPost = call.method == "POST" && call.url == kPostUrl;
  // An API call to another address, or with the wrong method for one of these two, gets no reply
  // here, so the caller can let someone else answer.
  if (!isFetch && !isPost) return std::nullopt;

  NativeHttpAPIResponse<CollectiblesDTO> response;
  response.request_id = call.request_id;
  response.url = call.url;
  response.method = call.method;
  // Collect has to run before the held list is copied below, so that the reply to a post already
  // shows what it added.
  response.statusCode = isPost ? Collect(call.data.value_or("")) : 200;
  response.success = response.statusCode == 200;
  std::vector<CollectibleItemDTO> held;
  held.reserve(_held.size());
  for (const std::string& name : _held) held.push_back({name, std::string(kType)});
  response.data.data.collectibles = std::move(held);
  Log::Info(Format("The host answers {0} {1} with {2} collectibles held.", call.method, call.url,
                   _held.size()));
  return MessageJson(std::string(Incoming::NativeHttpApi), EncodeBase64(ToJson(response)),
                     request.messageId, 0, 0);
}

// Each item is judged on its own, and one unknown name turns the status of the whole post to 400
// without undoing the rest. If "a" is known and "x" is not, posting both keeps "a" and returns
// 400. A body without a list returns 200.
int32_t HostCollectibles::Collect(const std::string& bodyJson) {
  const auto body = FromJson<CollectiblesDTO>(bodyJson, {.source = "posted collectibles"});
  int32_t status = 200;
  for (const CollectibleItemDTO& item :
       body.collectibles.value_or(std::vector<CollectibleItemDTO>())) {
    const std::string name = item.name.value_or("");
    if (std::ranges::find(_known, name) == _known.end()) {
      // A known name that is already held matches neither branch, so posting it again adds no
      // duplicate and leaves the status alone.
      status = 400;
    } else if (std::ranges::find(_held, name) == _held.end()) {
      _held.push_back(name);
      Log::Info(Format("The host keeps the {0} {1} for the visitor.",
                       item.type.value_or(std::string(kType)), name));
    }
  }
  return status;
}

}  // namespace miravo
