#pragma once

#include <optional>
#include <string>

#include "platform/core/json/Json.h"

namespace miravo {

/// The host's login result. Code "200" means success.
struct LoginResponseDTO {
  std::optional<std::string> code;
  /// A secret: never logged, and not in the text form.
  std::optional<std::string> token;
  std::optional<std::string> data;

  MIRAVO_FIELDS(code, token, data)

  std::string ToString() const {
    return "Code: " + code.value_or("") + ", Data: " + data.value_or("");
  }
};

}  // namespace miravo
