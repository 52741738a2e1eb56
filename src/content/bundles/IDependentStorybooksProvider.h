#pragma once

#include <string>
#include <vector>

namespace miravo {

/// The storybooks whose bundles are needed: the dependencies first, the current storybook last.
class IDependentStorybooksProvider {
 public:
  virtual ~IDependentStorybooksProvider() = default;
  virtual std::vector<std::string> GetDependentStorybooks() = 0;
};

}  // namespace miravo
