#pragma once

#include "ar/area/AreaTargetRecords.h"
#include "ui/framework/UIPanel.h"

namespace miravo {

class AreaTargetTrackingService;
class IConfigLoader;
class IAreaTargetDataProvider;
class IGameManager;
class ISystemStateManager;
class RududAvurChooseMagicController;

/// The magic edition's menu, opened as CHOOSE_MAGIC_PANEL over the magic lens view: the current
/// area's magics as cards, a help button, a back button that leaves the experience, and a choose
/// button that goes to the AR view with the selected magic. Every opening rebuilds the cards.
class ChooseMagicUIPanel final : public UIPanel {
 public:
  Task<> OnOpen() override;
  Task<> OnClose() override;

  using UIPanel::Setup;
  /// Builds the cards; `OnOpen` starts it without waiting.
  Task<> Setup();

  const AreaFilters& EnabledArFilters() const { return _enabledArFilters; }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 private:
  void ShowInformationPage();
  void BackToMainPage();
  void ChangeToArViewState();

  Ref<Button> BackButton;
  Ref<Button> HelpButton;
  Ref<Button> ChooseMagicButton;
  Ref<RududAvurChooseMagicController> ChooseMagicController;

  Ref<IConfigLoader> _configLoader;
  Ref<AreaTargetTrackingService> _areaTargetTrackingService;
  Ref<IAreaTargetDataProvider> _areaTargetDataProvider;
  Ref<IGameManager> _gameManager;
  Ref<ISystemStateManager> _systemStateManager;

  AreaFilters _enabledArFilters;
};

}  // namespace miravo
