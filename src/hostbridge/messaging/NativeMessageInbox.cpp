/*
 * Joins the fragments of split envelopes and queues whole envelopes until they are taken. Post
 * either queues an envelope at once or files it under its message id through GroupOf, and queues
 * the joined text when the group fills. One mutex guards both the queue and the group table;
 * GroupOf takes no lock itself and relies on Post holding it. A joined group stays in the table
 * until Release.
 */
#include "hostbridge/messaging/NativeMessageInbox.h"

namespace miravo {

void NativeMessageInbox::Post(std::string_view text) {
  // Parsed before the lock is taken, so text that fails to parse touches no state and a long parse
  // holds up no other thread.
  MessageJson message = MessageJson::Parse(text);
  const std::lock_guard lock(_mutex);
  if (!message.IsFragment()) return _queue.push_back(std::move(message));
  if (!message.messageId) {
    throw ArgumentNullError(Format("Fragment {0} of {1} has no message id to join it by.",
                                   message.index, message.action));
  }

  Group& group = GroupOf(message);
  if (message.index < 0 || message.index >= group.total) {
    throw IndexOutOfRangeError(Format("Fragment {0} of message {1} lies outside 0 to {2}.",
                                      message.index, *message.messageId, group.total - 1));
  }
  group.values[message.index] = std::move(message.value);
  // Counts distinct indexes, not arrivals: with a total of 3, indexes 0, 0 and 1 fill two entries
  // and the group stays open.
  if (static_cast<int64_t>(group.values.size()) < group.total) return;

  std::string value;
  // The map runs in index order, so arrivals 2, 0, 1 still join as 0, 1, 2.
  for (const auto& [index, piece] : group.values) value += piece;
  _queue.emplace_back(std::move(message.action), std::move(value), message.messageId, 0, 0);
}

NativeMessageInbox::Group& NativeMessageInbox::GroupOf(const MessageJson& fragment) {
  const std::string& id = *fragment.messageId;
  if (const auto found = _pending.find(id); found != _pending.end()) return found->second;
  if (fragment.total < 0) {
    throw ArgumentOutOfRangeError(Format("Message {0} claims {1} fragments.", id, fragment.total));
  }
  // Later fragments are checked against this total; their own is not read.
  return _pending[id] = Group{.total = fragment.total};
}

std::optional<MessageJson> NativeMessageInbox::TakeNext() {
  const std::lock_guard lock(_mutex);
  if (_queue.empty()) return std::nullopt;
  MessageJson next = std::move(_queue.front());
  _queue.pop_front();
  return next;
}

void NativeMessageInbox::Release(const std::string& messageId) {
  const std::lock_guard lock(_mutex);
  _pending.erase(messageId);
}

bool NativeMessageInbox::IsMessageComplete(const std::string& messageId) const {
  const std::lock_guard lock(_mutex);
  const auto found = _pending.find(messageId);
  return found != _pending.end() &&
         static_cast<int64_t>(found->second.values.size()) >= found->second.total;
}

bool NativeMessageInbox::HasPendingGroup(const std::string& messageId) const {
  const std::lock_guard lock(_mutex);
  return _pending.contains(messageId);
}

}  // namespace miravo
