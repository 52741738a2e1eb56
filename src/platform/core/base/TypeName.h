#pragma once

#include <string>
#include <typeinfo>

namespace miravo {

/// A type's name as its author wrote it, without our own namespace.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  // Asking through a pointer lets a type that is only declared have a name too.
  std::string name = TypeName(typeid(T*));
  name.pop_back();
  return name;
}

}  // namespace miravo
