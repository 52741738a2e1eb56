// check_stored_records CONTENT PLATFORM PHONE REFERENCE
//
// Checks what a start left in the phone's persistent data folder PHONE against the content tree
// CONTENT that was served to it for PLATFORM (its folder name, such as "Android"), and against
// REFERENCE, the same folder after a start that nothing interrupted:
//  - every JSON file reads, and the user records read strictly as their own records;
//  - every downloaded bundle, dataset and table has the digest that its catalogue gives;
//  - every bundle and table of REFERENCE is there;
//  - nothing is there that REFERENCE lacks, such as a temporary or half-written file.
// Prints one line for each fault and exits with 1 if there is any.

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/base/Digests.h"
#include "platform/core/base/Format.h"
#include "platform/core/json/Json.h"
#include "platform/core/json/JsonReader.h"
#include "platform/core/json/JsonTree.h"
#include "platform/io/files/AtomicFile.h"
#include "shell/records/UserRecords.h"

namespace fs = std::filesystem;

namespace miravo {
namespace {

/// The entries below `folder`, folders included, as paths relative to it.
std::set<std::string> EntriesBelow(const fs::path& folder) {
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    entries.insert(fs::relative(entry.path(), folder).generic_string());
  }
  return entries;
}

/// A catalogue's digests, by each item's member `key` without its leading slash.
void AddDigests(const fs::path& catalogue, std::string_view key,
                std::map<std::string, std::string>& digests) {
  if (!fs::is_regular_file(catalogue)) return;
  const JsonOptions options{JsonManner::ExactFields, catalogue.string()};
  const JsonTree tree = JsonTree::Parse(ReadWholeFile(catalogue), options.source);
  const JsonReader items = *JsonReader(tree, options).Member("Items");
  for (size_t i = 0; i < items.ItemCount(); ++i) {
    const JsonReader item = items.Item(i);
    std::string name = item.Member(key)->Text();
    if (name.starts_with('/')) name.erase(0, 1);
    digests[name] = item.Member("Hash")->Text();
  }
}

template <class Record>
void ReadRecord(const fs::path& file) {
  FromJson<Record>(ReadWholeFile(file), {JsonManner::Strict, file.string()});
}

class StoredRecordsCheck {
 public:
  StoredRecordsCheck(fs::path content, std::string platform)
      : _content(std::move(content)),
        _platform(std::move(platform)),
        _version(fs::directory_iterator(_content)->path().filename().string()) {}

  std::vector<std::string> Check(const fs::path& phone, const fs::path& reference) {
    const std::set<std::string> expected = EntriesBelow(reference);
    const std::set<std::string> present = EntriesBelow(phone);
    for (const std::string& relative : present) {
      if (!expected.contains(relative)) {
        Fault(Format("left behind: {0}", relative));
      } else if (fs::is_regular_file(phone / relative)) {
        CheckFile(phone / relative, relative);
      }
    }
    for (const std::string& relative : expected) {
      if (IsDownloaded(relative) && fs::is_regular_file(reference / relative) &&
          !present.contains(relative)) {
        Fault(Format("missing: {0}", relative));
      }
    }
    return std::move(_faults);
  }

 private:
  void Fault(std::string text) { _faults.push_back(std::move(text)); }

  void CheckFile(const fs::path& file, const std::string& relative) {
    try {
      if (const auto digest = ExpectedDigest(relative)) {
        const std::string actual = Md5HexOfFile(file);
        if (actual != *digest) {
          Fault(Format("not whole: {0} has the digest {1}, its catalogue says {2}", relative,
                       actual, *digest));
        }
      } else if (relative.ends_with("_UserInfoModel.json")) {
        ReadRecord<UserInfoModel>(file);
      } else if (relative.ends_with("_StoryInfoModel.json")) {
        ReadRecord<StoryInfoModel>(file);
      } else if (relative.ends_with(".json")) {
        JsonTree::Parse(ReadWholeFile(file), file.string());
      }
    } catch (const std::exception& error) {
      Fault(Format("unreadable: {0}: {1}", relative, error.what()));
    }
  }

  bool IsDownloaded(const std::string& relative) const {
    return relative.starts_with("Download/") || relative.starts_with(_version + "/");
  }

  /// For a bundle, Download/STORYBOOK/Asset/NAME, or a table, VERSION/WORLD/Table/NAME: the
  /// digest that their catalogues give.
  std::optional<std::string> ExpectedDigest(const std::string& relative) {
    const fs::path path(relative);
    const std::vector<std::string> parts(path.begin(), path.end());
    if (parts.size() != 4) return std::nullopt;
    const fs::path folder = _content / _version / parts[1];
    std::map<std::string, std::string>* digests = nullptr;
    if (parts[0] == "Download" && parts[2] == "Asset") {
      digests =
          &Catalogue(folder / "Asset", {folder / "Asset" / _platform / "_assethash.json"}, "Name");
    } else if (parts[0] == _version && parts[2] == "Table") {
      digests = &Catalogue(
          folder / "Table",
          {folder / "Config" / "_confighash.json", folder / "Localization" / "_hash.json"}, "Url");
    } else {
      return std::nullopt;
    }
    const auto found = digests->find(parts[3]);
    return found == digests->end() ? "none, for no catalogue lists it" : found->second;
  }

  std::map<std::string, std::string>& Catalogue(const fs::path& key,
                                                const std::vector<fs::path>& files,
                                                std::string_view by) {
    auto [found, isNew] = _catalogues.try_emplace(key);
    if (isNew) {
      for (const fs::path& file : files) AddDigests(file, by, found->second);
    }
    return found->second;
  }

  fs::path _content;
  std::string _platform;
  std::string _version;
  std::map<fs::path, std::map<std::string, std::string>> _catalogues;
  std::vector<std::string> _faults;
};

}  // namespace
}  // namespace miravo

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: check_stored_records CONTENT PLATFORM PHONE REFERENCE\n");
    return 2;
  }
  try {
    const auto faults = miravo::StoredRecordsCheck(argv[1], argv[2]).Check(argv[3], argv[4]);
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    return faults.empty() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "check_stored_records: %s\n", error.what());
    return 2;
  }
}
