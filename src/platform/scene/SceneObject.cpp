/*
 * Keeps the tree of objects and decides when their components wake, run and end. A change of
 * parent goes through Link, which sends no hooks itself; SetParent and AdoptChildrenOf call
 * RefreshActivity after it. That recomputes the cached activity of the whole branch before it runs
 * a hook, so hooks see settled flags. DestroyNow marks the branch as dying, turns it inactive,
 * runs the destroy hooks and then unlinks and ends it. From the mark on, AddComponent and a change
 * of parent are refused.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/scene/ComponentScheduler.h"
#include "platform/scene/SceneManager.h"

namespace miravo {
namespace {

/// Ends a scene object or component and gives up the scene's hold on it.
void EndOwned(const Object& object) {
  if (object.GetLifetime().HasEnded()) return;
  object.GetLifetime().End();
  object.GetLifetime().Release();
}

}  // namespace

SceneObject::SceneObject(std::string name) : Object(Ownership::Scene), _name(std::move(name)) {
  _transform = AddComponent<Transform>().Get();
  // A routine that was given this object keeps its memory, and may then ask for the transform.
  _transform->GetLifetime().Pin();
}

SceneObject::~SceneObject() { _transform->GetLifetime().Unpin(); }

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
  return Draft(std::move(name)).Place(parent);
}

// A top object "Bar" gives "Bar" and not "/Bar", since Parent() hides the unnamed scene root.
std::string SceneObject::Path() const { return Parent() ? _parent->Path() + "/" + _name : _name; }

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("A layer is between 0 and 31.");
  _layer = layer;
}

void SceneObject::SetActive(bool isActive) {
  if (std::exchange(_isActiveSelf, isActive) != isActive) RefreshActivity();
}

Ref<SceneObject> SceneObject::Parent() const {
  return _parent && !_parent->_isSceneRoot ? _parent : nullptr;
}

void SceneObject::SetParent(const Ref<SceneObject>& parent, Keep keep) {
  // A parent that was given and has since been destroyed throws here.
  SceneObject& above = parent.GetLifetime() ? *parent : AppWide<SceneManager>().SceneRoot();
  if (&above == _parent) return;
  ThrowIfDying();
  above.ThrowIfDying();
  if (above.IsBelow(*this)) throw ArgumentError(Format("'{0}' cannot go below itself.", _name));

  SceneObject* const former = _parent;
  if (keep == Keep::WorldPlacement) {
    // Read before Link, since they are derived from the parent. An object at local x 2 below a
    // parent at x 10 is at 12; below a new parent at x 5, with no rotation or scale, its local x
    // becomes 7.
    const auto [position, rotation, scale] =
        std::tuple(_transform->Position(), _transform->Rotation(), _transform->Scale());
    Link(&above);
    _transform->SetPosition(position);
    _transform->SetRotation(rotation);
    _transform->SetScale(scale);
  } else {
    Link(&above);
  }

  // The list is a copy of references, so a component that an earlier hook destroyed reads as empty
  // and is skipped.
  for (const auto& component : GetComponentsInChildren<Component>(Inactive::Included)) {
    if (component) LogFailureOf([&] { component->OnParentChanged(); });
  }
  if (former) former->Notify(&Component::OnChildrenChanged);
  above.Notify(&Component::OnChildrenChanged);
  RefreshActivity();
}

bool SceneObject::IsBelow(const SceneObject& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsBelow(ancestor));
}

int SceneObject::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return std::ranges::find(siblings, this, &Ref<SceneObject>::Get) - siblings.begin();
}

void SceneObject::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (index == SiblingIndex()) return;
  // The new index counts without this object: of A, B, C, moving A to 1 first leaves B, C and then
  // gives B, A, C.
  siblings.erase(siblings.begin() + SiblingIndex());
  siblings.emplace(siblings.begin() + index, this);
  _parent->Notify(&Component::OnChildrenChanged);
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
  // Siblings may share a name. Following all of them at once keeps a path from a file cheap.
  std::vector<SceneObject*> reached{this};
  while (!path.empty() && !reached.empty()) {
    const std::string_view name = path.substr(0, path.find('/'));
    // "Bar/Title" loses 4 characters, the name and its "/". The last name has no "/" behind it, so
    // for "Title" the 6 is cut to 5.
    path.remove_prefix(std::min(path.size(), name.size() + 1));
    if (name == ".") continue;
    for (const SceneObject* object : std::exchange(reached, {})) {
      if (name != "..") {
        for (const auto& child : object->_children) {
          if (child->_name == name) reached.push_back(child.Get());
        }
      } else if (object->Parent() && (reached.empty() || reached.back() != object->_parent)) {
        // The objects reached lie at one depth and in tree order, so siblings are neighbours, and
        // a look at the last entry is enough to take their parent only once.
        reached.push_back(object->_parent);
      }
    }
  }
  return reached.empty() ? nullptr : reached.front();
}

void SceneObject::KeepAcrossScenes() {
  // Climbs to the top first, so that the whole tree moves and this object is not torn out of it.
  if (Parent()) return _parent->KeepAcrossScenes();
  SetParent(AppWide<SceneManager>().PersistentRoot());
}

void SceneObject::Destroy() { AppWide<ComponentScheduler>().DestroyLater(*this); }

void SceneObject::DestroyNow() {
  if (_isDying) return;
  // Marked before any hook runs, so that a hook cannot add components to the branch, and a nested
  // DestroyNow on a part of it returns at once.
  Walk(Inactive::Included, [](SceneObject& object) { object._isDying = true; });
  // Dying counts as inactive, so the disable hooks that are due run here, before the destroy
  // hooks.
  RefreshActivity();
  for (const auto& component : GetComponentsInChildren<Component>(Inactive::Included)) {
    if (component) component->RunDestroyHook();
  }
  // A hook may have destroyed an object further up, and this one with it.
  if (!IsAlive()) return;

  SceneObject* const former = _parent;
  Link(nullptr);
  EndTree();
  if (former) former->Notify(&Component::OnChildrenChanged);
}

Component& SceneObject::AddComponent(const ComponentType& type,
                                     const std::function<void(Component&)>& prepare) {
  ThrowIfDying();
  if (_transform && type.type == typeid(Transform)) return *_transform;
  Component& component = *type.create();
  component._type = &type;
  component._owner = this;
  try {
    component.AddRequiredComponents();
    _components.emplace_back(component);
    if (prepare) prepare(component);
  } catch (...) {
    // Also works when the component never reached the list, as erasing it then does nothing. What
    // AddRequiredComponents has added stays.
    RemoveComponent(component);
    throw;
  }
  component.WakeIfActive();
  component.SyncRunning();
  return component;
}

void SceneObject::ThrowIfDying() const {
  if (_isDying) throw InvalidOperationError(Format("'{0}' is being destroyed.", _name));
}

void SceneObject::Link(SceneObject* parent) {
  if (_parent) std::erase(_parent->_children, Ref(this));
  _parent = parent;
  if (_parent) _parent->_children.emplace_back(this);
  _transform->InvalidateWorld();
}

void SceneObject::AdoptChildrenOf(SceneObject& other) {
  // Link erases each child from the list of `other`, so the loop walks a copy.
  for (const auto& child : std::vector(other._children)) child->Link(this);
  // As if this object had just become active, so that all of them wake before any is enabled.
  _isActiveInHierarchy = false;
  RefreshActivity();
}

void SceneObject::Notify(void (Component::*hook)()) {
  // NOLINTNEXTLINE(modernize-loop-convert): a hook may add or remove components.
  for (size_t index = 0; index < _components.size(); ++index) {
    LogFailureOf([&] { (*_components[index].*hook)(); });
  }
}

void SceneObject::RefreshActivity() {
  std::vector<Component*> affected;
  CollectActivityChanges(affected);
  for (Component* component : affected) component->WakeIfActive();
  for (Component* component : affected) component->SyncRunning();
}

void SceneObject::CollectActivityChanges(std::vector<Component*>& affected) {
  const bool isActive =
      _isActiveSelf && !_isDying && (_parent ? _parent->_isActiveInHierarchy : _isSceneRoot);
  // An unchanged object ends the descent, since those below depend on it only through this flag.
  // Activating a child of an inactive parent thus affects no component.
  if (std::exchange(_isActiveInHierarchy, isActive) == isActive) return;
  for (const auto& component : _components) {
    if (component.Get() != _transform) affected.push_back(component.Get());
  }
  for (const auto& child : _children) child->CollectActivityChanges(affected);
}

void SceneObject::RemoveComponent(Component& component) {
  if (&component == _transform) throw InvalidOperationError("A transform goes with its object.");
  component.RunDestroyHook();
  std::erase(_components, Ref(&component));
  EndOwned(component);
}

void SceneObject::EndTree() {
  // Children end before their parent. Each list is emptied before its entries end, so they can no
  // longer be reached through this object.
  for (const auto& child : std::exchange(_children, {})) child->EndTree();
  for (const auto& component : std::exchange(_components, {})) EndOwned(*component);
  // The memory may outlast this end while the parent's does not, and Transform::Above would
  // otherwise still follow the pointer.
  _parent = nullptr;
  EndOwned(*this);
}

}  // namespace miravo
