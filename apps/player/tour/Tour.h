#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/base/Errors.h"

namespace miravo {

/// A step that is malformed or does not hold.
MIRAVO_ERROR(TourError, Error);

struct TourStep {
  /// As in "visit.tour:12: tap Start".
  std::string place;
  std::string verb;
  std::vector<std::string> arguments;
};

/// A script of steps, one a line. "#" begins a comment. Double quotes go around an argument with
/// blanks, and inside them a backslash takes the next character as it is. An argument that begins
/// with "{" is the rest of the line, so that JSON needs no quoting.
struct Tour {
  std::vector<TourStep> steps;

  static Tour Parse(std::string_view text, std::string_view name);
  static Tour Read(const std::filesystem::path& file);
};

}  // namespace miravo
