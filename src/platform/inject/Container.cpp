#include "platform/inject/Container.h"

#include <algorithm>

#include "platform/core/base/Log.h"
#include "platform/scene/templates/Template.h"

namespace miravo {

void Container::Inject(IInjectable& consumer) {
  consumer.Inject(Injector(*this, &typeid(consumer)));
}

void Container::InjectTree(const SceneObject& root) {
  for (const auto& component : root.GetComponentsInChildren<IInjectable>(Inactive::Included)) {
    Inject(*component);
  }
}

Ref<SceneObject> Container::Instantiate(const SceneObject& original,
                                        const Ref<SceneObject>& parent) {
  Draft draft = Draft::CloneOf(original);
  InjectTree(draft.Root());
  return std::move(draft).Place(parent);
}

Ref<SceneObject> Container::Instantiate(const Template& stored, const Ref<SceneObject>& parent) {
  return Instantiate(stored.Root(), parent);
}

template <class Hook>
void Container::CreateIfHooked(Binding& binding, std::vector<Ref<Hook>>& hooked) {
  if (!binding.Find(typeid(Hook)) || binding.onlyFor) return;
  const Injector injector(*this, nullptr);
  hooked.push_back(Injector::Cast<Hook>(injector.Obtain(*this, binding, typeid(Hook))));
}

void Container::CreateHookedServices() {
  if (_uninitialized) return;
  Hooked hooked;
  for (Binding& binding : _bindings) {
    CreateIfHooked(binding, hooked.initializables);
    CreateIfHooked(binding, hooked.tickables);
    CreateIfHooked(binding, hooked.disposables);
  }
  _uninitialized = std::move(hooked);
}

void Container::Initialize() {
  CreateHookedServices();
  // Only from here on are they ticked and disposed.
  _hooked = *std::exchange(_uninitialized, Hooked());
  for (const auto& service : std::exchange(_hooked.initializables, {})) {
    if (IsAlive()) LogFailureOf([&] { service->Initialize(); });
  }
}

void Container::Tick() {
  for (const auto& service : _hooked.tickables) {
    LogFailureOf([&] { service->Tick(); });
    // The hook may have disposed the container, and with that the list.
    if (!IsAlive()) return;
  }
}

void Container::Dispose() {
  _uninitialized.reset();
  auto disposables = std::exchange(_hooked, {}).disposables;
  std::ranges::reverse(disposables);
  for (const auto& service : disposables) LogFailureOf([&] { service->Dispose(); });
  for (const auto& service : std::exchange(_created, {})) service.GetLifetime()->End();
  // Services may hold the container, so it has to let go of them.
  _bindings.clear();
  GetLifetime().End();
}

std::vector<Binding*> Container::Matching(const std::type_info& contract, std::string_view id,
                                          const std::type_info* consumer) {
  std::vector<Binding*> matches;
  for (Binding& binding : _bindings) {
    const bool isAllowed = !binding.onlyFor || (consumer && *binding.onlyFor == *consumer);
    if (isAllowed && binding.id == id && binding.Find(contract)) matches.push_back(&binding);
  }
  return matches;
}

}  // namespace miravo
