#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"

namespace miravo::content {

/// Content that the tool refuses to build: the file at fault, below the source folder, and why.
class ContentError : public InvalidDataError {
 public:
  ContentError(const std::filesystem::path& file, std::string_view reason)
      : InvalidDataError(Format("{0}: {1}", file.generic_string(), reason)) {}
  /// A message that begins with the file already, as those of the JSON reader do.
  explicit ContentError(const std::string& message) : InvalidDataError(message) {}
};

}  // namespace miravo::content
