#pragma once

#include <string>
#include <vector>

#include "platform/core/base/Enums.h"
#include "platform/widgets/controls/Dropdown.h"

namespace miravo {

class DropdownHelper {
 public:
  /// Replaces the options with the names of the enumeration's members, in the order of their
  /// values, and shows the chosen one anew. For an enumeration that runs from 0 without gaps an
  /// option's position is its member's value.
  template <NamedEnum E>
  static void SetupDropdown(Dropdown& dropdown) {
    std::vector<std::string> options;
    for (const std::string_view name : NamesOf<E>()) {
      if (!name.empty()) options.emplace_back(name);
    }
    dropdown.SetOptions(std::move(options));
    dropdown.SetValueWithoutNotify(dropdown.Value());
  }
};

}  // namespace miravo
