#pragma once

#include "platform/core/lifetime/Object.h"

namespace miravo {

template <class... Types>
struct TypeList {};

/// The base of a class that is bound as its interfaces, which it names here:
///
///     class UIManager : public Service<IUIManager, ITickable> {
///      public:
///       UIManager(Named<IUiPathDbDataModel, "UIModel"> model, Ref<UiComponent> roots);
///
/// An interface that extends others, and should be found under them too, says so with
/// `using Extends = TypeList<IBase>`.
template <class... Implemented>
class Service : public Object, public Implemented... {
 public:
  using Interfaces = TypeList<Implemented...>;
};

// A container runs a hook of the services that are bound under it, or under an interface that
// extends it. What a hook throws is logged.

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  /// In binding order, once the scope's objects are awake and before they start.
  virtual void Initialize() = 0;
};

class ITickable {
 public:
  virtual ~ITickable() = default;
  /// In binding order, once a frame, before the components' update.
  virtual void Tick() = 0;
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  /// In reverse binding order, before the scope's objects are destroyed.
  virtual void Dispose() = 0;
};

}  // namespace miravo
