#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace miravo {

/// Where one asset is: the bundle that holds it, its name there, and the bundles that bundle needs.
struct ABBase {
  /// The path that callers ask for.
  std::string Path;
  /// The CRC-32 of `Path`, by which it is looked up.
  uint32_t Crc = 0;
  /// The file name of the bundle.
  std::string ABName;
  std::string AssetName;
  /// File names of bundles; none is written as null.
  std::optional<std::vector<std::string>> ABDependencies;

  friend bool operator==(const ABBase&, const ABBase&) = default;
};

/// A storybook's bundle index: the entry "assetbundleconfig" of its bundle "assetbundleconfig".
struct AssetBundleConfig {
  static constexpr std::string_view kName = "assetbundleconfig";
  /// The library that the index's two classes are written as coming from.
  static constexpr std::string_view kLibrary =
      "Miravo.Content, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  std::vector<ABBase> ABList;

  /// Reads the index from the runtime's binary object format. It accepts only the two classes of
  /// the index, in any library, with exactly their members; a null string reads as empty. Throws
  /// `NrbfError`, naming `source`.
  static AssetBundleConfig Read(std::string_view bytes, std::string_view source);
  /// The bytes that `Read` reads, laid out as the runtime's serialiser writes them.
  std::string Write() const;

  friend bool operator==(const AssetBundleConfig&, const AssetBundleConfig&) = default;
};

/// The bundle build's record of a bundle's digest. Downloads are checked against the content
/// server's catalogues instead, so nothing reads it.
struct ABMD5Base {
  std::string Name;
  std::string Md5;
  float Size = 0;
};

struct ABMD5 {
  std::vector<ABMD5Base> ABMD5List;
};

}  // namespace miravo
