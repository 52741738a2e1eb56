#include "platform/inject/Injector.h"

#include "platform/core/base/Log.h"
#include "platform/inject/Container.h"

namespace miravo {

Ref<void> Injector::Find(const std::type_info& contract, std::string_view id) const {
  if (!_container.IsAlive()) Fail("The container has been disposed", contract);
  if (contract == typeid(Container)) return Ref(&_container);
  if (_binding && id.empty()) {
    for (const auto& [type, argument] : _binding->arguments) {
      if (*type == contract) return argument;
    }
  }

  for (Container* owner = &_container; owner; owner = owner->_parent.Get()) {
    auto matches = owner->Matching(contract, id, _consumer);
    // A binding that is meant for this consumer goes before those for everyone.
    if (std::ranges::any_of(matches, [](const Binding* b) { return b->onlyFor != nullptr; })) {
      std::erase_if(matches, [](const Binding* b) { return !b->onlyFor; });
    }
    if (matches.size() > 1) Fail("More than one binding", contract);
    if (!matches.empty()) return Obtain(*owner, *matches.front(), contract);
  }
  return nullptr;
}

Ref<void> Injector::Require(const std::type_info& contract, std::string_view id) const {
  if (auto service = Find(contract, id)) return service;
  Fail(id.empty() ? "No binding" : Format("No binding with the id \"{0}\"", id), contract);
}

std::vector<Ref<void>> Injector::FindAll(const std::type_info& contract) const {
  std::vector<Ref<void>> services;
  for (Container* owner = &_container; owner; owner = owner->_parent.Get()) {
    for (Binding* binding : owner->Matching(contract, {}, _consumer)) {
      services.push_back(Obtain(*owner, *binding, contract));
    }
  }
  return services;
}

Ref<void> Injector::Obtain(Container& owner, Binding& binding,
                           const std::type_info& contract) const {
  Ref<void> service = binding.instance;
  if (!service && binding.create) {
    if (std::exchange(binding.isBeingCreated, true)) Fail("Circular dependency", *binding.type);
    const Finally done([&] { binding.isBeingCreated = false; });
    service = binding.create(Injector(owner, binding.type, this, &binding));
    owner._created.push_back(service);
    if (!binding.isTransient) binding.instance = service;
  }
  return binding.View(service, contract);
}

void Injector::Fail(std::string_view problem, const std::type_info& last) const {
  std::string chain = TypeName(last);
  for (const Injector* link = this; link; link = link->_requester) {
    if (link->_consumer) chain.insert(0, TypeName(*link->_consumer) + " -> ");
  }
  throw InjectionError(Format("{0}: {1}", problem, chain));
}

}  // namespace miravo
