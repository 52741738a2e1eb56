#pragma once

#include <string>
#include <vector>

#include "hostbridge/analytics/ValueContent.h"
#include "platform/core/base/DateTime.h"

namespace miravo {

/// One fired event. The record shares its `data` with the one that was fired.
struct AAHistoryEntry {
  ValueContent valueContent;
  /// Park time: UTC plus 8 hours.
  DateTime fireTime;

  /// A few lines for the history panel.
  std::string GetFormattedString() const;
};

/// Every event fired in this run, in firing order.
class AAHistories {
 public:
  void InsertHistory(const ValueContent& value, DateTime fireTime) {
    _histories.push_back({value, fireTime});
  }
  const std::vector<AAHistoryEntry>& GetHistories() const { return _histories; }

  /// Indented: an object with the array "_histories", each entry with its "valueContent" and its
  /// "fireTime" in ISO 8601, marked as UTC as the park time always has been.
  std::string ToJson() const;

 private:
  std::vector<AAHistoryEntry> _histories;
};

}  // namespace miravo
