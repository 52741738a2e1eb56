#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/scene/templates/References.h"

namespace miravo {

/// What an object keeps when it gets another parent.
enum class Keep { LocalPlacement, WorldPlacement };

/// Whether a search looks at inactive objects.
enum class Inactive { Skipped, Included };

/// A named node of the scene with its components and children. The scene owns it: it lives until it
/// or something above it is destroyed, and a `Ref` to it reads as empty from then on.
class SceneObject final : public Object {
 public:
  /// An empty, active object below `parent`, or at the top of the current scene.
  static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = nullptr);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  /// The names from the top down, joined by "/".
  std::string Path() const;

  /// 0 to 31; cameras choose what they draw by it.
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  bool IsActiveSelf() const { return _isActiveSelf; }
  bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
  /// Runs the wake, enable or disable hooks that are due before it returns.
  void SetActive(bool isActive);

  /// Empty at the top of a scene.
  Ref<SceneObject> Parent() const;
  /// Copy the list to walk it while adding or removing children.
  const std::vector<Ref<SceneObject>>& Children() const { return _children; }
  /// Becomes the last child. No parent means the top of the current scene.
  void SetParent(const Ref<SceneObject>& parent, Keep keep = Keep::LocalPlacement);
  /// True also for the object itself.
  bool IsBelow(const SceneObject& ancestor) const;

  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

  /// The object at a path of names such as "Bar/Title", active or not. ".." is the parent, and
  /// "." or an empty path the object itself.
  Ref<SceneObject> Find(std::string_view path);

  /// Lets the object's whole tree survive scene loads.
  void KeepAcrossScenes();

  /// Destroys the object and all below it at the end of the frame. Until then it works as before.
  void Destroy();
  void DestroyNow();

  Transform& GetTransform() const { return *_transform; }
  const std::vector<Ref<Component>>& Components() const { return _components; }

  /// On an active object the component is awake and enabled when this returns.
  template <class T>
  Ref<T> AddComponent() {
    return static_cast<T&>(AddComponent(kComponentType<T>));
  }
  /// `prepare` gets the component before it wakes. If it throws, no component is added.
  template <class T>
  Ref<T> AddComponent(const std::function<void(T&)>& prepare) {
    const auto asT = [&](Component& component) { prepare(static_cast<T&>(component)); };
    return static_cast<T&>(AddComponent(kComponentType<T>, asT));
  }
  Component& AddComponent(const ComponentType& type,
                          const std::function<void(Component&)>& prepare = {});

  /// The first component that is a `T`, which may be an interface.
  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& component : _components) {
      if (auto match = component.As<T>()) return match;
    }
    return nullptr;
  }

  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    AppendComponents(found);
    return found;
  }

  /// On the object itself and below it, parents before their children.
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skipped) const {
    std::vector<Ref<T>> found;
    Walk(inactive, [&](const SceneObject& object) { object.AppendComponents(found); });
    return found;
  }

  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skipped) const {
    const auto found = GetComponentsInChildren<T>(inactive);
    return found.empty() ? nullptr : found.front();
  }

  /// On the object itself or the nearest above it, active or not.
  template <class T>
  Ref<T> GetComponentInParent() const {
    const Ref<T> own = GetComponent<T>();
    return own || !_parent ? own : _parent->GetComponentInParent<T>();
  }

  /// Visits the object and those below it, parents first. `visit` must not change the tree.
  template <class Visit>
  void Walk(Inactive inactive, const Visit& visit) const {
    visit(const_cast<SceneObject&>(*this));
    for (const auto& child : _children) {
      if (child->_isActiveSelf || inactive == Inactive::Included) child->Walk(inactive, visit);
    }
  }

 private:
  friend class ComponentScheduler;
  friend class Draft;
  friend class SceneManager;
  friend class Transform;

  explicit SceneObject(std::string name);
  ~SceneObject() override;

  template <class T>
  void AppendComponents(std::vector<Ref<T>>& found) const {
    for (const auto& component : _components) {
      if (auto match = component.As<T>()) found.push_back(std::move(match));
    }
  }

  void ThrowIfDying() const;
  void Link(SceneObject* parent);
  void AdoptChildrenOf(SceneObject& other);
  void Notify(void (Component::*hook)());
  void RefreshActivity();
  void CollectActivityChanges(std::vector<Component*>& affected);
  void RemoveComponent(Component& component);
  void EndTree();

  std::string _name;
  SceneObject* _parent = nullptr;
  std::vector<Ref<SceneObject>> _children;
  std::vector<Ref<Component>> _components;
  Transform* _transform = nullptr;
  int _layer = 0;
  bool _isActiveSelf = true;
  bool _isActiveInHierarchy = false;
  bool _isDying = false;
  /// Marks the unseen objects that hold the top of a scene. Whatever is not below one is asleep.
  bool _isSceneRoot = false;
};

}  // namespace miravo
