#pragma once

#include <vector>

#include "platform/scene/templates/References.h"

namespace miravo {

/// A copy of a field's value, whatever its type, with the assets that it refers to.
class StoredValue {
 public:
  explicit StoredValue(const Field& field);

  bool IsNull() const { return _value.IsNull(); }
  void CopyTo(const Field& field) const;

 private:
  std::vector<Ref<Object>> _references;
  JsonTree _value;
};

}  // namespace miravo
