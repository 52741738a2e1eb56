#include "platform/core/loop/Application.h"

#include <atomic>

#include "platform/core/base/Errors.h"
#include "platform/core/base/TypeName.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/core/loop/Workers.h"

namespace miravo {
namespace {

Application* running = nullptr;

}  // namespace

size_t detail::NewSlot() {
  static std::atomic<size_t> count = 0;
  return count++;
}

void* detail::FindSlot(size_t slot) {
  return running && slot < running->_slots.size() ? running->_slots[slot].get() : nullptr;
}

void detail::FillSlot(size_t slot, const std::type_info& type, std::shared_ptr<void> value) {
  if (!running) throw InvalidOperationError(TypeName(type) + " needs a running application.");
  if (FindSlot(slot)) throw InvalidOperationError("There already is a " + TypeName(type) + ".");
  if (slot >= running->_slots.size()) running->_slots.resize(slot + 1);
  running->_slots[slot] = std::move(value);
  running->_creationOrder.push_back(slot);
}

void detail::ThrowEmptySlot(const std::type_info& type) {
  throw InvalidOperationError("The application has no " + TypeName(type) + ".");
}

Application::Application(LogSink logSink) {
  if (running) throw InvalidOperationError("Another application is still running.");
  running = this;
  Log::SetSink(std::move(logSink));
  Lifetime::DeferFreeing(true);
  CreateAppWide<Routines>();
  CreateAppWide<FrameLoop>();
}

Application::~Application() {
  AppWide<FrameLoop>().OnQuit.RaiseAndLogErrors();
  if (auto* workers = FindAppWide<Workers>()) workers->Stop();

  while (!_creationOrder.empty()) {
    AppWide<Routines>().DropAll();
    Lifetime::FreeRetired();
    // Out of its slot first: the destructor may ask for other values, or for this one.
    const auto last = std::move(_slots[_creationOrder.back()]);
    _creationOrder.pop_back();
  }
  Lifetime::DeferFreeing(false);
  Lifetime::FreeRetired();
  Log::SetSink({});
  running = nullptr;
}

}  // namespace miravo
