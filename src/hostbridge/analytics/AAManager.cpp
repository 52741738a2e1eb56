/*
 * Fills an event's wildcards in place, wraps its JSON in an envelope and hands that to the message
 * broker.
 */
#include "hostbridge/analytics/AAManager.h"

#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"

namespace miravo {

void ValueContent::ReplaceWildcards(const std::optional<WildcardTable>& wildcards) {
  name = *WildcardHelper::ReplaceWildcards(wildcards, std::move(name));
  // `data` may be null, and it may be shared: the new category then shows in every record that
  // holds the same `data`.
  if (data) {
    data->category = *WildcardHelper::ReplaceWildcards(wildcards, std::move(data->category));
  }
}

void AAManager::FireAnalyticEvent(ValueContent& value) {
  value.ReplaceWildcards(_storyBookConfig->Wildcards());
  const MessageJson envelope(std::string(NativeMessageConstants::Outgoing::AnalyticEvent),
                             ToJson(value, kEnvelopeJson));
  NativeMessageBroker::Instance().SendMessageToNative(envelope);
}

}  // namespace miravo
