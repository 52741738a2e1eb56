/*
 * Forwards each call to the app-wide `StoredSettings` and keeps no state of its own. Booleans go
 * through the integer calls, so a boolean and an integer under the same key overwrite each other.
 */
#include "shell/storage/PrefsUtil.h"

#include "platform/core/loop/AppWide.h"
#include "platform/io/settings/StoredSettings.h"

namespace miravo {
namespace {

StoredSettings& Store() { return AppWide<StoredSettings>(); }

// Without the flag nothing here asks for a write to disk; the change waits for a later save.
void SaveIf(bool saveImmediately) {
  if (saveImmediately) Store().Save();
}

}  // namespace

void PrefsUtil::SetBool(std::string_view key, bool value, bool saveImmediately) {
  SetInt(key, value ? StorageTrue : StorageFalse, saveImmediately);
}

// A missing key reads as 0 and so as false.
bool PrefsUtil::GetBool(std::string_view key) { return GetInt(key) == StorageTrue; }

bool PrefsUtil::GetBool(std::string_view key, bool defaultValue) {
  // The default stands in for a missing key only: a stored 2 gives false even when `defaultValue`
  // is true.
  return HasKey(key) ? GetBool(key) : defaultValue;
}

bool PrefsUtil::HasKey(std::string_view key) { return Store().Has(key); }

void PrefsUtil::SetInt(std::string_view key, int32_t value, bool saveImmediately) {
  Store().SetInt(key, value);
  SaveIf(saveImmediately);
}

int32_t PrefsUtil::GetInt(std::string_view key) { return GetInt(key, 0); }

int32_t PrefsUtil::GetInt(std::string_view key, int32_t defaultValue) {
  if (!HasKey(key)) return defaultValue;
  // The key exists but may hold another kind: with a text stored, `GetInt(key, 7)` gives 0, not 7.
  return Store().GetInt(key).value_or(0);
}

void PrefsUtil::SetFloat(std::string_view key, float value, bool saveImmediately) {
  Store().SetFloat(key, value);
  SaveIf(saveImmediately);
}

float PrefsUtil::GetFloat(std::string_view key) { return GetFloat(key, 0); }

float PrefsUtil::GetFloat(std::string_view key, float defaultValue) {
  if (!HasKey(key)) return defaultValue;
  return Store().GetFloat(key).value_or(0);
}

void PrefsUtil::SetString(std::string_view key, std::string value, bool saveImmediately) {
  Store().SetText(key, std::move(value));
  SaveIf(saveImmediately);
}

std::string PrefsUtil::GetString(std::string_view key) { return GetString(key, ""); }

std::string PrefsUtil::GetString(std::string_view key, std::string defaultValue) {
  if (!HasKey(key)) return defaultValue;
  // Likewise, a number under the key gives empty text and not `defaultValue`.
  return Store().GetText(key).value_or("");
}

void PrefsUtil::DeleteKey(std::string_view key) { Store().Delete(key); }

void PrefsUtil::DeleteAll() { Store().DeleteAll(); }

void PrefsUtil::Save() { Store().Save(); }

}  // namespace miravo
