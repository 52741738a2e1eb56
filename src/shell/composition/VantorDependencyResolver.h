#pragma once

#include <memory>
#include <string_view>

#include "shell/composition/OptionalInstallers.h"

namespace miravo {

/// Turns the module names that a storybook lists into its opt-in modules.
class VantorDependencyResolver {
 public:
  using ModuleKind = std::unique_ptr<IOptionalInstaller> (*)();

  /// The names are compared exactly. An unknown one logs an error and gives none.
  static ModuleKind ResolveBindingModule(std::string_view bindingModule);
};

}  // namespace miravo
