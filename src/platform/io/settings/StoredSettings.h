#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace miravo {

/// The app's named values that survive a restart: `AppWide<StoredSettings>()`. Main thread only.
///
/// A value is a 32-bit integer, a float or a text. They live in memory and reach the disk with
/// `Save`, which replaces the file atomically, so that a crash leaves the last saved values. The
/// file is `kFileName` in the phone's persistent data path, read when the settings are first used.
///
/// Each getter answers only for a value of its own kind: a key that holds another kind reads as
/// missing, and `Has` still tells that it is there.
class StoredSettings {
 public:
  static constexpr std::string_view kFileName = "StoredSettings.json";

  /// Reads the file, if there is one, from the phone's persistent data path.
  StoredSettings();
  /// For a file of one's own.
  explicit StoredSettings(std::filesystem::path file);
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;
  /// Saves what changed since the last `Save`, as an app that ends in good order does. A failure
  /// is logged.
  ~StoredSettings();

  std::optional<int32_t> GetInt(std::string_view key) const { return Find<int32_t>(key); }
  std::optional<float> GetFloat(std::string_view key) const { return Find<float>(key); }
  std::optional<std::string> GetText(std::string_view key) const { return Find<std::string>(key); }

  /// Whether there are changes that `Save` has not written yet.
  bool HasUnsavedChanges() const { return _hasUnsavedChanges; }

  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetText(std::string_view key, std::string value) { Set(key, std::move(value)); }

  bool Has(std::string_view key) const { return _values.contains(key); }
  void Delete(std::string_view key);
  void DeleteAll() {
    _values.clear();
    _hasUnsavedChanges = true;
  }

  /// Writes every value to the file. Throws `IoError`, and then the file is as it was.
  void Save() const;

 private:
  using Value = std::variant<int32_t, float, std::string>;

  template <class T>
  std::optional<T> Find(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return std::nullopt;
  }
  void Set(std::string_view key, Value value);
  void Load();

  std::filesystem::path _file;
  mutable bool _hasUnsavedChanges = false;
  std::map<std::string, Value, std::less<>> _values;
};

}  // namespace miravo
