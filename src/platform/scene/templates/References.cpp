/*
 * Turns the references in JSON into objects, and objects into references. FileReferences reads
 * paths, looking for assets in libraries and for objects in the tree being built. ReferenceTable
 * serves copies: Write appends the target and stores its index, and Resolve reads the index back.
 * The table that was written therefore has to be the one that is read.
 */
#include "platform/scene/templates/References.h"

#include "platform/core/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

SceneReferences& SceneReferences::Of(const JsonOptions& options) {
  if (auto* references = dynamic_cast<SceneReferences*>(options.references)) return *references;
  throw InvalidOperationError("Only templates, assets and clones can hold references.");
}

AssetLibrary& FileReferences::LibraryOf(const JsonReader& json) {
  if (auto* file = dynamic_cast<FileReferences*>(json.Options().references)) return file->_assets;
  throw InvalidOperationError("Only templates and assets have a library.");
}

Ref<Object> FileReferences::Resolve(const JsonReader& json, const ReferenceKind& kind) {
  if (kind.asset) return ResolveAsset(json, kind);
  // Without _here there is no tree to search, as while a template's objects are still being
  // created. _top has to be given along with it.
  if (!_here) json.Fail("only a template or scene can refer to objects");

  const std::string text = json.Text();
  // The last colon splits the text: "/Bar/Title:Text" looks for "Bar/Title" from the top and then
  // for the component "Text". Without a colon the path is the whole text.
  const size_t colon = text.rfind(':');
  const std::string path = text.substr(0, colon);
  const auto object = path.starts_with('/') ? _top->Find(path.substr(1)) : _here->Find(path);
  if (!object) json.Fail(Format("there is no object at '{0}'", path));

  if (colon != std::string::npos) {
    const auto named = ComponentKey::Parse(text.substr(colon + 1), json).FindOn(*object);
    // Naming a component does not override the field's type: one that does not fit ends in the
    // failure below.
    if (named && kind.accepts(*named)) return named;
  } else {
    if (kind.accepts(*object)) return object;
    for (const auto& component : object->Components()) {
      if (kind.accepts(*component)) return component;
    }
  }
  json.Fail(Format("there is no {0} at '{1}'", kind.name, text));
}

Ref<Object> FileReferences::ResolveAsset(const JsonReader& json, const ReferenceKind& kind) const {
  const std::string path = json.Text();
  try {
    if (auto asset = _assets.Find(*kind.asset, path)) return asset;
    AssetLibrary* const builtIn = FindResources();
    // The built-in library may itself be the one just searched. If the first search throws, the
    // built-in one is not asked.
    if (builtIn && builtIn != &_assets) {
      if (auto asset = builtIn->Find(*kind.asset, path)) return asset;
    }
  } catch (const JsonError& error) {
    // Fails again at this reference, so that the error also tells who asked for the asset.
    json.Fail(error.what());
  } catch (const InvalidDataError& error) {
    Log::Error(Format("{0}: {1}", json.Place(), error.what()));
    return nullptr;
  }
  const std::string missing = Format("there is no {0} at '{1}'", kind.name, path);
  // A missing asset stops the load unless its type is dispensable; then it is logged and the field
  // stays empty.
  if (!kind.asset->isDispensable) json.Fail(missing);
  Log::Error(Format("{0}: {1}", json.Place(), missing));
  return nullptr;
}

void FileReferences::Write(JsonWriter, Object&) {
  throw NotSupportedError("Templates are written by hand.");
}

Ref<Object> ReferenceTable::Resolve(const JsonReader& json, const ReferenceKind&) {
  return entries.at(ReadJson<size_t>(json));
}

void ReferenceTable::Write(JsonWriter json, Object& target) {
  // The size before the append is the index of the new entry, so the first target gets 0. Swapping
  // the lines would shift the indices by one.
  WriteJson(json, entries.size());
  entries.emplace_back(target);
}

}  // namespace miravo
