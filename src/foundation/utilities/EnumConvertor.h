#pragma once

#include <string_view>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/TypeName.h"

namespace miravo {

class EnumConvertor {
 public:
  /// The member of that name, in any case, or of that number. Throws `ArgumentError` if there is
  /// none.
  template <NamedEnum TEnum>
  static TEnum ConvertStringToEnum(std::string_view value) {
    const auto member = ParseEnum<TEnum>(value, LetterCase::Ignored);
    if (member && IsMember(*member)) return *member;
    throw ArgumentError(Format("'{0}' is not a member of {1}.", value, TypeName<TEnum>()));
  }
};

}  // namespace miravo
