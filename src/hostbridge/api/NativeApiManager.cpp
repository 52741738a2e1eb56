/*
 * Matches the host's answers to the requests that wait for them. Sending files a completion source
 * under the request's id and hands out its task; ReceiveResponse decodes an answer, reads its id
 * and completes the source filed there. Initialize must run before answers can arrive, since it
 * subscribes ReceiveResponse to the broker, and Dispose ends that subscription.
 */
#include "hostbridge/api/NativeApiManager.h"

#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "platform/core/base/Base64.h"
#include "platform/core/base/Utf8.h"

namespace miravo {
namespace {

/// Only the id, to find who waits.
struct UntypedResponse {
  std::string request_id;

  MIRAVO_FIELDS(request_id)
};

const JsonOptions kExactJson{.manner = JsonManner::ExactFields, .source = "API response"};

}  // namespace

Task<std::string> NativeApiManager::SendRawRequestAsync(NativeHttpAPIRequest request) {
  const CompletionSource<std::string> answer;
  // try_emplace leaves an existing entry alone, so a repeated id fails only the new task and the
  // first caller keeps waiting. Filing before sending means that an answer cannot come ahead of
  // its entry.
  const auto [entry, isNew] = outstandingRequests.try_emplace(request.request_id, answer);
  if (!isNew) {
    answer.SetError(std::make_exception_ptr(
        ArgumentError("A request with the id " + request.request_id + " is waiting already.")));
    return answer.GetTask();
  }
  try {
    const MessageJson envelope(std::string(NativeMessageConstants::Outgoing::NativeHttpApi),
                               ToJson(request));
    NativeMessageBroker::Instance().SendMessageToNative(ToJson(envelope));
  } catch (...) {
    // Frees the id again, so that the same request can be retried.
    outstandingRequests.erase(request.request_id);
    answer.SetError(std::current_exception());
  }
  return answer.GetTask();
}

void NativeApiManager::Initialize() {
  NativeMessageBroker::Instance().OnReceivedApiResponse.Add(this,
                                                            &NativeApiManager::ReceiveResponse);
}

void NativeApiManager::Dispose() {
  // The broker may be gone already when the application ends.
  if (auto* const broker = FindAppWide<NativeMessageBroker>()) {
    broker->OnReceivedApiResponse.Remove(this, &NativeApiManager::ReceiveResponse);
  }
}

void NativeApiManager::ReceiveResponse(const std::string& value) {
  const std::string text = DecodeBase64(value);
  if (!IsValidUtf8(text)) throw FormatError("The API response is not UTF-8 text.");
  const JsonTree tree = Trim(text).empty() ? JsonTree() : JsonTree::Parse(text, "API response");
  if (tree.IsNull()) throw InvalidDataError("Cannot parse the response json string: " + text);

  const auto id = FromJsonTree<UntypedResponse>(tree, kExactJson).request_id;
  const auto waiting = outstandingRequests.find(id);
  if (waiting == outstandingRequests.end()) return;
  // Copied out and erased before completion, so code that SetResult sets going finds the id free
  // and cannot disturb the iterator.
  const CompletionSource<std::string> answer = waiting->second;
  outstandingRequests.erase(waiting);
  answer.SetResult(text);
}

}  // namespace miravo
