#pragma once

#include <algorithm>
#include <concepts>
#include <utility>

#include "foundation/pools/SimpleObjectPool.h"
#include "platform/scene/Draft.h"

namespace miravo {

/// What the scene can clone and destroy.
template <class T>
concept EngineObject = std::same_as<T, SceneObject> || std::derived_from<T, Component>;

/// A pool of clones of a scene object or component, which it does not keep: making one from a
/// template that is missing or destroyed throws `EmptyReferenceError`.
///
/// A reference to a destroyed object reads as empty, so such an object is neither taken back nor
/// handed out.
template <EngineObject T>
class EngineObjectPool : public SimpleObjectPool<T> {
 public:
  explicit EngineObjectPool(Ref<const T> original = nullptr) : _template(std::move(original)) {}

  template <EngineObject U>
  static void DestroySafe(const Ref<U>& obj) {
    if (obj) obj->Destroy();
  }

 protected:
  Ref<T> Construct() override { return CloneTemplate(nullptr); }
  void Destruct(const Ref<T>& obj) override { DestroySafe(obj); }

  /// A component is cloned with its whole object.
  Ref<T> CloneTemplate(const Ref<SceneObject>& parent) const {
    if constexpr (std::same_as<T, SceneObject>) {
      return Instantiate(*_template, parent);
    } else {
      const auto& originals = _template->Owner().Components();
      const auto original = std::ranges::find(originals, _template.Get(), &Ref<Component>::Get);
      Draft clone = Draft::CloneOf(_template->Owner());
      Ref<T> twin = clone.Root().Components()[original - originals.begin()].template As<T>();
      std::move(clone).Place(parent);
      return twin;
    }
  }

 private:
  Ref<const T> _template;
};

}  // namespace miravo
