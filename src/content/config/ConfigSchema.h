#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/base/TypeName.h"
#include "shell/storage/IStorage.h"

namespace miravo {

/// The type of a configuration model, and how to read one from a file's text.
struct ConfigModelType {
  std::type_index type;
  /// The type's full name.
  std::string name;
  /// A `ConfigModelHolder` of the text. Throws `JsonError`.
  Ref<Object> (*parse)(std::string_view text, const std::string& source);
  /// A `ConfigModelHolder` of what `IStorage::LoadJson` reads at once; null when there is no file,
  /// or the file holds no model. Throws `JsonError`.
  Ref<Object> (*load)(IStorage& storage, std::string key);
};

/// A model, shared by every caller of its type.
template <class T>
struct ConfigModelHolder : Object {
  T model;
};

template <class T>
const ConfigModelType& ConfigModelTypeOf() {
  static const ConfigModelType kType{
      typeid(T), TypeName<T>(),
      [](std::string_view text, const std::string& source) -> Ref<Object> {
        auto holder = Make<ConfigModelHolder<T>>();
        holder->model = FromJson<T>(text, {.source = source});
        return holder;
      },
      [](IStorage& storage, std::string key) -> Ref<Object> {
        auto model = storage.LoadJson<std::optional<T>>(std::move(key)).Get();
        if (!model) return nullptr;
        auto holder = Make<ConfigModelHolder<T>>();
        holder->model = std::move(*model);
        return holder;
      }};
  return kType;
}

/// Binds each configuration file, by a key that its name holds, to its model type. The files of
/// this run are those of the last configuration catalogue that was read; they are kept across
/// scenes, until the next update reads another.
class ConfigSchema {
 public:
  struct Entry {
    std::string_view key;
    const ConfigModelType& type;
  };

  /// The keys in the order in which they are tried.
  static const std::vector<Entry>& SchemaLib();

  /// The first type whose key the id holds, ignoring case; null when none does.
  static const ConfigModelType* GetConfigType(std::string_view configId);

  /// Takes each item's `Url`; its last segment is the file of its type, the later of two files of
  /// one type winning.
  template <class Items>
  static void SetUpTypeMap(const Items& items) {
    std::vector<std::string> urls;
    urls.reserve(std::size(items));
    for (const auto& item : items) urls.push_back(item.Url);
    SetUpTypeMapFromUrls(urls);
  }
  static void SetUpTypeMapFromUrls(const std::vector<std::string>& urls);

  /// Throws `InvalidDataError` when the catalogue listed no file of the type.
  static std::string GetFileNameByType(const ConfigModelType& type);
  template <class T>
  static std::string GetFileNameByType() {
    return GetFileNameByType(ConfigModelTypeOf<T>());
  }
};

}  // namespace miravo
