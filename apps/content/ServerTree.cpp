/*
 * Lays out the folder tree that a content server hands out. A `TreeWriter` first maps each asset
 * to its bundle and counts the steps, then writes one storybook after another: texts and
 * configuration, the index bundle, the asset bundles, the loose files. What goes into the folder
 * of the first phone system is noted in a list of `Delivered`, from which the other system's
 * copies and each system's catalogue are made. The catalogues hash files on disk, so those must be
 * in place first. File modes are set last, over the finished tree.
 */
#include "apps/content/ServerTree.h"

#include "apps/content/Rasteriser.h"
#include "content/bundles/AssetBundleConfig.h"
#include "platform/core/base/Digests.h"
#include "platform/core/json/Json.h"
#include "platform/io/bundles/Bundle.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo::content {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIndexName = AssetBundleConfig::kName;
constexpr std::string_view kPreDownload = "OnPredownload";

// The roots that each storybook's init file gives, relative to its folder.
constexpr std::string_view kBundleRoot = "/Asset";
constexpr std::string_view kConfigRoot = "/Config";
constexpr std::string_view kLocaleRoot = "/Localization";

void WriteJsonFile(const fs::path& file, const std::function<void(JsonWriter)>& write) {
  WriteFileAtomically(file, JsonWriter::Build({}, write).ToString(JsonLayout::Indented) + "\n");
}

/// One file of a bundle catalogue.
struct Delivered {
  // Both the file name in each system's folder and the name in the catalogue.
  std::string name;
  // Where it lies in the first system's folder, from which the copies are taken.
  fs::path file;
  int32_t languages = kAllLanguages;
  bool isPreDownload = false;
};

// Writes one tree, once. It keeps references to the source and the progress function, so both must
// outlive it.
class TreeWriter {
 public:
  TreeWriter(const ContentSource& source, const fs::path& out, const BuildProgress& progress)
      : _source(source), _version(out / kAppVersion), _progress(progress) {
    for (const SourceStorybook& storybook : source.storybooks) {
      // Three steps per storybook besides its bundles, to match the calls of `Step` in
      // `WriteStorybook`: storybooks with 4 and 2 bundles give 7 + 5 = 12. A step added there
      // needs its count here.
      _total += 3 + static_cast<int>(storybook.bundles.size());
      for (const SourceBundle& bundle : storybook.bundles) {
        for (const std::string& asset : bundle.assets) _bundleOf[asset] = bundle.name;
      }
    }
  }

  void Write() {
    fs::create_directories(_version);
    // `copy_file` throws when its target exists, which is why the output folder must start empty.
    fs::copy_file(_source.bookshelf, _version / "bookShelf.json");
    for (const SourceStorybook& storybook : _source.storybooks) WriteStorybook(storybook);
  }

 private:
  void Step(std::string_view world, std::string_view what) {
    // Passes the count of steps before this one: of 12, the calls report 0 to 11, and none reports
    // 12.
    _progress(_done++, _total, Format("{0}: {1}", world, what));
  }

  void WriteStorybook(const SourceStorybook& storybook) {
    const fs::path folder = _version / storybook.world;
    Step(storybook.world, "texts and configuration");
    fs::create_directories(folder);
    WriteJsonFile(folder / "init.json", [](JsonWriter json) {
      json.BeginObject();
      json.AddMember("asset_bundle_url").Text(kBundleRoot);
      json.AddMember("config_url").Text(kConfigRoot);
      json.AddMember("localization_url").Text(kLocaleRoot);
    });
    // The leading '/' is cut off because joining a path with "/Localization" would give that
    // absolute path, and `folder` would be lost.
    WriteTable(storybook.localisations, folder / kLocaleRoot.substr(1), "_hash.json", false);
    WriteTable(storybook.configurations, folder / kConfigRoot.substr(1), "_confighash.json", true);

    // Both systems get the same bytes: the first folder is written, the second copies it.
    const fs::path first = folder / kBundleRoot.substr(1) / kPlatforms[0];
    fs::create_directories(first);
    std::vector<Delivered> delivered;
    Step(storybook.world, "index");
    // The index stands first in the list, and so in each catalogue, marked for all languages and
    // for pre-download.
    delivered.push_back({std::string(kIndexName), first / kIndexName, kAllLanguages, true});
    WriteBundle(delivered.back().file, {{std::string(kIndexName), IndexOf(storybook)}});
    for (const SourceBundle& bundle : storybook.bundles) {
      Step(storybook.world, Format("bundle {0} ({1} assets)", bundle.name, bundle.assets.size()));
      std::map<std::string, std::string> entries;
      for (const std::string& asset : bundle.assets) {
        const fs::path& file = storybook.assets.at(asset);
        // The entry keeps its ".svg" name though it holds PNG bytes, as the index and the
        // references name assets by their path in the source.
        entries[asset] = file.extension() == ".svg"
                             ? RasteriseSvg(file, file.lexically_relative(_source.folder))
                             : ReadWholeFile(file);
      }
      delivered.push_back(
          {bundle.name, first / bundle.name, bundle.languages, bundle.isPreDownload});
      WriteBundle(delivered.back().file, entries);
    }
    Step(storybook.world, Format("loose files ({0}) and catalogues", storybook.looseFiles.size()));
    for (const LooseFile& loose : storybook.looseFiles) {
      delivered.push_back({loose.name, first / loose.name, loose.languages, loose.isPreDownload});
      fs::copy_file(loose.file, delivered.back().file);
    }
    // Runs only once the first folder is complete, as the copies are taken from it.
    for (const std::string_view platform : kPlatforms) {
      const fs::path platformFolder = folder / kBundleRoot.substr(1) / platform;
      // The first folder already holds its files; copying them onto themselves would throw.
      if (platformFolder != first) {
        fs::create_directories(platformFolder);
        for (const Delivered& file : delivered) {
          fs::copy_file(file.file, platformFolder / file.name);
        }
      }
      WriteBundleCatalogue(delivered, platformFolder, platform);
    }
  }

  /// Copies the files as they are and lists them with their digests.
  static void WriteTable(const std::map<std::string, fs::path>& files, const fs::path& folder,
                         std::string_view catalogue, bool hasClass) {
    fs::create_directories(folder);
    WriteJsonFile(folder / catalogue, [&](JsonWriter json) {
      json.BeginObject();
      const JsonWriter items = json.AddMember("Items");
      items.BeginArray();
      for (const auto& [name, file] : files) {
        fs::copy_file(file, folder / name);
        const JsonWriter item = items.AddItem();
        item.BeginObject();
        item.AddMember("Url").Text("/" + name);
        // The digest is taken from the copy, so the file must be in place by now.
        item.AddMember("Hash").Text(Md5HexOfFile(folder / name));
        if (hasClass) item.AddMember("Class").Text(fs::path(name).stem().string());
      }
    });
  }

  static void WriteBundleCatalogue(const std::vector<Delivered>& delivered, const fs::path& folder,
                                   std::string_view platform) {
    WriteJsonFile(folder / "_assethash.json", [&](JsonWriter json) {
      json.BeginObject();
      const JsonWriter items = json.AddMember("Items");
      items.BeginArray();
      for (const Delivered& file : delivered) {
        const JsonWriter item = items.AddItem();
        item.BeginObject();
        item.AddMember("Hash").Text(Md5HexOfFile(folder / file.name));
        item.AddMember("Name").Text(file.name);
        item.AddMember("Size").Integer(static_cast<int64_t>(fs::file_size(folder / file.name)));
        item.AddMember("Url").Text(Format("{0}/{1}/{2}", kBundleRoot, platform, file.name));
        item.AddMember("Localisation").Integer(file.languages);
        // For other files the member is left out rather than written empty.
        if (file.isPreDownload) item.AddMember("TriggerEvent").Text(kPreDownload);
      }
    });
  }

  /// Each asset is found by its whole path, which is also its name in its bundle, so that no two
  /// assets share a name. A bundle depends on the bundles of the assets that its templates name.
  std::string IndexOf(const SourceStorybook& storybook) const {
    AssetBundleConfig index;
    for (const auto& [path, file] : storybook.assets) {
      // `at` throws for an asset that no bundle lists.
      const std::string& bundle = _bundleOf.at(path);
      ABBase& entry = index.ABList.emplace_back(ABBase{path, Crc32(path), bundle, path, {}});
      // The list is the whole bundle's, not the asset's own: all assets of a bundle get the same
      // one.
      if (const auto named = DependenciesOf(storybook, bundle); !named.empty()) {
        entry.ABDependencies.emplace(named.begin(), named.end());
      }
    }
    return index.Write();
  }

  // Follows names one step only and leaves out the bundle itself. When bundle A holds a template
  // that names "b.png" in B and "a.png" in A, the result is B alone; what B's own templates name
  // shows up in the entries of B's assets.
  std::set<std::string> DependenciesOf(const SourceStorybook& storybook,
                                       const std::string& bundle) const {
    std::set<std::string> names;
    for (const SourceBundle& held : storybook.bundles) {
      if (held.name != bundle) continue;
      for (const std::string& asset : held.assets) {
        const auto named = _source.references.find(asset);
        if (named == _source.references.end()) continue;
        for (const std::string& other : named->second) {
          // The other asset may lie in another storybook, which `_bundleOf` covers too.
          if (_bundleOf.at(other) != bundle) names.insert(_bundleOf.at(other));
        }
      }
    }
    return names;
  }

  const ContentSource& _source;
  fs::path _version;
  const BuildProgress& _progress;
  /// Asset path -> the bundle that holds it, across storybooks.
  std::map<std::string, std::string> _bundleOf;
  int _done = 0;
  int _total = 0;
};

}  // namespace

void WriteServerTree(const ContentSource& source, const fs::path& out,
                     const BuildProgress& progress) {
  TreeWriter(source, out, progress).Write();
  // Copies keep the modes of the source's files, and new files follow the user's mask: the tree
  // gets fixed ones, which a web server that runs as another user can read.
  constexpr auto kFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
  constexpr auto kFile = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                         fs::perms::others_read;
  // The iterator below leaves out the folder it starts from.
  fs::permissions(out, kFolder);
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    fs::permissions(entry.path(), entry.is_directory() ? kFolder : kFile);
  }
}

}  // namespace miravo::content
