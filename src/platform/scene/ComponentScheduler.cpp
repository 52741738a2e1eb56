/*
 * Keeps the running components in a list of slots and calls a hook on each in turn at its frame
 * stage. Removing one only empties its slot, so positions hold while hooks run, and CleanUp closes
 * the gaps after it has carried out the destructions.
 */
#include "platform/scene/ComponentScheduler.h"

#include "platform/scene/SceneObject.h"

namespace miravo {

ComponentScheduler::ComponentScheduler() {
  auto& loop = AppWide<FrameLoop>();
  loop.On(Stage::Start).Add(this, &ComponentScheduler::StartNew);
  loop.On(Stage::FixedUpdate).Add(this, [this] { Run(&Component::OnFixedUpdate); });
  loop.On(Stage::Update).Add(this, [this] { Run(&Component::OnUpdate); });
  loop.On(Stage::LateUpdate).Add(this, [this] { Run(&Component::OnLateUpdate); });
  loop.On(Stage::Cleanup).Add(this, &ComponentScheduler::CleanUp);
}

void ComponentScheduler::Add(Component& component) {
  component._schedulerSlot = _running.size();
  _running.push_back(&component);
}

void ComponentScheduler::Remove(Component& component) {
  _running[component._schedulerSlot] = nullptr;
  _hasGaps = true;
}

void ComponentScheduler::DestroyLater(SceneObject& object) { _doomedObjects.emplace_back(object); }

void ComponentScheduler::NotifyPause(SceneObject& root, bool isPaused) {
  for (const auto& component : root.GetComponentsInChildren<Component>()) {
    if (component) LogFailureOf([&] { component->OnApplicationPause(isPaused); });
  }
}

void ComponentScheduler::NotifyQuit(SceneObject& root) {
  for (const auto& component : root.GetComponentsInChildren<Component>()) {
    if (component) LogFailureOf([&] { component->OnApplicationQuit(); });
  }
}

void ComponentScheduler::StartNew() {
  // The count goes up before the hook and the size is read anew each time, so components that a
  // start hook enables are started in the same pass.
  while (_startedCount < _running.size()) {
    Component* const component = _running[_startedCount++];
    if (component && !std::exchange(component->_hasStarted, true)) {
      LogFailureOf([&] { component->OnStart(); });
    }
  }
}

void ComponentScheduler::Run(void (Component::*hook)()) {
  StartNew();
  // Components that a hook enables here land beyond _startedCount and wait for the next StartNew.
  for (size_t slot = 0; slot < _startedCount; ++slot) {
    if (Component* const component = _running[slot]) LogFailureOf([&] { (component->*hook)(); });
  }
}

void ComponentScheduler::CleanUp() {
  // A destruction can ask for more, so both lists are swapped out and walked until nothing is left
  // in them.
  while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
    for (const auto& component : std::exchange(_doomedComponents, {})) {
      if (component) LogFailureOf([&] { component->Owner().RemoveComponent(*component); });
    }
    for (const auto& object : std::exchange(_doomedObjects, {})) {
      if (object) object->DestroyNow();
    }
  }

  if (!std::exchange(_hasGaps, false)) return;
  // Counted before the gaps go: with {A, null, B, null} and 3 started, one gap is taken off, and 2
  // matches {A, B}.
  _startedCount -= std::ranges::count(std::span(_running).first(_startedCount), nullptr);
  std::erase(_running, nullptr);
  for (size_t slot = 0; slot < _running.size(); ++slot) _running[slot]->_schedulerSlot = slot;
}

}  // namespace miravo
