#include "platform/io/settings/StoredSettings.h"

#include "platform/core/base/Log.h"
#include "platform/core/json/JsonWriter.h"
#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {
namespace {

// The file is one object with a member for each key, itself an object whose one member names the
// kind: {"volume": {"float": 0.5}, "name": {"text": "Ada"}}.
constexpr std::string_view kKindNames[] = {"int", "float", "text"};

std::filesystem::path PhoneFile() {
  const auto& folder = AppWide<Phone>().persistentDataPath;
  if (folder.empty()) throw InvalidOperationError("The phone has no persistent data path.");
  return folder / StoredSettings::kFileName;
}

}  // namespace

StoredSettings::StoredSettings() : StoredSettings(PhoneFile()) {}

StoredSettings::StoredSettings(std::filesystem::path file) : _file(std::move(file)) { Load(); }

StoredSettings::~StoredSettings() {
  if (_hasUnsavedChanges) LogFailureOf([this] { Save(); });
}

void StoredSettings::Set(std::string_view key, Value value) {
  _hasUnsavedChanges = true;
  const auto found = _values.find(key);
  if (found != _values.end()) {
    found->second = std::move(value);
  } else {
    _values.emplace(std::string(key), std::move(value));
  }
}

void StoredSettings::Delete(std::string_view key) {
  const auto found = _values.find(key);
  if (found != _values.end()) _values.erase(found);
  _hasUnsavedChanges = true;
}

void StoredSettings::Save() const {
  const JsonTree tree = JsonWriter::Build({}, [&](JsonWriter json) {
    json.BeginObject();
    for (const auto& [key, value] : _values) {
      const JsonWriter entry = json.AddMember(key);
      entry.BeginObject();
      const JsonWriter member = entry.AddMember(kKindNames[value.index()]);
      std::visit(
          [&](const auto& stored) {
            using T = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<T, int32_t>) {
              member.Integer(stored);
            } else if constexpr (std::is_same_v<T, float>) {
              member.Number(stored);
            } else {
              member.Text(stored);
            }
          },
          value);
    }
  });
  WriteFileAtomically(_file, tree.ToString());
  _hasUnsavedChanges = false;
}

void StoredSettings::Load() {
  // Saves end before they return, so a temporary file beside this one is what a save left when
  // the app was killed.
  LogFailureOf([&] { RemoveTemporaryLeftovers(_file); });
  if (!std::filesystem::exists(_file)) return;
  // The values that a broken file held are lost either way; the app goes on without them, and
  // the file stays as it is until the next save.
  LogFailureOf([&] {
    const JsonOptions options{JsonManner::Strict, _file.string()};
    const JsonTree tree = JsonTree::Parse(ReadWholeFile(_file), options.source);
    JsonReader(tree, options).ForEachMember([&](const std::string& key, const JsonReader& entry) {
      if (const auto value = entry.Member("int")) {
        _values[key] = static_cast<int32_t>(value->Integer(INT32_MIN, INT32_MAX));
      } else if (const auto number = entry.Member("float")) {
        _values[key] = static_cast<float>(number->Number());
      } else if (const auto text = entry.Member("text")) {
        _values[key] = text->Text();
      } else {
        entry.Fail("a stored value is an int, a float or a text");
      }
    });
  });
}

}  // namespace miravo
