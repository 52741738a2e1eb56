#pragma once

#include <any>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/inject/Service.h"

// Sequences whose type is known only at run time. Each interface has an untyped twin that passes
// boxed items; Unions.h writes the one in terms of the other.

namespace miravo {

class IUntypedEnumerator {
 public:
  virtual ~IUntypedEnumerator() = default;
  /// An enumerator begins before the first item. False when there is no further one.
  virtual bool MoveNext() = 0;
  virtual void Reset() = 0;
  virtual std::any UntypedCurrent() const = 0;
};

template <class T>
class IEnumerator : public IUntypedEnumerator, public IDisposable {
 public:
  virtual T Current() const = 0;
};

/// Lets range loops and algorithms drive an enumerator, which it holds by value or by pointer.
template <class T, class Enumerator = std::shared_ptr<IEnumerator<T>>>
class EnumeratorIterator {
 public:
  using value_type = T;
  using difference_type = std::ptrdiff_t;

  explicit EnumeratorIterator(Enumerator enumerator) : _enumerator(std::move(enumerator)) {
    ++*this;
  }

  T operator*() const { return Open(_enumerator).Current(); }
  EnumeratorIterator& operator++() {
    _hasItem = Open(_enumerator).MoveNext();
    return *this;
  }
  void operator++(int) { ++*this; }
  bool operator==(std::default_sentinel_t) const { return !_hasItem; }

 private:
  static auto& Open(auto& enumerator) {
    if constexpr (requires { *enumerator; }) {
      return *enumerator;
    } else {
      return enumerator;
    }
  }

  Enumerator _enumerator;
  bool _hasItem = false;
};

class IUntypedEnumerable {
 public:
  virtual ~IUntypedEnumerable() = default;
  virtual std::shared_ptr<IUntypedEnumerator> GetUntypedEnumerator() const = 0;
};

/// An input range. A class may hide `GetEnumerator` and `begin` with forms that allocate nothing.
template <class T>
class IEnumerable : public virtual IUntypedEnumerable {
 public:
  std::shared_ptr<IEnumerator<T>> GetEnumerator() const { return BoxEnumerator(); }

  EnumeratorIterator<T> begin() const { return EnumeratorIterator<T>(BoxEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  virtual std::shared_ptr<IEnumerator<T>> BoxEnumerator() const = 0;
};

}  // namespace miravo
