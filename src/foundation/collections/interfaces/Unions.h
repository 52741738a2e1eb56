#pragma once

#include <any>
#include <memory>
#include <span>

#include "foundation/collections/interfaces/Boxing.h"
#include "foundation/collections/interfaces/Collections.h"

// Each union joins a typed interface and its untyped twin, and forwards the untyped members to the
// typed ones, so that a collection writes only those.

namespace miravo {

template <class T>
class IUnionEnumerator : public IEnumerator<T> {
 public:
  std::any UntypedCurrent() const override { return ToBoxed(this->Current()); }
};

template <class T>
class IUnionEnumerable : public virtual IEnumerable<T> {
 public:
  std::shared_ptr<IUntypedEnumerator> GetUntypedEnumerator() const override {
    return this->GetEnumerator();
  }
};

/// An enumerator that is its own enumerable, so that a range loop can use it up.
template <class T>
class IEnumerableEnumerator : public IUnionEnumerable<T>,
                              public IUnionEnumerator<T>,
                              public std::enable_shared_from_this<IEnumerableEnumerator<T>> {
 public:
  void Dispose() override {}

 private:
  /// Shares the ownership of an enumerator that is boxed, and borrows one that is a plain value.
  std::shared_ptr<IEnumerator<T>> BoxEnumerator() const override {
    return {this->weak_from_this().lock(), const_cast<IEnumerableEnumerator*>(this)};
  }
};

template <class T>
class IUnionCollection : public IUnionEnumerable<T>,
                         public virtual ICollection<T>,
                         public virtual IUntypedCollection {
 public:
  int UntypedCount() const override { return this->Count(); }

  void UntypedCopyTo(const std::any& array, int offset) const override {
    this->CopyTo(array.has_value() ? FromBoxed<std::span<T>>(array) : std::span<T>(), offset);
  }
};

/// A value that is not a `T` is never found, and the members that would store or remove it throw
/// `InvalidCastError`.
template <class T>
class IUnionList : public virtual IUnionCollection<T>, public IList<T>, public IUntypedList {
 public:
  bool Contains(const T& item) const override { return this->IndexOf(item) >= 0; }

  bool UntypedIsReadOnly() const override { return this->IsReadOnly(); }
  std::any UntypedGet(int index) const override { return ToBoxed((*this)[index]); }

  bool UntypedContains(const std::any& value) const override {
    const T* const item = std::any_cast<T>(&value);
    return item && Contains(*item);
  }

  int UntypedIndexOf(const std::any& value) const override {
    const T* const item = std::any_cast<T>(&value);
    return item ? this->IndexOf(*item) : -1;
  }

  int UntypedAdd(const std::any& value) override {
    const int position = this->Count();
    this->Add(FromBoxed<T>(value));
    return position;
  }

  void UntypedSet(int index, const std::any& value) override {
    this->Set(index, FromBoxed<T>(value));
  }
  void UntypedInsert(int index, const std::any& value) override {
    this->Insert(index, FromBoxed<T>(value));
  }
  void UntypedRemove(const std::any& value) override { this->Remove(FromBoxed<T>(value)); }
  void UntypedRemoveAt(int index) override { this->RemoveAt(index); }
};

}  // namespace miravo
