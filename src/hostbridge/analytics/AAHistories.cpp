/*
 * Turns recorded analytics events into text: an entry into a few plain lines, and the whole list
 * into one indented JSON document. Both only read the entries, so a later change to a shared
 * `data` shows in the next text made from them.
 */
#include "hostbridge/analytics/AAHistories.h"

namespace miravo {

std::string AAHistoryEntry::GetFormattedString() const {
  // A record without `data` gets an empty category instead of a null dereference.
  return Format("timeStamp: {0}\ntrackType: {1}\nname: {2}\ncategory: {3}\n\n",
                FormatDateTime(fireTime, "yyyy-MM-dd HH:mm:ss"), valueContent.trackType,
                valueContent.name, valueContent.data ? valueContent.data->category : "");
}

std::string AAHistories::ToJson() const {
  const JsonTree tree = JsonWriter::Build({}, [&](JsonWriter json) {
    json.BeginObject();
    const JsonWriter list = json.AddMember("_histories");
    list.BeginArray();
    for (const AAHistoryEntry& entry : _histories) {
      const JsonWriter item = list.AddItem();
      item.BeginObject();
      WriteJson(item.AddMember("valueContent"), entry.valueContent);
      item.AddMember("fireTime")
          .Text(FormatDateTime(entry.fireTime, "yyyy-MM-ddTHH:mm:ss.ffffff") + "Z");
    }
  });
  return tree.ToString(JsonLayout::Indented);
}

}  // namespace miravo
