#pragma once

#include <string>

#include "platform/core/tasks/Task.h"
#include "platform/scene/assets/AssetLibrary.h"
#include "platform/scene/templates/Template.h"

namespace miravo {

/// Gives the storybook's assets by their asset paths. Main thread only.
class IAssetLoader {
 public:
  virtual ~IAssetLoader() = default;

  /// Empty for an empty path, or when the asset is not a `T`.
  template <class T>
  Task<Ref<T>> LoadAsset(std::string path) {
    return AsAssetOf<T>(LoadAsset(&kAssetType<T>, std::move(path)));
  }
  virtual Task<Ref<Template>> LoadGameObject(std::string path) = 0;
  virtual void CleanAssetCache() = 0;

  /// `type` is one of the `kAssetType`s, which last as long as the program.
  virtual Task<Ref<Asset>> LoadAsset(const AssetType* type, std::string path) = 0;

 private:
  template <class T>
  static Task<Ref<T>> AsAssetOf(Task<Ref<Asset>> asset) {
    co_return (co_await std::move(asset)).template As<T>();
  }
};

}  // namespace miravo
