/*
 * Finds assets in the project's files through one `FolderAssets`, made on the first load that
 * needs it and kept for later ones.
 */
#include "content/bundles/EditorAssetLoader.h"

#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"
#include "platform/scene/assets/FolderAssets.h"

namespace miravo {

Task<Ref<Asset>> EditorAssetLoader::LoadAsset(const AssetType* type, std::string path) {
  // An empty path is answered before the editor test, so it does not throw outside the editor.
  if (path.empty()) return TaskOf(Ref<Asset>());
  const Phone& phone = AppWide<Phone>();
  if (!phone.isEditor) throw NotSupportedError("You should only call this method in editor mode");
  if (!_project) _project = Make<FolderAssets>(phone.dataPath.parent_path());
  return TaskOf(_project->Find(*type, path));
}

Task<Ref<Template>> EditorAssetLoader::LoadGameObject(std::string path) {
  return IAssetLoader::LoadAsset<Template>(std::move(path));
}

}  // namespace miravo
