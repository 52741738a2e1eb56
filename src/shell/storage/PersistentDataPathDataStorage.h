#pragma once

#include <filesystem>

#include "platform/inject/Service.h"
#include "shell/storage/IStorage.h"

namespace miravo {

/// The files below the phone's persistent data path, which the store reads once, as it is
/// created.
class PersistentDataPathDataStorage : public Service<IStorage> {
 public:
  PersistentDataPathDataStorage();

  Task<> SaveString(std::string key, std::string content) override;
  Task<std::optional<std::string>> LoadString(std::string key) override;
  Task<> SaveInt(std::string key, int32_t content) override;
  Task<int32_t> LoadInt(std::string key) override;
  Task<std::optional<std::string>> LoadFile(std::string key) override;
  Task<> SaveFile(std::string key, std::string content) override;
  std::string GetStorageLocation() const override { return persistentDataPath; }
  bool Exist(std::string key) override;
  Task<bool> Delete(std::string key) override;
  void RemoveJsonLeftovers(std::string key) override;

  /// Creates the folders that hold the key's file.
  void CreateDirectoryInPersistentDataPathIfNotExist(const std::string& key) const;

 protected:
  Task<> SaveJsonText(std::string key, std::string json) override;
  std::optional<std::pair<std::string, std::string>> LoadJsonText(std::string key) override;

 private:
  std::filesystem::path FullPath(const std::string& key) const;
  std::filesystem::path JsonPath(const std::string& key) const;
  /// The file as it is, or as the writes under way will leave it.
  Task<std::optional<std::string>> Read(std::string key) const;
  Task<> Write(const std::string& key, std::string bytes, std::string_view suffix = {});

  std::string persistentDataPath;
};

}  // namespace miravo
