#include "platform/core/lifetime/Object.h"

#include <utility>

namespace miravo {
namespace {

uint32_t currentScope = 1;
int objectCount = 0;
bool isDeferring = false;
Lifetime* retired = nullptr;

}  // namespace

void Lifetime::End() {
  if (!HasEnded()) _endedInScope = currentScope;
}

uint32_t Lifetime::CurrentScope() { return currentScope; }

void Lifetime::EndScope() { ++currentScope; }

void Lifetime::DeferFreeing(bool defer) { isDeferring = defer; }

void Lifetime::Retire() {
  if (!_object || _isRetired) return;
  _isRetired = true;
  Watch();
  _nextRetired = std::exchange(retired, this);
  if (!isDeferring) FreeRetired();
}

void Lifetime::FreeRetired() {
  while (retired) {
    Lifetime* const lifetime = std::exchange(retired, retired->_nextRetired);
    // Code that was still running in the object may have handed out a new reference to it.
    if (lifetime->_holds > 0 || lifetime->_pins > 0) {
      lifetime->_isRetired = false;
    } else {
      delete lifetime->_object;
    }
    lifetime->Unwatch();
  }
}

Object::Object(Ownership ownership) : _lifetime(new Lifetime(*this, ownership)) { ++objectCount; }

Object::~Object() {
  --objectCount;
  _lifetime->_object = nullptr;
  _lifetime->Unwatch();
}

int Object::Count() { return objectCount; }

}  // namespace miravo
