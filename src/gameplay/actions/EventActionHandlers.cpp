/*
 * Carries out event actions that open addresses, operate UI panels or store a preference. Each
 * `Execute` first passes its parameter through `IsValid`, naming the one field it cannot do
 * without, and ends quietly after the log entries if that is missing. Later failures, such as an
 * unknown key or operation, are logged in the same way instead of being thrown to the caller.
 */
#include "gameplay/actions/EventActionHandlers.h"

#include <fmt/format.h>

#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/web/OpenUrlHelper.h"
#include "platform/core/base/Enums.h"
#include "platform/core/base/Log.h"
#include "platform/core/base/Strings.h"
#include "shell/storage/PrefsUtil.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

bool IsBlank(const std::optional<std::string>& text) { return !text || text->empty(); }

/// Whether the parameter has the field that a handler needs, `emptyMessage` logged when not.
bool IsValid(const std::optional<EventActionParam>& param,
             std::optional<std::string> EventActionParam::* field, std::string_view emptyMessage) {
  // The order matters: the field is read only once the parameter is known to exist.
  const bool isValid = param && !IsBlank((*param).*field);
  if (!param) {
    Log::Error("EventActionParam is null.");
  } else if (!isValid) {
    Log::Error(emptyMessage);
  }
  // Follows either message above, so each rejected parameter leaves two log entries.
  if (!isValid) Log::Error("Invalid parameters.");
  return isValid;
}

const std::optional<std::string>& LinkOf(const ExtraLinkPathJsonModel& links, Language language) {
  switch (language) {
    case Language::zhHK:
      return links.zhHK;
    case Language::zhCN:
      return links.zhCN;
    case Language::ja:
      return links.ja;
    case Language::ko:
      return links.ko;
    default:
      // Any language without a case of its own gets the English link.
      return links.enUS;
  }
}

enum class StoredKind { String, Int, Float, Bool };

/// The kind that `Type` names in any letter case, or else that of the first field that is set.
StoredKind StoredKindOf(const EventActionParam& param) {
  static constexpr std::pair<std::string_view, StoredKind> kTypes[] = {
      {"string", StoredKind::String},
      {"int", StoredKind::Int},
      {"float", StoredKind::Float},
      {"bool", StoredKind::Bool}};
  for (const auto& [name, kind] : kTypes) {
    // A `Type` that matches none of the four names is no error: the choice then falls to the
    // fields below.
    if (param.Type && EqualsIgnoreCase(*param.Type, name)) return kind;
  }
  if (param.String) return StoredKind::String;
  if (param.Float != 0) return StoredKind::Float;
  // `Int` comes last because its zero cannot be told from an unset field. Without a `Type`, an
  // `Int` of 3 beside a true `Bool` is therefore stored as a bool, and a parameter with only a key
  // as the integer 0.
  return param.Bool ? StoredKind::Bool : StoredKind::Int;
}

}  // namespace

OpenUrlHandler::OpenUrlHandler(Ref<IConfigLoader> configLoader, Ref<Language> language)
    : _configLoader(std::move(configLoader)), _language(*language) {}

Task<> OpenUrlHandler::Execute(std::optional<EventActionParam> param) {
  if (!IsValid(param, &EventActionParam::String, "URL key is null or empty.")) co_return;
  // The reference stays valid across the await below, since the coroutine's frame owns the
  // parameter.
  const std::string& key = *param->String;
  const auto settings = co_await _configLoader->GetAsync<AppGeneralSettingModel>(false);
  const auto& mapping = settings->UrlMapping;
  if (!mapping || !mapping->contains(key)) {
    co_return Log::Error("URL mapping not found for key: " + key);
  }
  OpenUrlHelper::OpenURL(LinkOf(mapping->at(key), _language).value_or(""));
}

Task<> OpenUrlAbsoluteHandler::Execute(std::optional<EventActionParam> param) {
  if (!IsValid(param, &EventActionParam::String, "URL is null or empty.")) co_return;
  OpenUrlHelper::OpenURL(*param->String);
}

PanelHandler::PanelHandler(Ref<IUIManager> uiManager) : _uiManager(std::move(uiManager)) {}

Task<> PanelHandler::Execute(std::optional<EventActionParam> param) {
  if (!IsValid(param, &EventActionParam::Key, "Panel operation is null or empty.")) co_return;
  const auto operation = ParseEnum<PanelOperationType>(*param->Key);
  if (!operation) co_return Log::Error("Unknown panel operation: " + *param->Key);
  // May be empty here, as closing the top panel and destroying all panels use no name.
  const std::string name = param->String.value_or("");
  const auto requireName = [&] {
    if (name.empty()) Log::Error("Panel name is null or empty.");
    return !name.empty();
  };
  switch (*operation) {
    case PanelOperationType::ShowPanel:
      // The only operation that is awaited: the action ends after the panel call does, while the
      // others are started and left to run on their own.
      if (requireName()) co_await _uiManager->ShowPanelByName(name, false, {});
      break;
    case PanelOperationType::CloseTopPanel:
      _uiManager->CloseTopPanel().Forget();
      break;
    case PanelOperationType::CloseTopPanelUntil:
      if (requireName()) _uiManager->ClosePanelTil(name).Forget();
      break;
    case PanelOperationType::ClosePanelByName:
      _uiManager->ClosePanelByName(name).Forget();
      break;
    case PanelOperationType::DestroyAllPanels:
      _uiManager->DestroyAllPanels().Forget();
      break;
    // Catches a parsed value that has no case above, and logs it by its number.
    default:
      Log::Error(fmt::format("Unhandled panel operation: {}", static_cast<int>(*operation)));
  }
}

Task<> SavePlayerPrefsHandler::Execute(std::optional<EventActionParam> param) {
  if (!IsValid(param, &EventActionParam::Key, "PlayerPrefs key is null or empty.")) co_return;
  const std::string& key = *param->Key;
  switch (StoredKindOf(*param)) {
    case StoredKind::String:
      // With `Type` set to "string" and no `String`, an empty text is stored.
      PrefsUtil::SetString(key, param->String.value_or(""), true);
      break;
    case StoredKind::Int:
      PrefsUtil::SetInt(key, param->Int, true);
      break;
    case StoredKind::Float:
      PrefsUtil::SetFloat(key, param->Float, true);
      break;
    case StoredKind::Bool:
      PrefsUtil::SetBool(key, param->Bool, true);
      break;
  }
}

}  // namespace miravo
