#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/tasks/Task.h"

namespace miravo {

/// The cached records of one type. Whoever gets it shares it.
template <class T>
class RecordList : public Object {
 public:
  std::vector<Ref<T>> records;
};

namespace detail {

template <class T>
Task<Ref<RecordList<T>>> RecordsOf(Task<Ref<Object>> list) {
  const Ref<Object> records = co_await std::move(list);
  co_return records.As<RecordList<T>>();
}

}  // namespace detail

/// Loads the stored records by type, keeps them, and writes them back when asked. Main thread
/// only.
class ISettingDataLoader {
 public:
  virtual ~ISettingDataLoader() = default;

  /// Writes the cached record of `T` to its file; does nothing for a type that it does not keep.
  template <class T>
  Task<> Save() {
    return SaveType(typeid(T));
  }
  /// Replaces the cached records of `T` by the model, without writing. Logs an error, and does
  /// nothing else, when `T` was not loaded yet.
  template <class T>
  void Update(Ref<T> model) {
    const auto list = Make<RecordList<T>>();
    list->records.push_back(std::move(model));
    UpdateType(typeid(T), list);
  }
  /// The cached records of `T`, read first if need be: a list of one, with the type's defaults
  /// when there is no file. Fails with `KeyNotFoundError` for a type that it does not keep.
  template <class T>
  Task<Ref<RecordList<T>>> Get() {
    return detail::RecordsOf<T>(GetType(typeid(T), TypeName<T>()));
  }

 protected:
  virtual Task<> SaveType(std::type_index type) = 0;
  virtual void UpdateType(const std::type_info& type, Ref<Object> list) = 0;
  virtual Task<Ref<Object>> GetType(std::type_index type, std::string typeName) = 0;
};

}  // namespace miravo
