/*
 * Maps keys to paths below one root and moves bytes between those files and the callers. Writes
 * and removals go through the app-wide `FileWrites`, and reads ask it for a pending result before
 * they look at the disk, so a caller sees its own unfinished write. Text and integer loads decode
 * the bytes after the read, while `LoadFile` hands them over as they are. JSON loads read the disk
 * on the calling thread; the other loads do so on a worker.
 */
#include "shell/storage/PersistentDataPathDataStorage.h"

#include <charconv>

#include "platform/core/base/Strings.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/FileWrites.h"
#include "platform/io/files/KeyPath.h"
#include "platform/widgets/text/Characters.h"

namespace miravo {
namespace {

constexpr std::string_view kJson = ".json";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A folder of that name gives none too, just like a missing file.
std::optional<std::string> ReadIfThere(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return std::nullopt;
  return ReadWholeFile(file);
}

constexpr char32_t kReplacement = 0xFFFD;

/// The file's units of `size` bytes as characters; what forms none becomes U+FFFD.
std::u32string CharactersOf(std::string_view bytes, size_t size, bool isBigEndian) {
  // Builds one unit, its most significant byte first. The little-endian bytes 3D D8 are visited as
  // index 1, then 0, which gives 0xD83D.
  const auto unit = [&](size_t index) {
    char32_t value = 0;
    for (size_t byte = 0; byte < size; ++byte) {
      const size_t at = index * size + (isBigEndian ? byte : size - 1 - byte);
      // Without the cast, a byte above 0x7F would be sign-extended where `char` is signed and
      // would spoil the higher bits.
      value = (value << 8) | static_cast<uint8_t>(bytes[at]);
    }
    return value;
  };
  const auto isSurrogate = [](char32_t value) { return value >= 0xD800 && value < 0xE000; };
  // Whole units only; bytes left over at the end are dealt with after the loop.
  const size_t count = bytes.size() / size;
  std::u32string characters;
  characters.reserve(count);
  for (size_t index = 0; index < count; ++index) {
    char32_t character = unit(index);
    // Pairs exist only in two-byte units. In four-byte units a surrogate value falls through to
    // the replacement below.
    const bool isHigh = size == 2 && character >= 0xD800 && character < 0xDC00;
    if (isHigh && index + 1 < count && unit(index + 1) >= 0xDC00 && unit(index + 1) < 0xE000) {
      // Joins the halves and steps over the second one. For 0xD83D and 0xDE00: 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600.
      character = 0x10000 + ((character - 0xD800) << 10) + (unit(++index) - 0xDC00);
    } else if (isSurrogate(character) || character > 0x10FFFF) {
      character = kReplacement;
    }
    characters += character;
  }
  // Five bytes of two-byte units give two units, and then one U+FFFD for the odd byte.
  if (bytes.size() % size != 0) characters += kReplacement;
  return characters;
}

/// The file's text in UTF-8, in the encoding its byte-order mark names: UTF-8 without one.
std::string TextOf(std::string bytes) {
  struct Encoding {
    std::string_view mark;
    size_t unitSize;
    bool isBigEndian;
  };
  // The UTF-32 little-endian mark begins with the UTF-16 one, so it is tried first.
  static constexpr Encoding kEncodings[] = {{{"\xFF\xFE\0\0", 4}, 4, false},
                                            {{"\0\0\xFE\xFF", 4}, 4, true},
                                            {"\xFF\xFE", 2, false},
                                            {"\xFE\xFF", 2, true}};
  if (bytes.starts_with(kByteOrderMark)) return bytes.erase(0, kByteOrderMark.size());
  for (const Encoding& encoding : kEncodings) {
    if (!bytes.starts_with(encoding.mark)) continue;
    // Skips the mark, which would otherwise become the first character. The view points into
    // `bytes`, so `bytes` must stay unchanged until the text is encoded.
    const std::string_view units = std::string_view(bytes).substr(encoding.mark.size());
    return EncodeUtf8(CharactersOf(units, encoding.unitSize, encoding.isBigEndian));
  }
  // Without a mark the bytes go back as they are; nothing here checks that they are valid UTF-8.
  return bytes;
}

// `from_chars` takes a minus but no plus, hence the plus is stripped first. In "+-1" it is left in
// place, so the parse fails.
int32_t ParseInt(std::string_view text, std::string_view key) {
  text = Trim(text);
  // One sign at most: "+-1" is no number.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // `end` must reach the end of the text: "12a" parses as 12 but stops at the "a". 2147483648 is
  // one too large and sets `error`.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw FormatError(Format("The file of '{0}' does not hold a 32-bit integer.", key));
  }
  return value;
}

// Both parameters are taken by value, so that they live in the coroutine while it waits for the
// text. `key` is needed only for the error message.
Task<int32_t> ParsedInt(Task<std::optional<std::string>> text, std::string key) {
  const auto content = co_await text;
  co_return content ? ParseInt(*content, key) : 0;
}

Task<std::optional<std::string>> Decoded(Task<std::optional<std::string>> bytes) {
  auto content = co_await bytes;
  co_return content ? std::optional(TextOf(std::move(*content))) : std::nullopt;
}

}  // namespace

PersistentDataPathDataStorage::PersistentDataPathDataStorage()
    : persistentDataPath(AppWide<Phone>().persistentDataPath.string()) {
  // Without a root no key can be placed, so the store fails as it is created and not at its first
  // use.
  if (persistentDataPath.empty()) {
    throw InvalidOperationError("The phone has no persistent data path to store files in.");
  }
}

// Every key goes through here, directly or by way of `JsonPath`. The check that a key stays below
// the root therefore rests on `PathBelow`; build no path from a key without it.
std::filesystem::path PersistentDataPathDataStorage::FullPath(const std::string& key) const {
  return PathBelow(persistentDataPath, key);
}

// The name that JSON loads use: "book" and "book.json" both give "book.json". The comparison is
// case-sensitive, so "book.JSON" gives "book.JSON.json".
std::filesystem::path PersistentDataPathDataStorage::JsonPath(const std::string& key) const {
  auto file = FullPath(key);
  if (file.extension() != kJson) file += kJson;
  return file;
}

void PersistentDataPathDataStorage::CreateDirectoryInPersistentDataPathIfNotExist(
    const std::string& key) const {
  // The last part of the key counts as a file name: "a/b/c" creates "a/b".
  const auto folder = FullPath(key).parent_path();
  std::error_code error;
  // The error code decides, since `create_directories` also returns false when the folder is
  // already there.
  if (std::filesystem::create_directories(folder, error); error) {
    throw IoError(Format("Cannot create the folder '{0}': {1}.", folder.string(), error.message()));
  }
}

Task<std::optional<std::string>> PersistentDataPathDataStorage::Read(std::string key) const {
  return StartTask([&] {
    const auto file = FullPath(key);
    // The outer optional tells whether a change of the file is under way, the inner one what it
    // will leave: the new bytes, or none after a removal.
    if (auto pending = AppWide<FileWrites>().Pending(file)) return TaskOf(std::move(*pending));
    // `file` is captured by value, because the worker may still need it after this call has
    // returned.
    return RunOnWorker([file] { return ReadIfThere(file); });
  });
}

Task<> PersistentDataPathDataStorage::Write(const std::string& key, std::string bytes,
                                            std::string_view suffix) {
  return StartTask([&] {
    // The folders are made as the write lands, after any removal of them that came first.
    auto file = FullPath(key);
    // Appended to the name without a separator: "a/b" with ".json" becomes "a/b.json".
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
  // A statement of its own, so that `key` is copied before it is moved. As arguments of one call,
  // the move could come first and leave `LoadString` an empty key.
  auto text = LoadString(key);
  return ParsedInt(std::move(text), std::move(key));
}

Task<> PersistentDataPathDataStorage::SaveJsonText(std::string key, std::string json) {
  return Write(key, std::move(json), kJson);
}

std::optional<std::pair<std::string, std::string>> PersistentDataPathDataStorage::LoadJsonText(
    std::string key) {
  const auto file = JsonPath(key);
  auto pending = AppWide<FileWrites>().Pending(file);
  // A pending removal yields none here and ends as a missing file, even while the old one is still
  // on the disk.
  auto text = pending ? std::move(*pending) : ReadIfThere(file);
  if (!text) return std::nullopt;
  return std::pair(file.string(), TextOf(std::move(*text)));
}

void PersistentDataPathDataStorage::RemoveJsonLeftovers(std::string key) {
  const auto file = JsonPath(key);
  // With no write of the file under way, a temporary file beside it is what a write left when
  // the app was killed.
  if (AppWide<FileWrites>().Pending(file)) return;
  LogFailureOf([&] { RemoveTemporaryLeftovers(file); });
}

Task<std::optional<std::string>> PersistentDataPathDataStorage::LoadFile(std::string key) {
  return Read(std::move(key));
}

Task<> PersistentDataPathDataStorage::SaveFile(std::string key, std::string content) {
  return Write(key, std::move(content));
}

bool PersistentDataPathDataStorage::Exist(std::string key) {
  const auto file = FullPath(key);
  // A file whose write has not landed yet counts as there, and one whose removal is pending counts
  // as gone.
  if (const auto pending = AppWide<FileWrites>().Pending(file)) return pending->has_value();
  return std::filesystem::is_regular_file(file);
}

// `key` is taken by value, since the log line needs it after the wait. The removal goes through
// `FileWrites` like the writes, which keeps it in order with them.
Task<bool> PersistentDataPathDataStorage::Delete(std::string key) {
  const auto path = FullPath(key);
  const bool existed = co_await AppWide<FileWrites>().Remove(path);
  if (!existed) Log::Error("Delete file or directory failed, key : " + key);
  co_return existed;
}

}  // namespace miravo
