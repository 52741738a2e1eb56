#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/json/Json.h"
#include "platform/core/lifetime/Ref.h"

namespace miravo {

class AssetLibrary;

/// A file on its way to becoming an asset.
struct AssetFile {
  std::string path;
  std::string bytes;
  /// Where the assets that this one names are.
  AssetLibrary& library;

  // These take the file as strict JSON that may name other assets.

  void ReadJson(const std::function<void(const JsonReader&)>& read) const;
  void ReadFields(const FieldList& fields) const;
  template <class Read>
  auto ReadAsset(Read read) const {
    std::invoke_result_t<Read, const JsonReader&> asset;
    ReadJson([&](const JsonReader& json) { asset = read(json); });
    return asset;
  }
};

/// Something that is loaded from a file and shared. A class of asset provides
///
///     static constexpr std::string_view kExtensions[] = {".png"};  // tried after the bare path
///     static Ref<T> Load(const AssetFile& file);  // throws InvalidDataError, naming the file
///
/// and, if other files may spell one out as an object where they would give its path,
///
///     static Ref<T> ReadInPlace(const JsonReader& json);
class Asset : public Object {
 public:
  /// A class hides this with true if a file that names a missing one of its assets is still of use.
  static constexpr bool kIsDispensable = false;

  /// Empty for one that was made in code.
  const std::string& Path() const { return _path; }

 private:
  friend class AssetLibrary;
  std::string _path;
};

struct AssetType {
  const std::type_info& type;
  std::span<const std::string_view> extensions;
  bool isDispensable;
  Ref<Asset> (*load)(const AssetFile&);
};

template <class T>
inline constexpr AssetType kAssetType{
    typeid(T), T::kExtensions, T::kIsDispensable,
    [](const AssetFile& file) -> Ref<Asset> { return T::Load(file); }};

/// The assets of one source of files, each loaded once. Paths have "/" between their folders.
class AssetLibrary : public Object {
 public:
  /// Empty when there is no such file; throws when there is one that cannot be used.
  template <class T>
  Ref<T> Find(std::string_view path) {
    return Find(kAssetType<T>, path).template As<T>();
  }
  Ref<Asset> Find(const AssetType& type, std::string_view path);

  /// Throws `FileNotFoundError` when there is no such file.
  template <class T>
  Ref<T> Load(std::string_view path) {
    if (auto asset = Find<T>(path)) return asset;
    throw FileNotFoundError(Format("There is no {0} at '{1}'.", TypeName<T>(), path));
  }

  /// Lets go of every asset. One that is still in use stays for as long as it is, and is still the
  /// one that its path gives.
  void ReleaseUnused() { _kept.clear(); }

  /// None when there is no such file.
  virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
  /// The paths of the files below a folder, at any depth, in name order. A library that cannot
  /// list its files gives none.
  virtual std::vector<std::string> ListFiles(const std::string& /*folder*/) { return {}; }

 private:
  using Key = std::pair<std::type_index, std::string>;

  Ref<Asset> FindExactly(const Key& key, const AssetType& type);

  std::map<Key, WeakRef<Asset>> _loaded;
  std::vector<Ref<Asset>> _kept;
  std::vector<Key> _loading;
};

/// Any file, as it is.
class TextAsset : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".json", ".txt"};
  static Ref<TextAsset> Load(const AssetFile& file) { return Make<TextAsset>(file.bytes); }

  explicit TextAsset(std::string text) : _text(std::move(text)) {}
  const std::string& Text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace miravo
