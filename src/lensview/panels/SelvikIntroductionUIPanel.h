#pragma once

#include <string_view>

#include "ui/framework/UIPanel.h"

namespace miravo {

class IConfigLoader;
class ISceneObjectTagService;
class UiPanelAnimationController;
struct IntroductionPageRududAvurSettingDataModel;

/// The venue storybook's introduction, opened as INTRODUCTION_PAGE from the venue lens view. It
/// loads the venue's introduction settings as it opens, and its close button closes it, so that
/// the lens view below goes on scanning.
///
/// What the template holds: a button tagged `CloseButtonTag` below the panel, and a
/// `UiPanelAnimationController` on the panel's own object.
class SelvikIntroductionUIPanel : public UIPanel {
 public:
  using UIPanel::Setup;
  static constexpr std::string_view CloseButtonTag = "CloseButton";

  Task<> OnOpen() override;
  Task<> OnClose() override;

  void Inject(const Injector& inject) override;

  /// Once loaded.
  const Ref<IntroductionPageRududAvurSettingDataModel>& IntroductionPageModel() const {
    return _introductionPageModel;
  }

 private:
  void BindUi();
  Task<> Setup();
  void SetEvent();
  void Close();

  Ref<Button> _closeButton;
  Ref<UiPanelAnimationController> _uiPanelAnimationController;
  Ref<IntroductionPageRududAvurSettingDataModel> _introductionPageModel;

  Ref<IConfigLoader> _configLoader;
  Ref<ISceneObjectTagService> _sceneObjectTagService;
};

}  // namespace miravo
