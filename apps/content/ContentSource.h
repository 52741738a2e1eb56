#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/update/LocalisationFlag.h"

namespace miravo::content {

/// Every language, as the bundle catalogue marks a file that all of them need.
constexpr int32_t kAllLanguages = static_cast<int32_t>(LocalisationFlag::ALL);

/// One downloadable archive of assets.
struct SourceBundle {
  std::string name;
  /// Asset paths, sorted.
  std::vector<std::string> assets;
  int32_t languages = kAllLanguages;
  bool isPreDownload = false;
};

/// A file delivered as it is, beside the bundles: a video, a tracking dataset.
struct LooseFile {
  std::string name;
  std::filesystem::path file;
  int32_t languages = kAllLanguages;
  bool isPreDownload = false;
};

/// One storybook's folder of the source, read and checked.
struct SourceStorybook {
  /// The folder's name, which is the world's name on the server and on the phone.
  std::string world;
  std::filesystem::path folder;
  /// File name -> file, in name order.
  std::map<std::string, std::filesystem::path> configurations;
  std::map<std::string, std::filesystem::path> localisations;
  /// Asset path -> file.
  std::map<std::string, std::filesystem::path> assets;
  std::vector<SourceBundle> bundles;
  std::vector<LooseFile> looseFiles;
};

/// A content source folder (its format is in docs/content.md), read and checked.
struct ContentSource {
  std::filesystem::path folder;
  std::filesystem::path bookshelf;
  /// In name order.
  std::vector<SourceStorybook> storybooks;
  /// Template's asset path -> the asset paths of the source that it names.
  std::map<std::string, std::set<std::string>> references;
};

/// Reads and checks the source at `folder`; references may also name what the app has built in
/// below `builtInAssets` (see `CheckReferences`). `generatedFiles`, unless empty, is a folder of
/// loose files made for the source, such as tracking datasets: each `WORLD/NAME` in it becomes a
/// loose file of that storybook in every language, after those of its bundles.json, in name
/// order. Throws `ContentError` with the file and the reason for the first fault found.
ContentSource ReadContentSource(const std::filesystem::path& folder,
                                const std::filesystem::path& builtInAssets,
                                const std::filesystem::path& generatedFiles = {});

}  // namespace miravo::content
