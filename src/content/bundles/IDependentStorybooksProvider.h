#pragma once

#include <string>
#include <vector>

namespace miravo {

/// The storybooks whose bundles the current one needs, in the order their folders are searched.
class IDependentStorybooksProvider {
 public:
  virtual ~IDependentStorybooksProvider() = default;

  /// The dependencies without repeats, then the storybook itself, also when it is among them. A
  /// new list on every call.
  virtual std::vector<std::string> GetDependentStorybooks() const = 0;
};

}  // namespace miravo
