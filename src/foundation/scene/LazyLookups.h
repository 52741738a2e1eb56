#pragma once

#include <string>
#include <utility>

#include "platform/scene/SceneObject.h"

namespace miravo {

template <class T>
class IResolvable {
 public:
  virtual ~IResolvable() = default;
  virtual T Get() = 0;
};

/// Finds a `T` below a root when it is first asked for, and again only once that one is destroyed.
/// The result is empty for as long as the path leads nowhere.
template <class T>
class LazyLookup : public IResolvable<Ref<T>> {
 public:
  Ref<T> Get() final {
    if (!_found) _found = Find(_from, _path);
    return _found;
  }
  operator Ref<T>() { return Get(); }

 protected:
  LazyLookup(Ref<SceneObject> from, std::string path)
      : _from(std::move(from)), _path(std::move(path)) {}
  LazyLookup(const Ref<Component>& from, std::string path)
      : LazyLookup(Ref(from ? &from->Owner() : nullptr), std::move(path)) {}

 private:
  virtual Ref<T> Find(const Ref<SceneObject>& from, const std::string& path) const = 0;

  Ref<SceneObject> _from;
  std::string _path;
  Ref<T> _found;
};

/// The object at a path. Looking below a root that is missing throws `EmptyReferenceError`.
class LazySceneObject final : public LazyLookup<SceneObject> {
 public:
  LazySceneObject(const Ref<SceneObject>& from, std::string path)
      : LazyLookup(from, std::move(path)) {}
  LazySceneObject(const Ref<Component>& from, std::string path)
      : LazyLookup(from, std::move(path)) {}

 private:
  Ref<SceneObject> Find(const Ref<SceneObject>& from, const std::string& path) const override {
    return from->Find(path);
  }
};

/// The first `T` on the object at a path, or on the root itself. A missing root has none.
template <class T>
class LazyComponent final : public LazyLookup<T> {
 public:
  explicit LazyComponent(const Ref<SceneObject>& from, std::string path = {})
      : LazyLookup<T>(from, std::move(path)) {}
  explicit LazyComponent(const Ref<Component>& from, std::string path = {})
      : LazyLookup<T>(from, std::move(path)) {}

 private:
  Ref<T> Find(const Ref<SceneObject>& from, const std::string& path) const override {
    const Ref<SceneObject> object = from ? from->Find(path) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
  }
};

}  // namespace miravo
