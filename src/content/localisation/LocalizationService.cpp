/*
 * Answers text and resource path lookups from two tables in memory, both filled from one
 * localisation model. `Initialize` fills them from the built-in resource, and `LoadModel` refills
 * them from storage. Either way a complete model is read first and then handed to
 * `SetUpDictionary`, so a file that fails to parse stops the load before a table is touched.
 */
#include "content/localisation/LocalizationService.h"

#include "platform/scene/assets/FolderAssets.h"

namespace miravo {
namespace {

// `LocalizedVideo` compares the result with its key to learn that there is no path, so a missing
// entry has to come back as exactly the key.
std::string Lookup(const auto& table, std::string_view key) {
  const auto entry = table.find(key);
  return entry == table.end() ? std::string(key) : entry->second;
}

}  // namespace

LocalizationService::LocalizationService(Language applicationLanguage, Ref<IStorage> storage,
                                         Ref<AppVersionModel> appVersionModel,
                                         Ref<IStoryBookConfig> storyBookConfig)
    : _applicationLanguage(applicationLanguage),
      _storage(std::move(storage)),
      _appVersionModel(std::move(appVersionModel)),
      _storyBookConfig(std::move(storyBookConfig)) {}

std::string LocalizationService::GetText(std::string_view key) const {
  return Lookup(_textDict, key);
}

std::string LocalizationService::GetUrl(std::string_view key) const {
  return Lookup(_linkDict, key);
}

void LocalizationService::Initialize() { LoadFallbackModel(); }

void LocalizationService::LoadFallbackModel() {
  // Unlike in `LoadModel`, a parse failure is not caught here and leaves `Initialize`.
  SetUpDictionary(GetFallbackLocalizationModel(_applicationLanguage));
}

void LocalizationService::LoadModel() {
  // Nobody waits for the reload, so a file that does not parse is logged; the tables stay.
  LogFailureOf([&] { SetUpDictionary(GetLocalizationModel(_applicationLanguage)); });
}

std::string LocalizationService::StoragePathPrefix() const {
  // For version "1.2" and world "zoo", the Japanese file is "1.2/zoo/Table/ja.json".
  return Format("{0}/{1}/Table/", _appVersionModel->Version, WorldFolderOf(*_storyBookConfig));
}

LocalizationModel LocalizationService::GetLocalizationModel(Language language) const {
  const std::string key = StoragePathPrefix() + EnumName(language) + ".json";
  if (!_storage->Exist(key)) {
    Log::Error("Localization file not found: " + key);
    return {};
  }
  // `Get` takes the result within this call, which is why the tables are ready when `LoadModel`
  // returns.
  return _storage->LoadJson<LocalizationModel>(key).Get();
}

LocalizationModel LocalizationService::GetFallbackLocalizationModel(Language language) const {
  const auto& resources = _storyBookConfig->GetResourcesDbModel();
  // Prefix and name are joined as they stand: "Texts/" gives "Texts/ja", but "Texts" gives
  // "Textsja".
  const std::string path =
      (resources ? resources->LocalizationPath.value_or("") : "") + EnumName(language);
  const auto text = Resources().Find<TextAsset>(path);
  if (!text) {
    Log::Error("cannot find localization file: " + path);
    return {};
  }
  return FromJson<LocalizationModel>(text->Text(), {.source = path});
}

void LocalizationService::SetUpDictionary(const LocalizationModel& model) {
  const auto fill = [](Table& table, const std::vector<LocalizationJsonData>& entries) {
    table.clear();
    // A key listed twice keeps its last value.
    for (const auto& [key, value] : entries) table.insert_or_assign(key, value);
  };
  fill(_textDict, model.TextLocalization);
  fill(_linkDict, model.LocalisedResourcesPath);
}

}  // namespace miravo
