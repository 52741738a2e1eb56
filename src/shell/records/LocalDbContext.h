#pragma once

#include <map>
#include <typeindex>

#include "content/config/StoryBookConfig.h"
#include "platform/core/tasks/Callback.h"
#include "shell/records/ISettingDataLoader.h"
#include "shell/records/UserRecords.h"
#include "shell/storage/IStorage.h"

namespace miravo {

/// The user records of the storybook scene: `UserInfoModel` under the storybook's
/// device-settings prefix and `StoryInfoModel` under its story-settings prefix, each followed by
/// the type's name, as JSON in storage. A type is read on its first `Get` and kept until
/// `ClearCache` or the end of the scene; only `Save` writes. A file that does not read as its
/// record is logged and taken for no file, so that the next `Save` replaces it.
class LocalDbContext : public Service<ISettingDataLoader, IInitializable> {
 public:
  LocalDbContext(Ref<IStorage> storage, Ref<IStoryBookConfig> storyBookConfig);

  /// Registers the two record types.
  void Initialize() override;

  /// The next `Get` reads the file again.
  template <class T>
  void ClearCache() {
    _dataModelDict.erase(typeid(T));
  }

 protected:
  Task<> SaveType(std::type_index type) override;
  void UpdateType(const std::type_info& type, Ref<Object> list) override;
  Task<Ref<Object>> GetType(std::type_index type, std::string typeName) override;

 private:
  struct Operations {
    Callback<Task<>()> load;
    Callback<Task<>()> save;
  };

  template <class T>
  void Register(std::string (LocalDbContext::*key)() const);
  template <class T>
  Task<> LoadData(std::string path);
  template <class T>
  Task<> SaveData(std::string path);

  std::string UserInfoKey() const;
  std::string StoryInfoKey() const;

  Ref<IStorage> _storage;
  Ref<IStoryBookConfig> _storyBookConfig;
  std::map<std::type_index, Ref<Object>> _dataModelDict;
  std::map<std::type_index, Operations> _dataFunctionDict;
};

}  // namespace miravo
