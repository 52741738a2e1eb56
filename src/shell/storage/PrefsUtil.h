#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace miravo {

/// The module's way to the platform's stored settings, which survive a restart. Booleans are
/// stored as the integers `StorageTrue` and `StorageFalse`; only a stored 1 reads as true. Each
/// setter writes the settings to disk at once when asked to. Main thread only.
///
/// A key that holds a value of another kind reads as missing, but still counts for `HasKey`: so
/// `GetInt` of a text gives 0, and `GetBool` of one gives false whatever the default.
class PrefsUtil {
 public:
  static constexpr int32_t StorageTrue = 1;
  static constexpr int32_t StorageFalse = 0;

  static void SetBool(std::string_view key, bool value, bool saveImmediately);
  static bool GetBool(std::string_view key);
  static bool GetBool(std::string_view key, bool defaultValue);
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int32_t value, bool saveImmediately);
  static int32_t GetInt(std::string_view key);
  static int32_t GetInt(std::string_view key, int32_t defaultValue);

  static void SetFloat(std::string_view key, float value, bool saveImmediately);
  static float GetFloat(std::string_view key);
  static float GetFloat(std::string_view key, float defaultValue);

  static void SetString(std::string_view key, std::string value, bool saveImmediately);
  static std::string GetString(std::string_view key);
  static std::string GetString(std::string_view key, std::string defaultValue);

  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Throws `IoError` when the settings cannot be written; they are then as last saved.
  static void Save();
};

}  // namespace miravo
