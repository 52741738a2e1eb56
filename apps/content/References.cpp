/*
 * Finds the assets that JSON files name and fails on the first name that leads nowhere. A
 * `Checker` first gathers the asset paths of all storybooks, so that one storybook may name what
 * another holds, then walks each template and configuration file value by value. A text that
 * counts as a reference is looked up in the source first and among the built-in files second; only
 * hits in the source are reported.
 */
#include "apps/content/References.h"

#include <set>

#include "apps/content/ContentError.h"
#include "platform/core/json/Json.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo::content {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAssetExtensions[] = {
    ".prefab", ".scene", ".png", ".jpg", ".jpeg", ".mat", ".anim", ".shader",
    ".ttf",    ".otf",   ".wav", ".ogg", ".mp3",  ".svg", ".clip", ".asset"};

bool IsTemplate(const fs::path& file) {
  return file.extension() == ".prefab" || file.extension() == ".scene";
}

bool HasAssetExtension(std::string_view text) {
  return std::ranges::any_of(kAssetExtensions,
                             [&](std::string_view extension) { return text.ends_with(extension); });
}

class Checker {
 public:
  Checker(const ContentSource& source, fs::path builtInAssets)
      : _source(source), _builtIns(std::move(builtInAssets)) {
    for (const SourceStorybook& storybook : source.storybooks) {
      for (const auto& [path, file] : storybook.assets) {
        _paths.insert(path);
        // Two paths may differ only in their extension, such as "a/b.png" and "a/b.prefab";
        // `emplace` keeps the one met first, and that is what "a/b" then stands for.
        _stems.emplace(fs::path(path).replace_extension().generic_string(), path);
      }
    }
  }

  std::map<std::string, std::set<std::string>> Check() const {
    std::map<std::string, std::set<std::string>> references;
    for (const SourceStorybook& storybook : _source.storybooks) {
      for (const auto& [path, file] : storybook.assets) {
        if (!IsTemplate(file)) continue;
        std::set<std::string> named;
        CheckFile(file, true, named);
        if (!named.empty()) references[path] = std::move(named);
      }
      // Configuration files are checked as well, but what they name goes into a set that is
      // dropped: the result lists templates only.
      std::set<std::string> unused;
      for (const auto& [name, file] : storybook.configurations) CheckFile(file, false, unused);
    }
    return references;
  }

 private:
  void CheckFile(const fs::path& file, bool isTemplate, std::set<std::string>& named) const {
    const std::string shown = file.lexically_relative(_source.folder).generic_string();
    const JsonTree tree = JsonTree::Parse(ReadWholeFile(file), shown);
    const JsonOptions options{JsonManner::Lenient, shown, nullptr};
    Walk(JsonReader(tree, options), isTemplate, false, named);
  }

  void Walk(const JsonReader& value, bool isTemplate, bool isTemplateKey,
            std::set<std::string>& named) const {
    if (value.IsArray()) {
      for (size_t index = 0; index < value.ItemCount(); ++index) {
        Walk(value.Item(index), isTemplate, false, named);
      }
    } else if (value.IsObject()) {
      value.ForEachMember([&](const std::string& key, const JsonReader& member) {
        // The flag counts only for a text directly under the key: the items of an array there
        // start without it, and the members of an object there are judged by their own keys.
        Walk(member, isTemplate, isTemplate && key == "template", named);
      });
    } else if (value.IsText()) {
      const std::string text = value.Text();
      if (text.find('<') != std::string::npos || text.find("://") != std::string::npos) return;
      if (!isTemplateKey && !HasAssetExtension(text)) return;
      if (const auto path = InSource(text, isTemplateKey)) {
        named.insert(*path);
      } else if (!IsBuiltIn(text, isTemplateKey)) {
        value.Fail(Format("names the asset \"{0}\", which no bundle holds", text));
      }
    }
  }

  std::optional<std::string> InSource(const std::string& path, bool mayLackExtension) const {
    if (_paths.contains(path)) return path;
    if (!mayLackExtension) return std::nullopt;
    const auto stem = _stems.find(path);
    if (stem == _stems.end()) return std::nullopt;
    return stem->second;
  }

  bool IsBuiltIn(const std::string& path, bool mayLackExtension) const {
    // Joining a path with a leading '/' would drop `_builtIns`, and ".." could lead out of it. Any
    // two dots in a row count, so "a..b" is refused too.
    if (_builtIns.empty() || path.starts_with('/') || path.find("..") != std::string::npos) {
      return false;
    }
    const fs::path builtIn = _builtIns / path;
    if (fs::is_regular_file(builtIn)) return true;
    // The folder must exist before it is listed, as `directory_iterator` throws otherwise.
    if (!mayLackExtension || !fs::is_directory(builtIn.parent_path())) return false;
    for (const auto& entry : fs::directory_iterator(builtIn.parent_path())) {
      // "ui/Button" is found through "ui/Button.prefab", and so with other extensions.
      if (fs::path(entry.path()).replace_extension() == builtIn) return true;
    }
    return false;
  }

  // Held by reference, so the source must outlive the checker.
  const ContentSource& _source;
  fs::path _builtIns;
  std::set<std::string> _paths;
  /// A path without its extension -> the path.
  std::map<std::string, std::string> _stems;
};

}  // namespace

std::map<std::string, std::set<std::string>> CheckReferences(const ContentSource& source,
                                                             const fs::path& builtInAssets) {
  return Checker(source, builtInAssets).Check();
}

}  // namespace miravo::content
