#pragma once

#include <algorithm>

#include "platform/inject/Service.h"
#include "shell/records/ISettingDataLoader.h"

namespace miravo {

/// The current record of one type, shared by all its callers: get it, change its fields in
/// place, and hand the same object to `Update`.
template <class T>
class IUpdatableRepository {
 public:
  virtual ~IUpdatableRepository() = default;

  /// Makes the instance the record, and writes it to its file.
  virtual Task<> Update(Ref<T> instance) = 0;
  /// Read once, on the first call; the defaults when there is no file, which is not written then.
  virtual Task<Ref<T>> GetAsync() = 0;
};

/// A repository over the local database context, which remembers the record after the first
/// read. A failed read remembers nothing, and the next call tries again. A failed write leaves
/// the instance remembered and the file as it was.
template <class T>
class UpdatableRepository : public Service<IUpdatableRepository<T>> {
 public:
  explicit UpdatableRepository(Ref<ISettingDataLoader> context) : _context(std::move(context)) {}

  Task<> Update(Ref<T> instance) override {
    const auto list = co_await _context->template Get<T>();
    if (list->records.empty()) {
      co_await Insert(instance);
    } else {
      _context->Update(instance);
      _data = instance;
    }
    co_await _context->template Save<T>();
  }

  Task<Ref<T>> GetAsync() override {
    if (!_data) {
      const auto list = co_await _context->template Get<T>();
      if (!list->records.empty()) _data = list->records.front();
    }
    co_return _data;
  }

  /// Takes the instance out of the context's records and forgets it, without writing.
  Task<> Delete(Ref<T> instance) {
    const auto list = co_await _context->template Get<T>();
    std::erase(list->records, instance);
    _data = nullptr;
  }

 private:
  /// Adds the instance to the context's records and remembers it, without writing.
  Task<> Insert(Ref<T> instance) {
    const auto list = co_await _context->template Get<T>();
    list->records.push_back(instance);
    _data = std::move(instance);
  }

  Ref<ISettingDataLoader> _context;
  Ref<T> _data;
};

}  // namespace miravo
