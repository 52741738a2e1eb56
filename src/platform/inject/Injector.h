#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/lifetime/Ref.h"

namespace miravo {

class Container;
class Injector;
struct Binding;

MIRAVO_ERROR(InjectionError, Error);

/// For what the container does not construct, such as components, which are injected before they
/// wake:
///
///     void Inject(const Injector& inject) override { inject(_uiManager, _assetLoader); }
class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Inject(const Injector& inject) = 0;
};

template <size_t Size>
struct Identifier {
  consteval Identifier(const char (&literal)[Size]) { std::ranges::copy(literal, text); }
  char text[Size]{};
};

/// A dependency on the binding that has this identifier.
template <class T, Identifier Id>
struct Named : Ref<T> {
  explicit Named(Ref<T> service = nullptr) : Ref<T>(std::move(service)) {}
};

/// Finds the dependencies of one consumer. A dependency is a `Ref<T>`, a `Named<T, "id">`, a
/// `std::vector<Ref<T>>` for every binding of `T`, or a plain value that is bound as an instance.
/// One that is missing, ambiguous or circular throws an `InjectionError` that names the chain.
class Injector {
 public:
  template <class... Dependencies>
  void operator()(Dependencies&... dependencies) const {
    (Fill(dependencies), ...);
  }

  /// Leaves the reference empty when nothing is bound.
  template <class T>
  void Optional(Ref<T>& dependency) const {
    dependency = Cast<T>(Find(typeid(T), {}));
  }

 private:
  friend class Container;

  Injector(Container& container, const std::type_info* consumer,
           const Injector* requester = nullptr, const Binding* binding = nullptr)
      : _container(container), _consumer(consumer), _requester(requester), _binding(binding) {}

  template <class T>
  static Ref<T> Cast(const Ref<void>& service) {
    return {static_cast<T*>(service.Get()), service.GetLifetime()};
  }

  template <class T>
  void Fill(Ref<T>& dependency) const {
    dependency = Cast<T>(Require(typeid(T), {}));
  }
  template <class T, Identifier Id>
  void Fill(Named<T, Id>& dependency) const {
    dependency = Named<T, Id>(Cast<T>(Require(typeid(T), Id.text)));
  }
  template <class T>
  void Fill(std::vector<Ref<T>>& dependency) const {
    dependency.clear();
    for (const Ref<void>& service : FindAll(typeid(T))) dependency.push_back(Cast<T>(service));
  }
  template <class T>
  void Fill(T& value) const {
    value = *Cast<T>(Require(typeid(T), {}));
  }

  Ref<void> Find(const std::type_info& contract, std::string_view id) const;
  Ref<void> Require(const std::type_info& contract, std::string_view id) const;
  std::vector<Ref<void>> FindAll(const std::type_info& contract) const;
  Ref<void> Obtain(Container& owner, Binding& binding, const std::type_info& contract) const;
  [[noreturn]] void Fail(std::string_view problem, const std::type_info& last) const;

  Container& _container;
  const std::type_info* _consumer;
  const Injector* _requester;
  /// The binding whose service is being constructed, if any.
  const Binding* _binding;
};

namespace detail {

/// Stands in for one constructor argument, and becomes whatever the constructor asks for.
template <class Consumer>
struct Dependency {
  const Injector& inject;

  template <class Wanted>
    requires(!IsA<Consumer, Wanted>)
  operator Wanted() const {
    Wanted dependency{};
    inject(dependency);
    return dependency;
  }
};

/// Calls the constructor that takes the fewest arguments. The braces fix the order in which the
/// dependencies are created.
template <class T, class... Arguments>
Ref<T> Construct(const Injector& inject, const Arguments&... arguments) {
  if constexpr (std::is_constructible_v<T, const Arguments&...>) {
    return Adopt(new T{arguments...});
  } else if constexpr (sizeof...(Arguments) < 24) {
    return Construct<T>(inject, arguments..., Dependency<T>{inject});
  } else {
    static_assert(!sizeof(T), "A service is a concrete class with a public constructor.");
  }
}

}  // namespace detail
}  // namespace miravo
