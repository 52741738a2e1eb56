/*
 * Creates, reads and writes envelopes, with the same JSON options in both directions.
 */
#include "hostbridge/messaging/MessageJson.h"

#include "platform/core/base/Guid.h"

namespace miravo {

// Index and total are 0 here, and a total of 0 is what `IsFragment` takes for a whole message.
MessageJson::MessageJson(std::string action, std::string value)
    : MessageJson(std::move(action), std::move(value), NewGuid(), 0, 0) {}

MessageJson::MessageJson(std::string action, std::string value,
                         std::optional<std::string> messageId, int32_t index, int32_t total)
    : action(std::move(action)),
      value(std::move(value)),
      messageId(std::move(messageId)),
      index(index),
      total(total) {}

MessageJson MessageJson::Parse(std::string_view text) {
  return FromJson<MessageJson>(text, kEnvelopeJson);
}

// The namespace is spelled out because the plain name would find this member instead of the free
// function.
std::string MessageJson::ToJson() const { return miravo::ToJson(*this, kEnvelopeJson); }

std::string MessageJson::ToString() const {
  return Format("{0} ({1}, {2} of {3})", action, messageId ? *messageId : "no id", index, total);
}

}  // namespace miravo
