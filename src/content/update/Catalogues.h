#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/update/LocalisationFlag.h"
#include "platform/core/json/Fields.h"

namespace miravo {

// The catalogues of the content server, which list its files with their MD5 digests (32 lower-case
// hexadecimal digits). The locale and configuration catalogues are read field by field, exactly;
// the bundle catalogue in any letter case.

/// One file to keep current: where it is and the digest it must have.
struct HashableItem {
  std::string Url;
  std::string Hash;
  MIRAVO_FIELDS(Url, Hash)
};

/// "_hash.json": the localisation files, one per language, named after it.
struct HashResponse {
  std::vector<HashableItem> Items;
  MIRAVO_FIELDS(Items)
};

struct ConfigHashableItem {
  std::string Url;
  std::string Hash;
  /// Read, not used.
  std::string Class;
  MIRAVO_FIELDS(Url, Hash, Class)
};

/// "_confighash.json": the configuration files.
struct ConfigHashResponse {
  std::vector<ConfigHashableItem> Items;
  MIRAVO_FIELDS(Items)
};

/// The bundle step that asks for entries.
enum class AssetDownloadTriggerEvent { Default = 0, OnPreDownload = 1 };

struct AssetBundleHashableItem {
  std::optional<std::string> Hash;
  /// The bundle's file name in its storybook's download folder; entries are matched by it.
  std::optional<std::string> Name;
  /// In bytes.
  float Size = 0;
  /// Below the storybook's server folder.
  std::optional<std::string> Url;
  /// The `LocalisationFlag` set of the languages that need the bundle.
  int32_t Localisation = static_cast<int32_t>(LocalisationFlag::ALL);
  /// "OnPredownload" for a bundle of the pre-download step, absent for the others.
  std::optional<std::string> TriggerEvent;
  MIRAVO_FIELDS(Hash, Name, Size, Url, Localisation, TriggerEvent)
};

/// "_assethash.json" of one storybook and platform.
struct AssetHash {
  /// Required.
  std::optional<std::vector<AssetBundleHashableItem>> Items;
  MIRAVO_FIELDS(Items)
};

}  // namespace miravo
