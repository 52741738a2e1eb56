#pragma once

#include <vector>

#include "gameplay/porta/IPortaCondition.h"
#include "platform/core/base/DateTime.h"
#include "platform/core/json/Fields.h"

namespace miravo {

/// One window, both ends included, written as calendar values without a zone.
struct DateTimeConstraint {
  DateTime StartDateTime{};
  DateTime EndDateTime{};

  MIRAVO_FIELDS(StartDateTime, EndDateTime)
};

/// Holds while now lies in one of its windows. The windows are in park time, or in universal time
/// with `IsUTC`; one that ends before it starts never holds, and no window means never.
class DateTimeConditions : public Object, public IPortaCondition {
 public:
  bool IsUTC = false;
  std::vector<DateTimeConstraint> TimeConstraints;

  /// Now, in the windows' own time.
  DateTime CurrentDateTime() const;

  Task<bool> IsValid() override;

  MIRAVO_FIELDS(IsUTC, TimeConstraints)
};

}  // namespace miravo
