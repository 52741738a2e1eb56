/*
 * Builds an object tree that belongs to the draft until Place hands it over; a draft that was not
 * placed destroys it. Cloning goes in two passes: the structure first, which pairs each object and
 * component with its copy, then the fields, which need those pairs to redirect references.
 */
#include "platform/scene/Draft.h"

#include <unordered_map>

namespace miravo {
namespace {

/// Carries fields from originals to their copies through JSON.
class Cloner : public ReferenceTable {
 public:
  void CopyStructure(const SceneObject& original, SceneObject& copy) {
    copy.SetLayer(original.Layer());
    copy.SetActive(original.IsActiveSelf());
    _copies[&original] = &copy;
    for (const auto& component : original.Components()) {
      Component& twin = copy.AddComponent(component->Type());
      _copies[component.Get()] = &twin;
      // The transform is paired for references only; its placement is copied directly below.
      if (&twin != &copy.GetTransform()) _components.emplace_back(component.Get(), &twin);
    }
    // Ahead of the fields, so that a component that follows the transform has the last word.
    const Transform& placed = original.GetTransform();
    copy.GetTransform().SetLocal(placed.LocalPosition(), placed.LocalRotation(),
                                 placed.LocalScale());
    for (const auto& child : original.Children()) {
      CopyStructure(*child, *SceneObject::Create(child->Name(), copy));
    }
  }

  void CopyFields() {
    const JsonOptions options{.manner = JsonManner::Strict, .references = this};
    for (const auto& [original, copy] : _components) {
      const JsonTree fields = ToJsonTree(*original, options);
      ReadJson(JsonReader(fields, options), *copy);
    }
    // A loop of its own, so that all copies have their fields before one reacts to them.
    for (const auto& [original, copy] : _components) copy->OnFieldsChanged();
  }

  void Write(JsonWriter json, Object& target) override {
    // A reference inside the tree leads to the counterpart in the copy, and one to an object
    // outside it stays as it is.
    const auto copy = _copies.find(&target);
    ReferenceTable::Write(json, copy == _copies.end() ? target : *copy->second);
  }

 private:
  std::unordered_map<const Object*, Object*> _copies;
  std::vector<std::pair<Component*, Component*>> _components;
};

}  // namespace

Draft::Draft(std::string name) : _root(new SceneObject(std::move(name))) {}

Draft::~Draft() {
  if (_root) _root->DestroyNow();
}

Draft Draft::CloneOf(const SceneObject& original) {
  Draft draft(original.Name() + "(Clone)");
  Cloner cloner;
  cloner.CopyStructure(original, draft.Root());
  cloner.CopyFields();
  return draft;
}

Ref<SceneObject> Draft::Place(const Ref<SceneObject>& parent) && {
  _root->SetParent(parent);
  // The move empties _root, so the destructor leaves the placed object alone.
  return std::move(_root);
}

}  // namespace miravo
