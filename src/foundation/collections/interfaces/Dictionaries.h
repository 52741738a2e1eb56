#pragma once

#include <memory>
#include <utility>

#include "foundation/collections/interfaces/Collections.h"

namespace miravo {

/// Its keys, values and enumerators must not outlive it, nor an enumerator a change of its entries.
template <class TKey, class TValue>
class IReadOnlyDictionary : public virtual IReadOnlyCollection<std::pair<TKey, TValue>> {
 public:
  /// Throws `KeyNotFoundError` when there is no such key.
  virtual TValue operator[](const TKey& key) const = 0;
  virtual bool ContainsKey(const TKey& key) const = 0;
  /// Sets `value` to its default when there is no such key.
  virtual bool TryGetValue(const TKey& key, TValue& value) const = 0;

  std::shared_ptr<IEnumerable<TKey>> Keys() const { return BoxKeySequence(); }
  std::shared_ptr<IEnumerable<TValue>> Values() const { return BoxValueSequence(); }

 private:
  virtual std::shared_ptr<IEnumerable<TKey>> BoxKeySequence() const = 0;
  virtual std::shared_ptr<IEnumerable<TValue>> BoxValueSequence() const = 0;
};

template <class TKey, class TValue>
class IDictionary : public IReadOnlyDictionary<TKey, TValue>,
                    public virtual ICollection<std::pair<TKey, TValue>> {
 public:
  using ICollection<std::pair<TKey, TValue>>::Add;
  using ICollection<std::pair<TKey, TValue>>::Remove;

  virtual void Set(const TKey& key, TValue value) = 0;
  virtual void Add(const TKey& key, TValue value) = 0;
  virtual bool Remove(const TKey& key) = 0;

  std::shared_ptr<ICollection<TKey>> Keys() const { return BoxKeys(); }
  std::shared_ptr<ICollection<TValue>> Values() const { return BoxValues(); }

 private:
  virtual std::shared_ptr<ICollection<TKey>> BoxKeys() const = 0;
  virtual std::shared_ptr<ICollection<TValue>> BoxValues() const = 0;
  std::shared_ptr<IEnumerable<TKey>> BoxKeySequence() const final { return BoxKeys(); }
  std::shared_ptr<IEnumerable<TValue>> BoxValueSequence() const final { return BoxValues(); }
};

}  // namespace miravo
