#include "gameplay/porta/PlayerPrefsCondition.h"

#include <cmath>

#include "shell/storage/PrefsUtil.h"

namespace miravo {
namespace {

template <class T>
int Order(const T& stored, const T& configured) {
  return stored < configured ? -1 : configured < stored ? 1 : 0;
}

/// Not-a-number comes first and equals itself, so that every pair of floats has an order.
int Order(float stored, float configured) {
  if (std::isnan(stored) || std::isnan(configured)) {
    return std::isnan(stored) == std::isnan(configured) ? 0 : std::isnan(stored) ? -1 : 1;
  }
  return Order<float>(stored, configured);
}

}  // namespace

Task<bool> PlayerPrefsCondition::IsValid() {
  if (Key.empty() || !PrefsUtil::HasKey(Key)) co_return false;
  // Texts are ordered by their bytes, which for UTF-8 is the order of the code points: the same
  // on every phone, whatever its language.
  if (StringValue) co_return Holds(PrefsUtil::GetString(Key).compare(*StringValue));
  if (IntValue) co_return Holds(Order(PrefsUtil::GetInt(Key), *IntValue));
  if (FloatValue) co_return Holds(Order(PrefsUtil::GetFloat(Key), *FloatValue));
  if (BoolValue) {
    const bool stored = PrefsUtil::GetBool(Key);
    if (Comparison == "==") co_return stored == *BoolValue;
    if (Comparison == "!=") co_return stored != *BoolValue;
  }
  co_return false;
}

bool PlayerPrefsCondition::Holds(int ordering) const {
  if (Comparison == "==") return ordering == 0;
  if (Comparison == "!=") return ordering != 0;
  if (Comparison == ">") return ordering > 0;
  if (Comparison == "<") return ordering < 0;
  if (Comparison == ">=") return ordering >= 0;
  if (Comparison == "<=") return ordering <= 0;
  return false;
}

}  // namespace miravo
