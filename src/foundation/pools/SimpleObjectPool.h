#pragma once

#include <type_traits>
#include <utility>

#include "foundation/collections/deque/LWRADeque.h"
#include "foundation/pools/IObjectPool.h"
#include "platform/inject/Service.h"

namespace miravo {

/// A pool of default-constructed objects, with hooks for pools of other kinds. For one thread.
template <class T>
class SimpleObjectPool : public IObjectPool<T> {
 public:
  SimpleObjectPool() = default;
  SimpleObjectPool(const SimpleObjectPool&) = delete;
  SimpleObjectPool& operator=(const SimpleObjectPool&) = delete;

  int Count() const override { return _pool.Count(); }

  void Prewarm(int threshold) override {
    for (int made = Count(); made < threshold; ++made) Store(Construct());
  }

  Ref<T> Get() override {
    for (Ref<T> obj; _pool.TryDequeue(obj);) {
      if (PrepareRestore(obj)) return obj;
    }
    return Construct();
  }

  void Return(Ref<T> obj) override { Store(std::move(obj)); }

  void Clean(int amount = -1) override {
    if (amount < 0) amount = Count();
    for (Ref<T> obj; amount > 0 && _pool.TryDequeue(obj); --amount) Destruct(obj);
  }

 protected:
  virtual Ref<T> Construct() {
    if constexpr (std::is_default_constructible_v<T>) {
      return Make<T>();
    } else {
      throw NotSupportedError("A pool of " + TypeName<T>() + " has to override Construct.");
    }
  }

  /// Disposes an object that is an `IDisposable`.
  virtual void Destruct(const Ref<T>& obj) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (const auto disposable = obj.template As<IDisposable>()) disposable->Dispose();
    }
  }

  /// These get each object on its way out of and into the pool, and may replace it. One that they
  /// refuse is dropped without `Destruct`.
  virtual bool PrepareRestore(Ref<T>& obj) { return static_cast<bool>(obj); }
  virtual bool PrepareReturn(Ref<T>& obj) { return static_cast<bool>(obj); }

 private:
  void Store(Ref<T> obj) {
    if (PrepareReturn(obj)) _pool.Add(std::move(obj));
  }

  LWRADeque<Ref<T>> _pool;
};

}  // namespace miravo
