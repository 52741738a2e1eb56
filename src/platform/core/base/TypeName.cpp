/*
 * Demangles a type's runtime name and removes two namespace prefixes wherever they occur, template
 * arguments included. If demangling fails, the raw name is used instead.
 */
#include "platform/core/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/base/Strings.h"

namespace miravo {

std::string TypeName(const std::type_info& type) {
  // The demangler allocates its result with malloc, so free must release it.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string name = ReplaceAll(readable ? readable.get() : type.name(), "miravo::", "");
  return ReplaceAll(name, "(anonymous namespace)::", "");
}

}  // namespace miravo
