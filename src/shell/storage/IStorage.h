#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/json/Json.h"
#include "platform/core/tasks/CompletionSource.h"

namespace miravo {

/// Files under one root, addressed by keys: relative paths with "/" between their folders. Keys are
/// often built from server data, so one that would leave the root is an error, a
/// `KeyOutsideRootError`, and nothing outside is read, written or deleted. Main thread only.
///
/// Every write replaces its file atomically, creating the folders it needs first; a crash or a full
/// disk leaves the old content. The writes and deletions of one key land in the order they were
/// asked for, and a read sees the last of them even before it has landed. A missing file reads as
/// none (or 0, or the type's default); content that cannot be read is an error, and the file stays
/// as it is. Bytes travel in a `std::string`.
class IStorage {
 public:
  virtual ~IStorage() = default;

  virtual Task<> SaveString(std::string key, std::string content) = 0;
  /// As UTF-8; a byte-order mark is dropped.
  virtual Task<std::optional<std::string>> LoadString(std::string key) = 0;
  virtual Task<> SaveInt(std::string key, int32_t content) = 0;
  /// A decimal integer, blanks around it allowed; anything else fails the task with a
  /// `FormatError`.
  virtual Task<int32_t> LoadInt(std::string key) = 0;

  /// Writes `obj` as compact JSON to the key's file with ".json" appended, also to a key that
  /// already ends with it.
  template <class T>
  Task<> SaveJson(std::string key, const T& obj) {
    return SaveJsonText(std::move(key), ToJson(obj));
  }
  /// Reads the key's file, with ".json" appended unless the key ends with exactly that. Keys match
  /// the record's fields in any case; missing ones keep their defaults. Reads at once: a file that
  /// does not parse throws `JsonError` from this call.
  template <class T>
  Task<T> LoadJson(std::string key) {
    const auto text = LoadJsonText(std::move(key));
    if (!text) return TaskOf(T{});
    return TaskOf(FromJson<T>(text->second, {.source = text->first}));
  }

  virtual Task<std::optional<std::string>> LoadFile(std::string key) = 0;
  virtual Task<> SaveFile(std::string key, std::string content) = 0;

  /// The root. It, "/" and a key make the key's file.
  virtual std::string GetStorageLocation() const = 0;
  /// Whether the key names a file; a folder does not count.
  virtual bool Exist(std::string key) = 0;
  /// Deletes the file, or the folder with everything in it. Gives false, and logs it, when there
  /// was neither.
  virtual Task<bool> Delete(std::string key) = 0;
  /// Removes the temporary files that writes of the key's JSON file left beside it when the app
  /// was killed during them, unless a write of it is under way. A record that is written often
  /// calls this as it is first read, before anything writes it again; failures are logged.
  virtual void RemoveJsonLeftovers(std::string key) = 0;

 protected:
  virtual Task<> SaveJsonText(std::string key, std::string json) = 0;
  /// The file's name and text, or none when there is no file.
  virtual std::optional<std::pair<std::string, std::string>> LoadJsonText(std::string key) = 0;
};

}  // namespace miravo
