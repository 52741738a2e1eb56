#include "shell/storage/PersistentDataPathDataStorage.h"

#include <charconv>

#include "platform/core/base/Strings.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/FileWrites.h"
#include "platform/io/files/KeyPath.h"

namespace miravo {
namespace {

constexpr std::string_view kJson = ".json";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::string> ReadIfThere(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return std::nullopt;
  return ReadWholeFile(file);
}

std::string WithoutByteOrderMark(std::string text) {
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

int32_t ParseInt(std::string_view text, std::string_view key) {
  text = Trim(text);
  // One sign at most: "+-1" is no number.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw FormatError(Format("The file of '{0}' does not hold a 32-bit integer.", key));
  }
  return value;
}

Task<int32_t> ParsedInt(Task<std::optional<std::string>> text, std::string key) {
  const auto content = co_await text;
  co_return content ? ParseInt(*content, key) : 0;
}

Task<std::optional<std::string>> Decoded(Task<std::optional<std::string>> bytes) {
  auto content = co_await bytes;
  co_return content ? std::optional(WithoutByteOrderMark(std::move(*content))) : std::nullopt;
}

}  // namespace

PersistentDataPathDataStorage::PersistentDataPathDataStorage()
    : persistentDataPath(AppWide<Phone>().persistentDataPath.string()) {
  if (persistentDataPath.empty()) {
    throw InvalidOperationError("The phone has no persistent data path to store files in.");
  }
}

std::filesystem::path PersistentDataPathDataStorage::FullPath(const std::string& key) const {
  return PathBelow(persistentDataPath, key);
}

void PersistentDataPathDataStorage::CreateDirectoryInPersistentDataPathIfNotExist(
    const std::string& key) const {
  const auto folder = FullPath(key).parent_path();
  std::error_code error;
  if (std::filesystem::create_directories(folder, error); error) {
    throw IoError(Format("Cannot create the folder '{0}': {1}.", folder.string(), error.message()));
  }
}

Task<std::optional<std::string>> PersistentDataPathDataStorage::Read(std::string key) const {
  return StartTask([&] {
    const auto file = FullPath(key);
    if (auto pending = AppWide<FileWrites>().Pending(file)) return TaskOf(std::move(*pending));
    return RunOnWorker([file] { return ReadIfThere(file); });
  });
}

Task<> PersistentDataPathDataStorage::Write(const std::string& key, std::string bytes,
                                            std::string_view suffix) {
  return StartTask([&] {
    // The folders are made as the write lands, after any removal of them that came first.
    auto file = FullPath(key);
    file += suffix;
    return AppWide<FileWrites>().Write(std::move(file), std::move(bytes), true);
  });
}

Task<> PersistentDataPathDataStorage::SaveString(std::string key, std::string content) {
  return Write(key, std::move(content));
}

Task<std::optional<std::string>> PersistentDataPathDataStorage::LoadString(std::string key) {
  return Decoded(Read(std::move(key)));
}

Task<> PersistentDataPathDataStorage::SaveInt(std::string key, int32_t content) {
  return Write(key, ToText(content));
}

Task<int32_t> PersistentDataPathDataStorage::LoadInt(std::string key) {
  auto text = LoadString(key);
  return ParsedInt(std::move(text), std::move(key));
}

Task<> PersistentDataPathDataStorage::SaveJsonText(std::string key, std::string json) {
  return Write(key, std::move(json), kJson);
}

std::optional<std::pair<std::string, std::string>> PersistentDataPathDataStorage::LoadJsonText(
    std::string key) {
  auto file = FullPath(key);
  if (file.extension() != kJson) file += kJson;
  auto pending = AppWide<FileWrites>().Pending(file);
  // With no write of the file under way, a temporary file beside it is what a write left when
  // the app was killed; it goes before anything else writes the file.
  if (!pending) LogFailureOf([&] { RemoveTemporaryLeftovers(file); });
  auto text = pending ? std::move(*pending) : ReadIfThere(file);
  if (!text) return std::nullopt;
  return std::pair(file.string(), WithoutByteOrderMark(std::move(*text)));
}

Task<std::optional<std::string>> PersistentDataPathDataStorage::LoadFile(std::string key) {
  return Read(std::move(key));
}

Task<> PersistentDataPathDataStorage::SaveFile(std::string key, std::string content) {
  return Write(key, std::move(content));
}

bool PersistentDataPathDataStorage::Exist(std::string key) {
  const auto file = FullPath(key);
  if (const auto pending = AppWide<FileWrites>().Pending(file)) return pending->has_value();
  return std::filesystem::is_regular_file(file);
}

Task<bool> PersistentDataPathDataStorage::Delete(std::string key) {
  const auto path = FullPath(key);
  const bool existed = co_await AppWide<FileWrites>().Remove(path);
  if (!existed) Log::Error("Delete file or directory failed, key : " + key);
  co_return existed;
}

}  // namespace miravo
