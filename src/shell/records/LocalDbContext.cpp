#include "shell/records/LocalDbContext.h"

#include "platform/core/base/Format.h"

namespace miravo {

LocalDbContext::LocalDbContext(Ref<IStorage> storage, Ref<IStoryBookConfig> storyBookConfig)
    : _storage(std::move(storage)), _storyBookConfig(std::move(storyBookConfig)) {}

void LocalDbContext::Initialize() {
  Register<UserInfoModel>(&LocalDbContext::UserInfoKey);
  Register<StoryInfoModel>(&LocalDbContext::StoryInfoKey);
}

std::string LocalDbContext::UserInfoKey() const {
  return _storyBookConfig->DeviceSettingPathPrefix().value_or("") + "UserInfoModel";
}

std::string LocalDbContext::StoryInfoKey() const {
  return _storyBookConfig->StorySettingPathPrefix().value_or("") + "StoryInfoModel";
}

template <class T>
void LocalDbContext::Register(std::string (LocalDbContext::*key)() const) {
  // The key is made anew each time, from the configuration as it is then.
  _dataFunctionDict[typeid(T)] = {
      .load = {this, [this, key] { return LoadData<T>((this->*key)()); }},
      .save = {this, [this, key] { return SaveData<T>((this->*key)()); }},
  };
}

template <class T>
Task<> LocalDbContext::LoadData(std::string path) {
  // These two are written at every change, and so are the files that a killed write may leave.
  _storage->RemoveJsonLeftovers(path);
  std::optional<T> stored;
  try {
    stored = co_await _storage->LoadJson<std::optional<T>>(path);
  } catch (const JsonError& error) {
    // A record that does not read would stop every later read, and with it the start, for good:
    // it counts as none, and the next save replaces it.
    Log::Error(Format("The stored {0} does not read, so it starts again from its defaults: {1}",
                      TypeName<T>(), error.what()));
  }
  const auto list = Make<RecordList<T>>();
  list->records.push_back(stored ? Make<T>(std::move(*stored)) : Make<T>());
  _dataModelDict[typeid(T)] = list;
}

template <class T>
Task<> LocalDbContext::SaveData(std::string path) {
  const auto found = _dataModelDict.find(typeid(T));
  if (found == _dataModelDict.end()) {
    throw KeyNotFoundError(Format("No {0} has been loaded to save.", TypeName<T>()));
  }
  const auto& records = found->second.As<RecordList<T>>()->records;
  if (records.empty()) {
    co_await _storage->SaveJson(path, std::optional<T>());
  } else {
    co_await _storage->SaveJson(path, *records.front());
  }
}

Task<> LocalDbContext::SaveType(std::type_index type) {
  const auto operations = _dataFunctionDict.find(type);
  if (operations != _dataFunctionDict.end()) co_await operations->second.save();
}

void LocalDbContext::UpdateType(const std::type_info& type, Ref<Object> list) {
  const auto cached = _dataModelDict.find(type);
  if (cached == _dataModelDict.end()) {
    Log::Error(
        Format("Data model type : {0} not found in the dictionary, so can't update the model.",
               TypeName(type)));
    return;
  }
  cached->second = std::move(list);
}

Task<Ref<Object>> LocalDbContext::GetType(std::type_index type, std::string typeName) {
  if (!_dataModelDict.contains(type)) {
    const auto operations = _dataFunctionDict.find(type);
    if (operations != _dataFunctionDict.end()) co_await operations->second.load();
  }
  const auto cached = _dataModelDict.find(type);
  if (cached == _dataModelDict.end()) {
    throw KeyNotFoundError(Format("No record of the type {0} is kept.", typeName));
  }
  co_return cached->second;
}

}  // namespace miravo
