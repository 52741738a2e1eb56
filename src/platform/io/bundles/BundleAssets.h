#pragma once

#include "platform/io/bundles/Bundle.h"
#include "platform/scene/assets/AssetLibrary.h"

namespace miravo {

/// The assets of one bundle, each found by its entry's name. Main thread only, like every library.
class BundleAssets : public AssetLibrary {
 public:
  explicit BundleAssets(BundleReader bundle) : _bundle(std::move(bundle)) {}

  const BundleReader& Bundle() const { return _bundle; }

  std::optional<std::string> ReadFile(const std::string& path) override {
    return _bundle.Read(path);
  }

 private:
  BundleReader _bundle;
};

}  // namespace miravo
