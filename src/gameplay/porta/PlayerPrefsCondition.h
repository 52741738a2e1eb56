#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/porta/IPortaCondition.h"
#include "platform/core/json/Fields.h"

namespace miravo {

/// Compares a stored setting with a configured value. The first value that is set decides the
/// kind: a text (even an empty one), then an integer, a float, a boolean. `Comparison` is one of
/// "==", "!=", ">", "<", ">=", "<=", with the stored value on the left; booleans know only the
/// first two. A missing key, a missing value or another comparison does not hold.
class PlayerPrefsCondition : public Object, public IPortaCondition {
 public:
  std::string Key;
  std::optional<std::string> StringValue;
  std::optional<int32_t> IntValue;
  std::optional<float> FloatValue;
  std::optional<bool> BoolValue;
  std::string Comparison = "==";

  Task<bool> IsValid() override;

  MIRAVO_FIELDS(Key, StringValue, IntValue, FloatValue, BoolValue, Comparison)

 private:
  bool Holds(int ordering) const;
};

}  // namespace miravo
