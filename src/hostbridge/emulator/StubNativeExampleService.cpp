/*
 * Answers emulated HTTP calls with canned JSON. GetResponse reads the request, picks a method by
 * its route and verb, and returns the text which that method builds; all of them go through
 * Respond, so the answers share one shape. Nothing is stored between calls: a posted collectible
 * comes back in its own answer only.
 */
#include "hostbridge/emulator/StubNativeExampleService.h"

namespace miravo {
namespace {

std::string Respond(const NativeHttpAPIRequest& request, int32_t statusCode,
                    std::vector<CollectibleItemDTO> items) {
  NativeHttpAPIResponse<CollectiblesDTO> response;
  // The id must be copied, because NativeApiManager finds the waiting task by it.
  response.request_id = request.request_id;
  response.url = request.url;
  response.method = request.method;
  response.success = true;
  response.statusCode = statusCode;
  // The outer `data` is the response's wrapper and the inner one its body; `conversationId` stays
  // empty.
  response.data.data.collectibles = std::move(items);
  return ToJson(response);
}

CollectibleItemDTO Badge(std::string name) { return {std::move(name), "badge"}; }

}  // namespace

std::string StubNativeExampleService::GetUserCollectableHttpResponseJson(
    const NativeHttpAPIRequest& request) const {
  return Respond(request, 0, _userCollectables);
}

std::string StubNativeExampleService::AddUserCollectableResponseJson(
    const NativeHttpAPIRequest& request) const {
  return Respond(request, 0, {Badge("Ryla")});
}

std::string StubNativeExampleService::GetCollectableHttpResponseJson(
    const NativeHttpAPIRequest& request) const {
  return Respond(request, 200, {Badge("Ryla"), Badge("Flurrit")});
}

std::string StubNativeExampleService::PostCollectableResponseJson(
    const NativeHttpAPIRequest& request) const {
  const auto posted = FromJson<std::optional<CollectiblesDTO>>(request.data.value_or(""),
                                                               {.source = "posted collectibles"});
  // An empty list answers both a body that reads as none and one that has no `collectibles`.
  return Respond(request, 200,
                 posted ? posted->collectibles.value_or(std::vector<CollectibleItemDTO>())
                        : std::vector<CollectibleItemDTO>());
}

std::string StubNativeHttpHandler::GetResponse(std::string_view requestJson) const {
  const auto request = FromJson<NativeHttpAPIRequest>(requestJson, {.source = "API call"});
  const bool isGet = request.method == "GET";
  const bool isPost = request.method == "POST";
  // Route and verb must both match exactly: a GET of PostCollectibleUrl, or a route with a query
  // string added, falls through to the exception.
  if (request.url == ExampleUrl && isGet) {
    return _exampleService.GetUserCollectableHttpResponseJson(request);
  }
  if (request.url == ExampleUrl && isPost) {
    return _exampleService.AddUserCollectableResponseJson(request);
  }
  if (request.url == GetCollectibleUrl && isGet) {
    return _exampleService.GetCollectableHttpResponseJson(request);
  }
  if (request.url == PostCollectibleUrl && isPost) {
    return _exampleService.PostCollectableResponseJson(request);
  }
  throw NotSupportedError("Unsupported API Call Received on StubNative");
}

}  // namespace miravo
