/*
 * Looks a module name up in a fixed table and hands back a factory function, so the caller decides
 * when the installer is created.
 */
#include "shell/composition/VantorDependencyResolver.h"

#include <array>
#include <utility>

#include "foundation/utilities/Logger.h"

namespace miravo {
namespace {

template <class Module>
std::unique_ptr<IOptionalInstaller> Create() {
  return std::make_unique<Module>();
}

// A new module needs an entry here and the size raised with it: too many entries do not compile,
// while a size left too large adds an empty name with a null factory.
constexpr std::array<std::pair<std::string_view, VantorDependencyResolver::ModuleKind>, 6> kModules{
    {
        {"ARInstall", &Create<ARInstall>},
        {"ImageTrackingOptInstall", &Create<ImageTrackingOptInstall>},
        {"RududAvurOptInstall", &Create<RududAvurOptInstall>},
        {"SelvikOptInstall", &Create<SelvikOptInstall>},
        {"CollectibleOptInstall", &Create<CollectibleOptInstall>},
        {"GamificationOptInstall", &Create<GamificationOptInstall>},
    }};

}  // namespace

VantorDependencyResolver::ModuleKind VantorDependencyResolver::ResolveBindingModule(
    std::string_view bindingModule) {
  for (const auto& [name, kind] : kModules) {
    if (name == bindingModule) return kind;
  }
  Logger::Error("Unknown binding module while Resolving: " + std::string(bindingModule));
  return nullptr;
}

}  // namespace miravo
