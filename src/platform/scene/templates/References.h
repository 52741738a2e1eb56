#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/json/Json.h"
#include "platform/scene/assets/AssetLibrary.h"

namespace miravo {

class SceneObject;

/// What a field can refer to.
struct ReferenceKind {
  /// For messages.
  std::string name;
  std::function<bool(Object&)> accepts;
  /// Null unless it is an asset.
  const AssetType* asset = nullptr;
};

/// Lets fields be references to objects, components and assets, in a file or during a clone.
class SceneReferences : public JsonReferences {
 public:
  static SceneReferences& Of(const JsonOptions& options);

  virtual Ref<Object> Resolve(const JsonReader& json, const ReferenceKind& kind) = 0;
  virtual void Write(JsonWriter json, Object& target) = 0;
};

/// References as files spell them: an asset by its path, an object by its path from `here` or, with
/// a leading "/", from `top`. A component is the first that fits the field, or the one named after
/// a colon, as in "Bar/Title:Text".
///
/// An asset that the file's library lacks is one of those that ship inside the app, if they have
/// it: downloaded content shares the app's own mixer and the like. An asset whose file is corrupt
/// is logged and left empty, so that its screen still opens.
class FileReferences : public SceneReferences {
 public:
  explicit FileReferences(AssetLibrary& assets, SceneObject* top = nullptr,
                          SceneObject* here = nullptr)
      : _assets(assets), _top(top), _here(here) {}

  /// The library of the file that `json` is in.
  static AssetLibrary& LibraryOf(const JsonReader& json);

  Ref<Object> Resolve(const JsonReader& json, const ReferenceKind& kind) override;
  void Write(JsonWriter json, Object& target) override;

 private:
  Ref<Object> ResolveAsset(const JsonReader& json, const ReferenceKind& kind) const;

  AssetLibrary& _assets;
  SceneObject* _top;
  SceneObject* _here;
};

/// References as copies spell them: by their position in a table.
class ReferenceTable : public SceneReferences {
 public:
  std::vector<Ref<Object>> entries;

  Ref<Object> Resolve(const JsonReader& json, const ReferenceKind& kind) override;
  void Write(JsonWriter json, Object& target) override;
};

template <class T>
  requires(IsA<T, Object> || !HasFields<T>)
struct Codec<Ref<T>> {
  static void Read(const JsonReader& json, Ref<T>& reference) {
    reference = nullptr;
    if (json.IsNull()) return;
    if constexpr (requires { T::ReadInPlace(json); }) {
      if (json.IsObject()) {
        reference = T::ReadInPlace(json);
        return;
      }
    }
    ReferenceKind kind{TypeName<T>(), [](Object& o) { return dynamic_cast<T*>(&o) != nullptr; }};
    if constexpr (requires { T::kExtensions; }) kind.asset = &kAssetType<T>;
    reference = SceneReferences::Of(json.Options()).Resolve(json, kind).template As<T>();
  }

  static void Write(JsonWriter json, const Ref<T>& reference) {
    if (!reference) return;
    SceneReferences::Of(json.Options()).Write(json, dynamic_cast<Object&>(*reference));
  }
};

}  // namespace miravo
