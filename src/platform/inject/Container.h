#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/inject/Binding.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class Template;

/// Creates services, gives them their dependencies and runs their hooks. What it lacks it asks its
/// parent for, and a `Ref<Container>` is a dependency like any other.
///
/// A service is created when it is first needed, and one with hooks by `Initialize` at the latest.
class Container : public Object {
 public:
  explicit Container(Ref<Container> parent = nullptr) : _parent(std::move(parent)) {}

  /// One instance of `T`, constructed with its dependencies.
  template <std::derived_from<Object> T>
  Binder<T> Bind() {
    Binding& binding = _bindings.emplace_back(Binding{.type = &typeid(T)});
    binding.create = [](const Injector& inject) -> Ref<void> {
      const Ref<T> service = detail::Construct<T>(inject);
      if constexpr (IsA<T, IInjectable>) static_cast<IInjectable&>(*service).Inject(inject);
      return service;
    };
    return Binder<T>(binding);
  }

  /// An object that someone else made: the container does not end it. Bind a plain value with
  /// `BindInstance(Make<Language>(language))`.
  template <class T>
  Binder<T> BindInstance(Ref<T> instance) {
    return Binder<T>(_bindings.emplace_back(Binding{.type = &typeid(T), .instance = instance}));
  }

  /// Whether this very container binds the class `T`, under whichever contracts.
  template <class T>
  bool Binds() const {
    return std::ranges::any_of(_bindings, [](const Binding& b) { return *b.type == typeid(T); });
  }

  template <class T>
  Ref<T> Resolve(std::string_view id = {}) {
    return Injector::Cast<T>(Injector(*this, nullptr).Require(typeid(T), id));
  }

  /// Empty when `T` is not bound.
  template <class T>
  Ref<T> TryResolve() {
    return Injector::Cast<T>(Injector(*this, nullptr).Find(typeid(T), {}));
  }

  /// In binding order, the parent's last.
  template <class T>
  std::vector<Ref<T>> ResolveAll() {
    std::vector<Ref<T>> services;
    Injector(*this, nullptr)(services);
    return services;
  }

  void Inject(IInjectable& consumer);
  /// Injects every component on and below the object, active or not.
  void InjectTree(const SceneObject& root);

  // Each of these injects before anything wakes, and leaves nothing behind if that fails.

  Ref<SceneObject> Instantiate(const SceneObject& original,
                               const Ref<SceneObject>& parent = nullptr);
  Ref<SceneObject> Instantiate(const Template& stored, const Ref<SceneObject>& parent = nullptr);

  template <class T>
  Ref<T> AddComponent(SceneObject& object) {
    return object.AddComponent<T>([this](T& component) { Inject(component); });
  }

  /// Throws if one cannot be created. `Initialize` does this first, unless it has been done.
  void CreateHookedServices();
  void Initialize();
  void Tick();
  /// Disposes and ends the services. They stay usable to whoever still holds them, but hear no
  /// more events, and their routines end with the scope.
  void Dispose();

 private:
  friend class Injector;

  struct Hooked {
    std::vector<Ref<IInitializable>> initializables;
    std::vector<Ref<ITickable>> tickables;
    std::vector<Ref<IDisposable>> disposables;
  };

  std::vector<Binding*> Matching(const std::type_info& contract, std::string_view id,
                                 const std::type_info* consumer);

  template <class Hook>
  void CreateIfHooked(Binding& binding, std::vector<Ref<Hook>>& hooked);

  Ref<Container> _parent;
  /// A deque, so that a `Binder` stays good while more are added.
  std::deque<Binding> _bindings;
  std::vector<Ref<void>> _created;
  std::optional<Hooked> _uninitialized;
  Hooked _hooked;
};

}  // namespace miravo
