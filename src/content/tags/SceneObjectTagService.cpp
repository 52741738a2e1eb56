/*
 * Stores tagged objects in one shared set per tag and answers lookups in two ways. A plain lookup
 * of a whole tag returns a view onto the set itself, while the others go through `LiveObjects`,
 * which copies out the entries that are not destroyed and, if asked, lie below a parent. Sets are
 * created by the first addition and stay in the map when emptied.
 */
#include "content/tags/SceneObjectTagService.h"

#include <algorithm>

namespace miravo {

bool TaggedObjectSet::Add(const Ref<SceneObject>& object) {
  const SceneObject* identity = &*object;
  // Compares addresses, not references, because a destroyed object reads as empty but must still
  // be recognised.
  if (std::ranges::find(_identities, identity) != _identities.end()) return false;
  size_t place = _objects.size();
  // The latest freed place is filled first: removing B from A, B, C frees place 1, so adding D
  // gives A, D, C.
  if (!_freed.empty()) {
    place = std::min(_freed.back(), place);
    _freed.pop_back();
  }
  _objects.insert(_objects.begin() + static_cast<ptrdiff_t>(place), object);
  _identities.insert(_identities.begin() + static_cast<ptrdiff_t>(place), identity);
  return true;
}

void TaggedObjectSet::Remove(const SceneObject* object) {
  const auto found = std::ranges::find(_identities, object);
  if (found == _identities.end()) return;
  const auto place = found - _identities.begin();
  // Both lists lose the same index, since entry n of one must describe entry n of the other.
  _identities.erase(found);
  _objects.erase(_objects.begin() + place);
  _freed.push_back(static_cast<size_t>(place));
}

// Empties the set in place, so views already handed out become empty too; freed places are
// forgotten.
void TaggedObjectSet::Clear() { *this = {}; }

const std::vector<Ref<SceneObject>>& TaggedObjects::Items() const {
  static const std::vector<Ref<SceneObject>> kNone;
  return _set ? _set->Objects() : kNone;
}

void SceneObjectTagService::AddTaggedObject(std::string_view tag, const Ref<SceneObject>& object) {
  auto& set = _taggedMapping[std::string(tag)];
  if (!set) set = std::make_shared<TaggedObjectSet>();
  set->Add(object);
}

void SceneObjectTagService::RemoveTaggedObject(std::string_view tag, const SceneObject* object) {
  if (const auto found = _taggedMapping.find(tag); found != _taggedMapping.end()) {
    found->second->Remove(object);
  }
}

void SceneObjectTagService::RemoveAllTaggedObjects(std::string_view tag) {
  if (const auto found = _taggedMapping.find(tag); found != _taggedMapping.end()) {
    found->second->Clear();
  }
}

// Drops only the map's share of each set. A later addition under the same tag starts a new set,
// which older views do not follow.
void SceneObjectTagService::RemoveAllTaggedObjects() { _taggedMapping.clear(); }

const TaggedObjectSet* SceneObjectTagService::Find(std::string_view tag) const {
  const auto found = _taggedMapping.find(tag);
  return found == _taggedMapping.end() ? nullptr : found->second.get();
}

Ref<SceneObject> SceneObjectTagService::GetTaggedObject(std::string_view tag) const {
  const auto live = LiveObjects(tag, nullptr);
  return live.empty() ? nullptr : live.front();
}

TaggedObjects SceneObjectTagService::GetTaggedObjects(std::string_view tag) const {
  const auto found = _taggedMapping.find(tag);
  // A view of an unknown tag is tied to no set and stays empty even if the tag is added later.
  return found == _taggedMapping.end() ? TaggedObjects() : TaggedObjects(found->second);
}

Ref<SceneObject> SceneObjectTagService::GetTaggedObject(std::string_view tag,
                                                        const Ref<SceneObject>& parent) const {
  const auto live = GetTaggedObjects(tag, parent);
  return live.empty() ? nullptr : live.front();
}

std::vector<Ref<SceneObject>> SceneObjectTagService::GetTaggedObjects(
    std::string_view tag, const Ref<SceneObject>& parent) const {
  if (!parent) throw ArgumentError("The parent, 'parent', is not a live object.");
  return LiveObjects(tag, parent);
}

std::vector<Ref<SceneObject>> SceneObjectTagService::LiveObjects(
    std::string_view tag, const Ref<SceneObject>& parent) const {
  std::vector<Ref<SceneObject>> live;
  const TaggedObjectSet* set = Find(tag);
  if (!set) return live;
  for (const auto& object : set->Objects()) {
    // The emptiness test must come first, because destroyed objects remain in the set.
    if (object && (!parent || object->IsBelow(*parent))) live.push_back(object);
  }
  return live;
}

}  // namespace miravo
