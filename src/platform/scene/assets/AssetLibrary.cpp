/*
 * Loads assets by type and path and shares them. Find tries the bare path and then each extension;
 * FindExactly gives the asset already loaded or reads the file, and that load may come back to
 * Find for the assets the file names. The stack `_loading` stops cycles and deep nesting on that
 * way.
 */
#include "platform/scene/assets/AssetLibrary.h"

#include "platform/core/base/Log.h"
#include "platform/scene/templates/References.h"

namespace miravo {
namespace {

/// Bounds the recursion that a chain of files can cause.
constexpr size_t kMaxNesting = 32;

}  // namespace

void AssetFile::ReadJson(const std::function<void(const JsonReader&)>& read) const {
  FileReferences references(library);
  const JsonOptions options{JsonManner::Strict, path, &references};
  const JsonTree tree = JsonTree::Parse(bytes, path);
  read(JsonReader(tree, options));
}

void AssetFile::ReadFields(const FieldList& fields) const {
  ReadJson([&](const JsonReader& json) { fields.Read(json); });
}

Ref<Asset> AssetLibrary::Find(const AssetType& type, std::string_view path) {
  if (auto asset = FindExactly({type.type, std::string(path)}, type)) return asset;
  for (const std::string_view extension : type.extensions) {
    // For a TextAsset, "Notes" is followed by "Notes.json" and then "Notes.txt".
    if (auto asset = FindExactly({type.type, std::string(path).append(extension)}, type)) {
      return asset;
    }
  }
  return nullptr;
}

Ref<Asset> AssetLibrary::FindExactly(const Key& key, const AssetType& type) {
  const auto loaded = _loaded.find(key);
  if (loaded != _loaded.end() && loaded->second) return loaded->second.Lock();

  const std::string& path = key.second;
  if (std::ranges::count(_loading, key) > 0) throw JsonError(path + " contains itself");
  // With 32 loads open, the next one fails before its file is read.
  if (_loading.size() == kMaxNesting) throw JsonError(path + " is nested too deeply");
  auto bytes = ReadFile(path);
  if (!bytes) return nullptr;

  _loading.push_back(key);
  const Finally done([this] { _loading.pop_back(); });
  const Ref<Asset> asset = type.load({path, std::move(*bytes), *this});
  asset->_path = path;
  // Reached only after a successful load, so a failed one leaves no entry and is tried afresh next
  // time.
  _loaded[key] = asset;
  return _kept.emplace_back(asset);
}

}  // namespace miravo
