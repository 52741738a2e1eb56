#pragma once

#include "content/localisation/Language.h"
#include "gameplay/actions/IEventActionRouter.h"
#include "platform/inject/Service.h"

namespace miravo {

class IConfigLoader;
class IUIManager;

/// What the action "Panel" does with the panel stack. The numbers are fixed: a parameter may give
/// the operation by number.
enum class PanelOperationType {
  ShowPanel = 0,
  CloseTopPanel = 1,
  CloseTopPanelUntil = 2,
  ClosePanelByName = 3,
  DestroyAllPanels = 4,
};

/// "OpenUrl": opens the link of a key of the general settings' `UrlMapping`, in the language of
/// the run. A key that is not mapped is logged; a link that is empty in that language is opened
/// all the same.
class OpenUrlHandler : public Service<IEventActionHandler> {
 public:
  OpenUrlHandler(Ref<IConfigLoader> configLoader, Ref<Language> language);

  std::string_view ActionType() const override { return EventActionType::OpenUrl; }
  /// Fails when the general settings cannot be loaded.
  Task<> Execute(std::optional<EventActionParam> param) override;

 private:
  Ref<IConfigLoader> _configLoader;
  Language _language;
};

/// "OpenUrlAbsolute": opens the address in `String`.
class OpenUrlAbsoluteHandler : public Service<IEventActionHandler> {
 public:
  std::string_view ActionType() const override { return EventActionType::OpenUrlAbsolute; }
  Task<> Execute(std::optional<EventActionParam> param) override;
};

/// "Panel": shows a panel by name, or closes panels. It awaits only the showing: the closes run on
/// after the action has completed.
class PanelHandler : public Service<IEventActionHandler> {
 public:
  explicit PanelHandler(Ref<IUIManager> uiManager);

  std::string_view ActionType() const override { return EventActionType::Panel; }
  Task<> Execute(std::optional<EventActionParam> param) override;

 private:
  Ref<IUIManager> _uiManager;
};

/// "SavePlayerPrefs": stores one value under `Key`, and saves the settings at once. `Type`, in any
/// letter case, says which field holds the value; without a known type the first of `String`, a
/// `Float` that is not 0 and a `Bool` that is true is stored, or else `Int`.
class SavePlayerPrefsHandler : public Service<IEventActionHandler> {
 public:
  std::string_view ActionType() const override { return EventActionType::SavePlayerPrefs; }
  Task<> Execute(std::optional<EventActionParam> param) override;
};

}  // namespace miravo
