#pragma once

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/inject/Injector.h"
#include "platform/inject/Service.h"

namespace miravo {

/// One class or object in a container, and the contracts under which it is found.
struct Binding {
  struct Contract {
    const std::type_info* type;
    void* (*cast)(void* service);
  };

  const std::type_info* type = nullptr;
  std::vector<Contract> contracts{};
  std::string id{};
  const std::type_info* onlyFor = nullptr;

  Ref<void> (*create)(const Injector&) = nullptr;
  std::vector<std::pair<const std::type_info*, Ref<void>>> arguments{};
  Ref<void> instance{};
  bool isTransient = false;
  bool isBeingCreated = false;

  const Contract* Find(const std::type_info& contract) const {
    const auto found =
        std::ranges::find_if(contracts, [&](auto& c) { return *c.type == contract; });
    return found == contracts.end() ? nullptr : &*found;
  }

  Ref<void> View(const Ref<void>& service, const std::type_info& contract) const {
    return {Find(contract)->cast(service.Get()), service.GetLifetime()};
  }
};

/// Says how a binding is found. Until one of the `As` forms is called, that is as `T` itself.
template <class T>
class Binder {
 public:
  explicit Binder(Binding& binding) : _binding(binding) { AsSelf(); }

  /// Runs no hooks.
  Binder& AsSelf() {
    _binding.contracts.clear();
    AddExactly<T>();
    return *this;
  }

  template <class... Contracts>
  Binder& As() {
    _binding.contracts.clear();
    Add(TypeList<Contracts...>());
    return *this;
  }

  Binder& AsInterfaces() {
    _binding.contracts.clear();
    if constexpr (requires { typename T::Interfaces; }) Add(typename T::Interfaces());
    return *this;
  }

  Binder& AsInterfacesAndSelf() {
    AsInterfaces();
    AddExactly<T>();
    return *this;
  }

  Binder& WithId(std::string id) {
    _binding.id = std::move(id);
    return *this;
  }

  template <class Consumer>
  Binder& WhenInjectedInto() {
    _binding.onlyFor = &typeid(Consumer);
    return *this;
  }

  /// A new service for every consumer, instead of one for all.
  Binder& Transient() {
    _binding.isTransient = true;
    return *this;
  }

  /// Given to the constructor's parameter of that type, instead of a binding.
  template <class Argument>
  Binder& WithArgument(Ref<Argument> argument) {
    _binding.arguments.emplace_back(&typeid(Argument), std::move(argument));
    return *this;
  }

 private:
  template <class... Contracts>
  void Add(TypeList<Contracts...>) {
    (AddWithBases<Contracts>(), ...);
  }

  template <class Contract>
  void AddWithBases() {
    AddExactly<Contract>();
    if constexpr (requires { typename Contract::Extends; }) Add(typename Contract::Extends());
    if constexpr (IsA<Contract, IInitializable>) AddExactly<IInitializable>();
    if constexpr (IsA<Contract, ITickable>) AddExactly<ITickable>();
    if constexpr (IsA<Contract, IDisposable>) AddExactly<IDisposable>();
  }

  template <class Contract>
  void AddExactly() {
    if (_binding.Find(typeid(Contract))) return;
    _binding.contracts.push_back({&typeid(Contract), [](void* service) -> void* {
                                    Contract* const contract = static_cast<T*>(service);
                                    return contract;
                                  }});
  }

  Binding& _binding;
};

}  // namespace miravo
