#pragma once

#include <string>

#include "platform/core/json/Fields.h"

namespace miravo {

/// A storybook's init file: where its content lies on the content server, each path below the
/// folder of the app version and a storybook, with its leading "/".
struct InitResponse {
  std::string asset_bundle_url;
  std::string config_url;
  std::string localization_url;
  MIRAVO_FIELDS(asset_bundle_url, config_url, localization_url)

  /// Says where the file came from: the server's address, the app version and the storybook.
  void Init(std::string cdnPath, std::string version, std::string storybook);

  std::string ConfigUrl() const { return StorybookPath(_storybook) + config_url; }
  std::string LocalizationUrl() const { return StorybookPath(_storybook) + localization_url; }
  /// The bundle folder of any storybook; this file gives it for all of them.
  std::string GetBundleUrl(const std::string& storybook) const {
    return StorybookPath(storybook) + asset_bundle_url;
  }

 private:
  std::string StorybookPath(const std::string& storybook) const {
    return _cdnPath + "/" + _version + "/" + storybook;
  }

  std::string _cdnPath;
  std::string _version;
  std::string _storybook;
};

}  // namespace miravo
