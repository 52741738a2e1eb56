// Hands arbitrary bytes to the readers of what the module stored on the phone, as a damaged or
// foreign file would reach them: the stored settings' file, the user records (JSON) and the
// packed records. A broken file must be refused, never taken for whole.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Log.h"
#include "platform/core/json/Json.h"
#include "platform/io/files/PackedTree.h"
#include "platform/io/settings/StoredSettings.h"
#include "shell/records/UserRecords.h"

namespace {

template <class T>
void ReadRecord(std::string_view bytes) {
  try {
    (void)miravo::FromJson<std::optional<T>>(bytes, {.source = "fuzzed"});
  } catch (const miravo::JsonError&) {
    // Refused: the record starts again from its defaults.
  }
}

void ReadPacked(std::string_view bytes) {
  try {
    const std::string packed = miravo::PackTree(miravo::UnpackTree(bytes, "fuzzed"), "fuzzed");
    // What was read packs, and reads back to the same.
    if (miravo::PackTree(miravo::UnpackTree(packed, "fuzzed"), "fuzzed") != packed) std::abort();
  } catch (const miravo::InvalidDataError&) {
  }
}

void ReadSettings(std::string_view bytes) {
  static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                            ("settings-fuzz-" + std::to_string(getpid()) + ".json");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  {
    // Whatever it held, reading leaves nothing to write back.
    const miravo::StoredSettings settings(file);
    if (settings.HasUnsavedChanges()) std::abort();
  }
  std::filesystem::remove(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    miravo::Log::SetSink([](miravo::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadRecord<miravo::UserInfoModel>(bytes);
  ReadRecord<miravo::StoryInfoModel>(bytes);
  ReadPacked(bytes);
  ReadSettings(bytes);
  return 0;
}
