/*
 * Reads a content source folder from disk into a ContentSource and refuses it at the first fault.
 * ReadContentSource drives a Reader, whose methods share only the root folder: ReadStorybook first
 * fills one SourceStorybook per folder, then ReadGeneratedFiles adds loose files made elsewhere.
 * The checks across storybooks run after that, because they compare names, checksums and languages
 * of the complete set. The readers and checks fail with ContentError or JsonError, and
 * ReadContentSource turns the JSON and file system errors into ContentError, so that callers get
 * one kind of message with a path below the source folder.
 */
#include "apps/content/ContentSource.h"

#include <algorithm>
#include <set>

#include "apps/content/ContentError.h"
#include "apps/content/References.h"
#include "content/config/BookShelfConfig.h"
#include "content/localisation/Language.h"
#include "platform/core/base/Digests.h"
#include "platform/core/base/Strings.h"
#include "platform/core/json/Json.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo::content {
namespace {

namespace fs = std::filesystem;

// Must stay in lower case, since CheckNamesApart compares it with names that Lowered has folded.
constexpr std::string_view kIndexName = "assetbundleconfig";
// The end of the messages about bad names. It puts the rule of IsPlainName into words, so the two
// have to change together.
constexpr std::string_view kPlainNames =
    "use letters, digits, '.', '_' and '-', and not a '.' first";

// Folds letter case to get keys for comparing names; messages still show the name as the author
// wrote it.
std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& letter : lowered) {
    // The cast to unsigned char is needed because std::tolower is undefined for the negative
    // values that a plain char can hold for bytes outside ASCII.
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return lowered;
}

// How an author lists a storybook's bundles and loose files, in its "bundles.json".
struct BundleEntry {
  std::string Name;
  // Each item is an exact asset path or, when it ends with '/', a folder prefix. A picture drawn
  // as SVG is named here by its .png path, as ReadStorybook has renamed it by then.
  std::vector<std::string> Assets;
  // Leaving the list out means all languages, while a list that is present but empty is an error,
  // so the optional must not be flattened to an empty vector.
  std::optional<std::vector<std::string>> Languages;
  bool PreDownload = false;
  MIRAVO_FIELDS(Name, Assets, Languages, PreDownload)
};

struct FileEntry {
  // Relative to the storybook's files/ folder. It may have subfolders, but only its last part
  // becomes the delivered name.
  std::string Path;
  std::optional<std::vector<std::string>> Languages;
  bool PreDownload = false;
  MIRAVO_FIELDS(Path, Languages, PreDownload)
};

struct BundleList {
  std::vector<BundleEntry> Bundles;
  std::vector<FileEntry> Files;
  MIRAVO_FIELDS(Bundles, Files)
};

// Holds the readers and checks for one source folder. The methods are const and keep no results
// here: what they find goes into the ContentSource or SourceStorybook being filled.
class Reader {
 public:
  // The folder must be absolute and normalised, because Shown compares paths as text only, without
  // asking the file system.
  explicit Reader(fs::path folder) : _folder(std::move(folder)) {}

  /// The path that messages show: below the source folder.
  fs::path Shown(const fs::path& file) const { return file.lexically_relative(_folder); }

  // Parses one file under its shown path, so that errors, also later ones from readers given the
  // same name, point at the file as the author knows it.
  JsonTree ParseJson(const fs::path& file) const {
    try {
      return JsonTree::Parse(ReadWholeFile(file), Shown(file).generic_string());
    } catch (const JsonError& error) {
      // The parser was given the shown path, so its message names the file already and the
      // constructor that takes a message alone fits.
      throw ContentError(error.what());
    }
  }

  /// A name that stays in its folder on the server and on the phone, whatever their file system.
  static bool IsPlainName(std::string_view name) {
    // Accepts 1 to 128 bytes. Refusing a leading '.' also rules out "." and "..", and '/' is not
    // among the accepted characters, so a plain name cannot lead to another folder.
    return !name.empty() && name.size() <= 128 && !name.starts_with('.') &&
           std::ranges::all_of(name, [](char letter) {
             // std::isalnum, like std::tolower, needs an unsigned char value; a negative char
             // would be undefined behaviour.
             return std::isalnum(static_cast<unsigned char>(letter)) || letter == '.' ||
                    letter == '_' || letter == '-';
           });
  }

  void CheckName(std::string_view name, const fs::path& file, std::string_view what) const {
    if (IsPlainName(name)) return;
    throw ContentError(
        Shown(file), Format("the {0} \"{1}\" is no plain file name: {2}", what, name, kPlainNames));
  }

  /// A relative path of plain names.
  void CheckPath(std::string_view path, const fs::path& file, std::string_view what) const {
    // Checks the path piece by piece, so "video/../intro.mp4" fails at its second piece, "..", and
    // the message quotes both that piece and the whole path.
    for (const std::string_view piece : Split(path, '/')) {
      if (IsPlainName(piece)) continue;
      throw ContentError(Shown(file), Format("the {0} \"{1}\" holds \"{2}\", which is no plain "
                                             "file name: {3}",
                                             what, path, piece, kPlainNames));
    }
  }

  // Lists the regular files below a folder, sorted. A folder that does not exist gives an empty
  // list, which makes config/, localisation/ and assets/ optional for a storybook.
  std::vector<fs::path> FilesIn(const fs::path& folder, bool isRecursive) const {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (auto entry = fs::recursive_directory_iterator(folder);
         entry != fs::recursive_directory_iterator(); ++entry) {
      // What a file manager leaves behind, such as ".DS_Store", is no content.
      if (entry->path().filename().string().starts_with('.')) {
        // Without this the iterator would still go down into a hidden folder after its own entry
        // was skipped, and list the files in it.
        entry.disable_recursion_pending();
        continue;
      }
      // When isRecursive is false, a visible subfolder is an error and not silently left out, so
      // an author learns that its files would not be delivered.
      if (entry->is_directory()) {
        if (!isRecursive) throw ContentError(Shown(entry->path()), "expected files only here");
        continue;
      }
      if (!entry->is_regular_file()) throw ContentError(Shown(entry->path()), "not a regular file");
      files.push_back(entry->path());
    }
    // The file system gives entries in no set order; sorting makes the first fault reported, and
    // the order of the results, the same on each run.
    std::ranges::sort(files);
    return files;
  }

  // Reads one storybook in an order that later steps rely on: the localisations and configurations
  // before their names are compared, and the assets before ReadBundleList assigns them to bundles.
  SourceStorybook ReadStorybook(const fs::path& folder) const {
    SourceStorybook storybook{folder.filename().string(), folder, {}, {}, {}, {}, {}};
    CheckName(storybook.world, folder, "storybook name");

    for (const fs::path& file : FilesIn(folder / "config", false)) {
      const std::string name = file.filename().string();
      CheckName(name, file, "configuration file name");
      if (file.extension() != ".json") throw ContentError(Shown(file), "expected a .json file");
      // The tree is dropped: a configuration only has to be well-formed JSON here, and its content
      // is not looked at.
      ParseJson(file);
      storybook.configurations[name] = file;
    }
    for (const fs::path& file : FilesIn(folder / "localisation", false)) {
      const std::string name = file.filename().string();
      const std::string stem = file.stem().string();
      // The stem has to be a language that ParseEnum can read. CheckResourcePaths depends on this
      // when it takes the parsed value without testing it.
      if (file.extension() != ".json" || !ParseEnum<Language>(stem)) {
        throw ContentError(Shown(file),
                           "expected a language's file: enUS, zhHK, zhCN, ja, ko or NONE, "
                           "and .json");
      }
      const JsonTree tree = ParseJson(file);
      const JsonOptions options{JsonManner::Lenient, Shown(file).generic_string(), nullptr};
      if (const JsonReader root(tree, options); !root.IsObject()) {
        root.Fail("expected an object with TextLocalization");
      }
      storybook.localisations[name] = file;
    }
    // The phone keeps both kinds in one folder, on a file system that may ignore letter case.
    std::map<std::string, std::string> onPhone;
    for (const auto& [name, file] : storybook.localisations) {
      onPhone.emplace(Lowered(name), "localisation/" + name);
    }
    for (const auto& [name, file] : storybook.configurations) {
      const auto [other, isNew] = onPhone.emplace(Lowered(name), "config/" + name);
      if (!isNew) {
        throw ContentError(Shown(file), Format("the phone keeps it in one folder with {0}, and "
                                               "their names meet: rename one",
                                               other->second));
      }
    }
    const fs::path assets = folder / "assets";
    for (const fs::path& file : FilesIn(assets, true)) {
      std::string path = file.lexically_relative(assets).generic_string();
      CheckPath(path, file, "asset path");
      // A picture drawn as SVG is delivered as the PNG that it draws.
      if (file.extension() == ".svg") {
        // The map key becomes the delivered path while the value stays the SVG itself:
        // assets/ui/star.svg is stored as "ui/star.png" -> star.svg. Bundles, checksums and
        // messages about paths then work with the .png name.
        path = fs::path(path).replace_extension(".png").generic_string();
        // Without this test both files would claim the one key "ui/star.png", and whichever came
        // later in the sorted list would replace the other unnoticed.
        if (fs::exists(fs::path(file).replace_extension(".png"))) {
          throw ContentError(Shown(file), Format("it would be delivered as \"{0}\", which a PNG "
                                                 "file beside it is already",
                                                 path));
        }
      }
      storybook.assets[path] = file;
    }
    ReadBundleList(storybook);
    return storybook;
  }

  // Fills the bundles and loose files from bundles.json. It needs storybook.assets to be complete,
  // since it matches the listed paths against that map and then demands that no asset is left
  // over.
  void ReadBundleList(SourceStorybook& storybook) const {
    const fs::path file = storybook.folder / "bundles.json";
    if (!fs::exists(file)) {
      // A storybook without assets may do without the list, and then has no bundles and no loose
      // files of its own.
      if (!storybook.assets.empty()) {
        throw ContentError(Shown(file), "missing: it names the bundles of the assets");
      }
      return;
    }
    const JsonOptions options{JsonManner::Strict, Shown(file).generic_string(), nullptr};
    BundleList list;
    try {
      list = FromJsonTree<BundleList>(ParseJson(file), options);
    } catch (const JsonError& error) {
      throw ContentError(error.what());
    }

    // Asset path -> name of the bundle that took it, across the whole list. It enforces that an
    // asset lies in exactly one bundle.
    std::map<std::string, std::string> bundleOfAsset;
    for (const BundleEntry& entry : list.Bundles) {
      CheckName(entry.Name, file, "bundle name");
      SourceBundle bundle{entry.Name, {}, Languages(entry.Languages, file), entry.PreDownload};
      for (const std::string& wanted : entry.Assets) {
        // Remembering the size shows afterwards whether this item added anything to the bundle.
        const size_t before = bundle.assets.size();
        for (const auto& [path, assetFile] : storybook.assets) {
          // "models/" takes "models/fox.png" and all else below that folder, while "models"
          // without the slash matches only an asset of exactly that path.
          if (path != wanted && !(wanted.ends_with('/') && path.starts_with(wanted))) continue;
          const auto [held, isNew] = bundleOfAsset.emplace(path, entry.Name);
          // Naming an asset twice in one bundle is allowed. Two entries that share a bundle name
          // pass here too, but CheckNamesApart refuses the repeated name later.
          if (!isNew && held->second != entry.Name) {
            throw ContentError(Shown(file), Format("the asset \"{0}\" is in both \"{1}\" and "
                                                   "\"{2}\"",
                                                   path, held->second, entry.Name));
          }
          // With the items "models/" and "models/fox.png", the first adds the fox and the second
          // finds it held already, so it is not listed twice.
          if (isNew) bundle.assets.push_back(path);
        }
        // The size alone is not enough: an exact path that an earlier item of the same bundle took
        // adds nothing, yet it does name an asset, which the map shows.
        if (bundle.assets.size() == before && !bundleOfAsset.contains(wanted)) {
          throw ContentError(Shown(file), Format("the bundle \"{0}\" names \"{1}\", which is no "
                                                 "asset below assets/",
                                                 entry.Name, wanted));
        }
      }
      // The matches follow the order of the author's items, so they are sorted here to keep the
      // order that SourceBundle promises.
      std::ranges::sort(bundle.assets);
      storybook.bundles.push_back(std::move(bundle));
    }
    // The reverse check: an asset that no entry took would otherwise be missing from the delivery
    // without a word.
    for (const auto& [path, assetFile] : storybook.assets) {
      if (!bundleOfAsset.contains(path)) {
        throw ContentError(Shown(assetFile), "no bundle of bundles.json holds this asset");
      }
    }
    for (const FileEntry& entry : list.Files) {
      // Has to come before the path is joined below, as it keeps ".." from leading out of files/.
      CheckPath(entry.Path, file, "loose file's path");
      const fs::path looseFile = storybook.folder / "files" / entry.Path;
      if (!fs::is_regular_file(looseFile)) {
        throw ContentError(Shown(file),
                           Format("names the file \"{0}\", which is not in files/", entry.Path));
      }
      // Only the last part of the path is kept as the name: "video/intro.mp4" is delivered as
      // "intro.mp4". Two loose files in different subfolders can therefore clash, which
      // CheckNamesApart finds.
      storybook.looseFiles.push_back({looseFile.filename().string(), looseFile,
                                      Languages(entry.Languages, file), entry.PreDownload});
    }
  }

  // Turns language names into the bit marks of the catalogue by or-ing one flag per name, so a
  // name given twice changes nothing.
  int32_t Languages(const std::optional<std::vector<std::string>>& names,
                    const fs::path& file) const {
    if (!names) return kAllLanguages;
    int32_t marks = 0;
    for (const std::string& name : *names) {
      const auto language = ParseEnum<Language>(name);
      // NONE is a valid name for a localisation file but not for a delivery, so it is refused here
      // although ParseEnum reads it.
      if (!language || *language == Language::NONE) {
        throw ContentError(Shown(file), Format("\"{0}\" is no language: use enUS, ja, ko, zhCN "
                                               "or zhHK",
                                               name));
      }
      marks |=
          static_cast<int32_t>(BitwiseLocalisationHelper::LanguageToLocalisationFlag(*language));
    }
    // Reached with no marks when the list is present but empty; such a file would be meant for no
    // language at all.
    if (marks == 0) throw ContentError(Shown(file), "an empty list of languages needs nothing");
    return marks;
  }

  /// Adds the files of `folder/WORLD/` to the loose files of each storybook WORLD.
  void ReadGeneratedFiles(ContentSource& source, const fs::path& folder) const {
    // These messages show the folder's own path and not one from Shown, since it is given
    // separately from the source folder.
    if (!fs::is_directory(folder)) {
      throw ContentError(folder, "there is no such folder of generated files");
    }
    std::vector<fs::path> worlds;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.path().filename().string().starts_with('.')) worlds.push_back(entry.path());
    }
    // Worlds and, below, their files are sorted, so that the loose files are appended in name
    // order whatever order the file system gives.
    std::ranges::sort(worlds);
    for (const fs::path& world : worlds) {
      const auto storybook =
          std::ranges::find(source.storybooks, world.filename().string(), &SourceStorybook::world);
      // A stray file, or a folder whose name matches no storybook exactly, is an error, so a
      // misspelt world does not lose its files silently.
      if (!fs::is_directory(world) || storybook == source.storybooks.end()) {
        throw ContentError(world,
                           "expected a folder named after a storybook of the source, "
                           "holding that storybook's generated files");
      }
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(world)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.')) continue;
        if (!entry.is_regular_file() || !IsPlainName(name)) {
          throw ContentError(entry.path(), Format("expected a regular file whose name is plain: "
                                                  "{0}",
                                                  kPlainNames));
        }
        files.push_back(entry.path());
      }
      std::ranges::sort(files);
      for (const fs::path& file : files) {
        // No bundles.json entry describes these files, so they get fixed settings: all languages,
        // and no download ahead.
        storybook->looseFiles.push_back({file.filename().string(), file, kAllLanguages, false});
      }
    }
  }

  /// Names that the phone keeps in one folder per storybook, and that a storybook finds in the
  /// folders of those it depends on, must not meet: every bundle and loose file has its own.
  void CheckNamesApart(const ContentSource& source) const {
    // Lowered name -> the world that claimed it first. One map serves all storybooks, so a clash
    // is found whether or not one depends on the other.
    std::map<std::string, std::string> owners;
    for (const SourceStorybook& storybook : source.storybooks) {
      const fs::path list = storybook.folder / "bundles.json";
      const auto claim = [&](const std::string& name) {
        const std::string key = Lowered(name);
        // The test uses the lowered key, so "AssetBundleConfig" is refused just like the
        // lower-case form.
        if (key == kIndexName || key.starts_with('_')) {
          throw ContentError(Shown(list), Format("the name \"{0}\" is kept for the tool", name));
        }
        const auto [owner, isNew] = owners.emplace(key, storybook.world);
        if (!isNew) {
          throw ContentError(Shown(list),
                             Format("the name \"{0}\" is taken already, in "
                                    "storybooks/{1} (names must differ in more than letter case)",
                                    name, owner->second));
        }
      };
      // Bundles and loose files claim from the same map, so a bundle may not share its name with a
      // loose file either.
      for (const SourceBundle& bundle : storybook.bundles) claim(bundle.name);
      for (const LooseFile& file : storybook.looseFiles) claim(file.name);
    }
  }

  /// A localised resource path below the download folder, such as a video's, must name a file
  /// that the update delivers there, "Download/WORLD/Asset/NAME", in the file's language.
  void CheckResourcePaths(const ContentSource& source) const {
    // Phone path -> language marks. The loose file intro.mp4 of the storybook fox is entered as
    // "Download/fox/Asset/intro.mp4". The map is filled for all storybooks first, because a
    // localisation may name a file of another one.
    std::map<std::string, int32_t, std::less<>> delivered;
    for (const SourceStorybook& storybook : source.storybooks) {
      for (const LooseFile& file : storybook.looseFiles) {
        delivered.emplace(Format("Download/{0}/Asset/{1}", storybook.world, file.name),
                          file.languages);
      }
    }
    for (const SourceStorybook& storybook : source.storybooks) {
      for (const auto& [name, file] : storybook.localisations) {
        // The value is present because ReadStorybook accepts only localisation files whose stem
        // ParseEnum can read.
        const Language language = ParseEnum<Language>(file.stem().string()).value();
        const JsonTree tree = ParseJson(file);
        const JsonOptions options{JsonManner::Lenient, Shown(file).generic_string(), nullptr};
        const JsonReader root(tree, options);
        const auto paths = root.Member("LocalisedResourcesPath");
        // The list is optional: a localisation without it, or with something other than an array
        // there, has nothing to check.
        if (!paths || !paths->IsArray()) continue;
        for (size_t index = 0; index < paths->ItemCount(); ++index) {
          // A member keeps a pointer to its parent, so the item stays here.
          const JsonReader item = paths->Item(index);
          const auto value = item.IsObject() ? item.Member("Value") : std::nullopt;
          if (!value || !value->IsText()) continue;
          const std::string path = value->Text();
          // Only paths below the download folder are matched against the loose files; other values
          // are passed over.
          if (!path.starts_with("Download/")) continue;
          const auto loose = delivered.find(path);
          if (loose == delivered.end()) {
            value->Fail(
                Format("names \"{0}\", which no loose file of bundles.json delivers", path));
          }
          // Being delivered is not enough. If ko.json names a video whose entry lists only ja, the
          // file exists but does not reach the phones that read ko.json.
          if (!BitwiseLocalisationHelper::IsLanguageInLocalisationFlag(loose->second, language)) {
            value->Fail(Format("names \"{0}\", which bundles.json does not deliver in {1}", path,
                               file.stem().string()));
          }
        }
      }
    }
  }

  /// A storybook's index keys its assets by the checksum of their paths, and merges the indexes
  /// of the storybooks it depends on: paths must differ, and so must their checksums.
  void CheckAssetsApart(const ContentSource& source) const {
    // Checksum -> the path and file that had it first. The check spans all storybooks and not just
    // those that depend on one another.
    std::map<uint32_t, std::pair<std::string, fs::path>> byChecksum;
    for (const SourceStorybook& storybook : source.storybooks) {
      for (const auto& [path, file] : storybook.assets) {
        // try_emplace leaves the first holder in place when the checksum is known, so the message
        // can tell the same path used twice from two different paths that share a checksum.
        const auto [other, isNew] = byChecksum.try_emplace(Crc32(path), path, file);
        if (isNew) continue;
        throw ContentError(
            Shown(file),
            other->second.first == path
                ? Format("the asset path \"{0}\" is also that of {1}", path,
                         Shown(other->second.second).generic_string())
                : Format("the checksum of the asset path \"{0}\" collides with that of \"{1}\" "
                         "({2}): rename one",
                         path, other->second.first, Shown(other->second.second).generic_string()));
      }
    }
  }

  /// Every storybook that the bookshelf names by its world must have its folder.
  void CheckBookshelf(const ContentSource& source) const {
    // Checks the bookshelf in two passes: first the raw JSON, for faults that the typed settings
    // would not show clearly, then the merged settings, for the worlds they need.
    const JsonTree bookshelf = ParseJson(source.bookshelf);
    const JsonOptions options{JsonManner::Lenient, Shown(source.bookshelf).generic_string(),
                              nullptr};
    const JsonReader root(bookshelf, options);
    if (!root.IsObject()) root.Fail("expected an object with Storybooks and BaseSetting");
    const auto storybooks = root.Member("Storybooks");
    if (!storybooks || !storybooks->IsObject()) {
      root.Fail("expected Storybooks, an object of storybooks by name");
    }
    if (const auto base = root.Member("BaseSetting"); !base || !base->IsObject()) {
      root.Fail("expected BaseSetting, the settings that every storybook starts from");
    }
    // The module skips a step whose mode it cannot read, and fails on one without data.
    storybooks->ForEachMember([](const std::string&, const JsonReader& storybook) {
      const auto steps = storybook.IsObject() ? storybook.Member("MergeSettings") : std::nullopt;
      // A storybook without merge steps is fine, and so is an explicit null.
      if (!steps || steps->IsNull()) return;
      for (size_t index = 0; index < steps->ItemCount(); ++index) {
        const JsonReader step = steps->Item(index);
        const auto mode = step.Member("MergeType");
        // The mode may be text or a number, and both are examined as text: a MergeType of 2 is
        // accepted as a number from 0 to 3, 4 is refused, and a missing mode leaves an empty name.
        const std::string name = mode && (mode->IsText() || mode->IsNumber()) ? mode->Text() : "";
        const auto number = ParseNumber<int>(name);
        const bool isMode = ParseEnum<ArrayMerge>(name) || (number && *number >= 0 && *number <= 3);
        if (!isMode) {
          step.Fail("expected MergeType: Concat, Union, Replace or Merge, or 0 to 3");
        }
        if (const auto data = step.Member("Data"); !data || !data->IsObject()) {
          step.Fail("expected Data, the settings that the step changes");
        }
      }
    });
    // Each storybook's settings as the module builds them: its world and those it depends on
    // need their folders.
    std::set<std::string, std::less<>> worlds;
    for (const SourceStorybook& storybook : source.storybooks) worlds.insert(storybook.world);
    const auto shelf = FromJsonTree<BookShelfConfig>(bookshelf, options);
    for (const auto& [name, entry] :
         shelf.Storybooks.value_or(decltype(shelf.Storybooks)::value_type())) {
      Ref<StoryBookConfig> settings;
      try {
        // Merges the storybook as the module does; a merge that the retriever rejects is reported
        // with the storybook's name.
        settings = StoryBookConfigRetriever::GetStorybookSetting(shelf, name);
      } catch (const ArgumentError& error) {
        root.Fail(Format("the storybook \"{0}\" cannot be merged: {1}", name, error.what()));
      }
      // The world's name may hold wildcards, which are replaced before it is compared with folder
      // names. Missing settings or a missing name both end as an empty string.
      const std::string world = settings ? WildcardHelper::ReplaceWildcards(settings->Wildcards(),
                                                                            settings->ArWorldName())
                                               .value_or("")
                                         : "";
      // Must stay ahead of the use of settings below: null settings give an empty world, so Fail
      // ends the check before they are dereferenced.
      if (world.empty()) root.Fail(Format("the storybook \"{0}\" names no ArWorldName", name));
      std::vector<std::string> needed{world};
      if (const auto& dependencies = settings->Dependencies(); dependencies) {
        const auto& bundles = dependencies->AssetBundles;
        if (bundles) needed.insert(needed.end(), bundles->begin(), bundles->end());
      }
      for (const std::string& folder : needed) {
        // A name that still holds '<' is no literal folder name, so it is not looked up.
        if (folder.find('<') != std::string::npos || worlds.contains(folder)) continue;
        root.Fail(
            Format("the storybook \"{0}\" needs the world \"{1}\", which has no folder "
                   "below storybooks/",
                   name, folder));
      }
    }
  }

 private:
  fs::path _folder;
};

}  // namespace

ContentSource ReadContentSource(const fs::path& folder, const fs::path& builtInAssets,
                                const fs::path& generatedFiles) {
  // Tested before the try block, so a wrong folder is reported with the path as the caller gave
  // it.
  if (!fs::is_directory(folder)) throw ContentError(folder, "there is no such folder");
  // An absolute, normalised root gives the paths built from it a common prefix, which Shown strips
  // by text alone.
  ContentSource source{fs::absolute(folder).lexically_normal(), {}, {}, {}};
  const Reader reader(source.folder);
  try {
    source.bookshelf = source.folder / "bookShelf.json";
    if (!fs::is_regular_file(source.bookshelf)) throw ContentError("bookShelf.json", "missing");
    // Takes the visible folders below storybooks/, sorted, and passes over plain files there. If
    // storybooks/ itself is missing, the iterator throws a filesystem_error, which the handler
    // below turns into a ContentError.
    for (const fs::path& storybook : [&] {
           std::vector<fs::path> folders;
           for (const auto& entry : fs::directory_iterator(source.folder / "storybooks")) {
             const bool isHidden = entry.path().filename().string().starts_with('.');
             if (entry.is_directory() && !isHidden) folders.push_back(entry.path());
           }
           std::ranges::sort(folders);
           return folders;
         }()) {
      source.storybooks.push_back(reader.ReadStorybook(storybook));
    }
    if (!generatedFiles.empty()) {
      // Has to run after all storybooks are read, as it looks them up by world, and before the
      // checks, so that generated files are held to the same rules on names and can satisfy
      // resource paths.
      reader.ReadGeneratedFiles(source, fs::absolute(generatedFiles).lexically_normal());
    }
    reader.CheckBookshelf(source);
    // Runs before CheckResourcePaths, whose map keeps only the first file of a given path and so
    // relies on names being distinct.
    reader.CheckNamesApart(source);
    reader.CheckAssetsApart(source);
    reader.CheckResourcePaths(source);
    source.references = CheckReferences(source, builtInAssets);
  } catch (const JsonError& error) {
    // The readers' Fail messages carry the shown file name they were set up with, so the text is
    // passed on as it is.
    throw ContentError(error.what());
  } catch (const fs::filesystem_error& error) {
    throw ContentError(reader.Shown(error.path1()), error.code().message());
  }
  return source;
}

}  // namespace miravo::content
