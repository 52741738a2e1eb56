#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "hostbridge/messaging/MessageJson.h"

namespace miravo {

/// Where the host's envelopes wait for the main thread: the fragment table and the queue of
/// complete envelopes. Any thread may post; the main thread takes and releases.
///
/// A group's fragments are kept as they arrive, so a group costs what has arrived, whatever
/// total its first fragment claims.
class NativeMessageInbox {
 public:
  /// Reads one envelope and queues it, or the group that it completes. Throws for text that is no
  /// envelope and for a fragment that does not fit its group; nothing is queued then.
  void Post(std::string_view text);

  /// The next complete envelope, in arrival order.
  std::optional<MessageJson> TakeNext();
  /// Forgets the fragments of the group, if there is one.
  void Release(const std::string& messageId);

  /// Whether the group has all its fragments; false when there is no such group.
  bool IsMessageComplete(const std::string& messageId) const;
  bool HasPendingGroup(const std::string& messageId) const;

 private:
  struct Group {
    /// As the group's first fragment gave it.
    int32_t total = 0;
    std::map<int32_t, std::string> values;
  };

  /// The fragment's group, created if need be. Under the lock.
  Group& GroupOf(const MessageJson& fragment);

  mutable std::mutex _mutex;
  std::deque<MessageJson> _queue;
  std::unordered_map<std::string, Group> _pending;
};

}  // namespace miravo
