#pragma once

#include <string>
#include <vector>

#include "platform/core/json/Json.h"

namespace miravo {

/// One key and its text, or its resource path.
struct LocalizationJsonData {
  /// Null reads as the empty key, and as the empty value.
  std::string Key;
  std::string Value;

  LocalizationJsonData() = default;
  LocalizationJsonData(std::string key, std::string value)
      : Key(std::move(key)), Value(std::move(value)) {}

  MIRAVO_FIELDS(Key, Value)
};

/// The content of one localisation file. A missing array counts as empty.
struct LocalizationModel {
  std::vector<LocalizationJsonData> TextLocalization;
  /// Paths of the resources that differ by language, such as videos.
  std::vector<LocalizationJsonData> LocalisedResourcesPath;

  MIRAVO_FIELDS(TextLocalization, LocalisedResourcesPath)
};

}  // namespace miravo
