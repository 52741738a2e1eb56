#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json/Json.h"

namespace miravo {

/// One envelope of the host protocol, whole or a fragment of a longer one. Its text form is a JSON
/// object with exactly these five keys in this order and no white space.
struct MessageJson {
  /// The action, such as "GetLocation".
  std::string action;
  /// The payload, in the form that the action asks for; empty when it carries none.
  std::string value;
  /// A new GUID for what the module creates; for a fragment, the id of its group. None when the
  /// host's text has no id (the key absent or null); the empty text is an id like any other.
  std::optional<std::string> messageId;
  /// The fragment's place in its group, from 0.
  int32_t index = 0;
  /// The number of fragments in the group; 0 for a whole message.
  int32_t total = 0;

  MIRAVO_FIELDS(action, value, messageId, index, total)

  MessageJson() = default;
  /// A whole message with a new id.
  MessageJson(std::string action, std::string value);
  MessageJson(std::string action, std::string value, std::optional<std::string> messageId,
              int32_t index, int32_t total);

  bool IsFragment() const { return total != 0; }

  /// Exact keys only; an absent index or total reads as 0. Throws `JsonError`.
  static MessageJson Parse(std::string_view text);
  /// Written in the exact-field manner.
  std::string ToJson() const;
  /// The action and id, never the value, which may hold a secret.
  std::string ToString() const;
};

/// How envelopes are read and written.
inline const JsonOptions kEnvelopeJson{.manner = JsonManner::ExactFields, .source = "envelope"};

}  // namespace miravo
