#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace miravo {

/// The objects of one tag, in the order they were added; an object added after a removal may take
/// the place of the one removed. Destroyed objects stay in it, and read as empty.
class TaggedObjectSet {
 public:
  /// False when it is there already.
  bool Add(const Ref<SceneObject>& object);
  void Remove(const SceneObject* object);
  void Clear();

  const std::vector<Ref<SceneObject>>& Objects() const { return _objects; }

 private:
  std::vector<Ref<SceneObject>> _objects;
  /// Who each object is, also once it reads as empty; its memory is kept by the reference.
  std::vector<const SceneObject*> _identities;
  /// The places that removals freed, the latest last.
  std::vector<size_t> _freed;
};

/// What a caller sees of one tag's set: the set itself, which follows later additions and
/// removals, destroyed objects included. Do not add or remove objects of its tag while iterating.
class TaggedObjects {
 public:
  TaggedObjects() = default;
  explicit TaggedObjects(std::shared_ptr<const TaggedObjectSet> set) : _set(std::move(set)) {}

  auto begin() const { return Items().begin(); }
  auto end() const { return Items().end(); }
  size_t size() const { return Items().size(); }
  bool empty() const { return Items().empty(); }

 private:
  const std::vector<Ref<SceneObject>>& Items() const;

  std::shared_ptr<const TaggedObjectSet> _set;
};

/// Finds the objects of the scene that templates marked with tags. Unknown tags give nothing. The
/// forms with a parent look at the parent and what lies below it; the forms that give objects
/// throw `ArgumentError` for a parent that is empty, those that give components give nothing.
/// Main thread only.
class ISceneObjectTagService {
 public:
  virtual ~ISceneObjectTagService() = default;

  virtual void AddTaggedObject(std::string_view tag, const Ref<SceneObject>& object) = 0;
  virtual void RemoveTaggedObject(std::string_view tag, const SceneObject* object) = 0;
  /// The tag stays known, with no objects.
  virtual void RemoveAllTaggedObjects(std::string_view tag) = 0;
  /// Forgets every tag; the sets that callers hold keep their objects.
  virtual void RemoveAllTaggedObjects() = 0;

  /// The first live object.
  virtual Ref<SceneObject> GetTaggedObject(std::string_view tag) const = 0;
  virtual TaggedObjects GetTaggedObjects(std::string_view tag) const = 0;
  virtual Ref<SceneObject> GetTaggedObject(std::string_view tag,
                                           const Ref<SceneObject>& parent) const = 0;
  /// The live objects under the parent, in the set's order.
  virtual std::vector<Ref<SceneObject>> GetTaggedObjects(std::string_view tag,
                                                         const Ref<SceneObject>& parent) const = 0;

  /// The first `T` among the live objects.
  template <class T>
  Ref<T> GetTaggedObject(std::string_view tag) const {
    return FirstComponent<T>(LiveObjects(tag, nullptr));
  }
  template <class T>
  std::vector<Ref<T>> GetTaggedObjects(std::string_view tag) const {
    return Components<T>(LiveObjects(tag, nullptr));
  }
  template <class T>
  Ref<T> GetTaggedObject(std::string_view tag, const Ref<SceneObject>& parent) const {
    return parent ? FirstComponent<T>(LiveObjects(tag, parent)) : nullptr;
  }
  template <class T>
  std::vector<Ref<T>> GetTaggedObjects(std::string_view tag, const Ref<SceneObject>& parent) const {
    return parent ? Components<T>(LiveObjects(tag, parent)) : std::vector<Ref<T>>();
  }

 protected:
  /// The tag's live objects, under the parent when there is one.
  virtual std::vector<Ref<SceneObject>> LiveObjects(std::string_view tag,
                                                    const Ref<SceneObject>& parent) const = 0;

 private:
  template <class T>
  static Ref<T> FirstComponent(const std::vector<Ref<SceneObject>>& objects) {
    for (const auto& object : objects) {
      if (auto component = object->GetComponent<T>()) return component;
    }
    return nullptr;
  }
  template <class T>
  static std::vector<Ref<T>> Components(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<Ref<T>> found;
    for (const auto& object : objects) {
      if (auto component = object->GetComponent<T>()) found.push_back(std::move(component));
    }
    return found;
  }
};

}  // namespace miravo
