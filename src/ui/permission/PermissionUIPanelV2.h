#pragma once

#include <string>
#include <string_view>

#include "hostbridge/permissions/IPermissionService.h"
#include "platform/core/base/Math.h"
#include "ui/framework/UIPanel.h"

namespace miravo {

class HostLifeCycleEventSignalBus;
class HyperlinkText;
class IArStarterService;
class IConfigLoader;
class IEventActionRouter;
class PermissionHalfSheetController;
class Text;
class UiPanelAnimationController;
struct StoryInfoModel;
struct UserGlobalSetting;
template <class T>
class IUpdatableRepository;

/// The screen under PERMISSION_PAGE, where the visitor accepts the storybook's terms and grants
/// what its "appGeneralSetting" requires: one setup button per permission (location, camera and,
/// where the template has it, the consent to the interactive map that the host app keeps), active
/// while that permission is missing, and the next button, active once nothing is. The next button
/// records the terms as accepted and runs the AR start flow again. A request refused for good
/// opens the half sheet that shows how to allow it in the phone's settings; coming back from there
/// refreshes the page.
///
/// What the template holds, by path below the panel: the buttons and texts named below, a
/// `UiPanelAnimationController` on the panel's own object and a `PermissionHalfSheetController`
/// at `HalfSheetPath`. The map group may be left out.
class PermissionUIPanelV2 : public UIPanel {
 public:
  static constexpr std::string_view BackButtonPath = "Container/SafeArea/BackButton";
  static constexpr std::string_view HomeButtonPath = "Container/SafeArea/HomeButton";
  static constexpr std::string_view LocationButtonPath =
      "Container/SafeArea/Content/PermissionContentPage/InnerFrame/InnerFullRect/LocationGroup/"
      "Button";
  static constexpr std::string_view CameraButtonPath =
      "Container/SafeArea/Content/PermissionContentPage/InnerFrame/InnerFullRect/CameraGroup/"
      "Button";
  static constexpr std::string_view MapButtonPath =
      "Container/SafeArea/Content/PermissionContentPage/InnerFrame/InnerFullRect/BaiduGroup/Button";
  static constexpr std::string_view HalfSheetPath = "Container/SafeArea/PermissionHalfSheet";
  static constexpr std::string_view NextButtonPath =
      "Container/SafeArea/Content/PermissionContentPage/NextButton";
  static constexpr std::string_view NextButtonTextPath =
      "Container/SafeArea/Content/PermissionContentPage/NextButton/Text";
  static constexpr std::string_view MapPrivacyTextPath =
      "Container/SafeArea/Content/PermissionContentPage/InnerFrame/InnerFullRect/BaiduGroup/"
      "MapPrivacy";
  static constexpr std::string_view TermsTextPath =
      "Container/SafeArea/Content/PermissionContentPage/InnerFrame/InnerFullRect/TandC_Text";

  Task<> OnOpen() override;
  Task<> OnClose() override;

  /// Opens the link of this key of the storybook's URL mapping; for the template's controls.
  void OpenLink(std::string linkKey);

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 private:
  using ResultType = IPermissionService::ResultType;

  void BindUiObjects();
  Task<> SetUp();
  Task<> UpdateTermsText();
  Task<> UpdateSetupButtonState();
  void TogglePermissionPageStartBtn();
  void CheckPermissionStatus();
  Task<> CheckPermissionStatusAsync();
  Task<> GrantMapConsent();
  void StartArScene();
  Task<> StartArSceneAsync();

  void OnLocationResult(ResultType result);
  void OnCameraResult(ResultType result);
  void OnLocationHalfSheet(ResultType result);
  void OnCameraHalfSheet(ResultType result);

  void RequestLocation();
  void RequestCamera();
  void GoBack();

  static bool IsOn(const Ref<Button>& button);

  Color _hyperTextColor = Color(1, 1, 1, 1);
  Color _bottomBtnTextActiveColor = Color(1, 1, 1, 1);
  Color _bottomBtnTextInactiveColor = Color(1, 1, 1, 0.5F);

  Ref<UiPanelAnimationController> _uiPanelAnimationController;
  Ref<Button> _backButton;
  Ref<Button> _homeButton;
  Ref<Button> _locationPermissionSetupButton;
  Ref<Button> _cameraPermissionSetupButton;
  Ref<Button> _baiduPermissionSetupButton;
  Ref<PermissionHalfSheetController> _permissionHalfSheetController;
  Ref<Button> _bottomStartButton;
  Ref<Text> _bottomStartButtonText;
  Ref<HyperlinkText> _baiduMapHyperlinkText;
  Ref<HyperlinkText> _tAndCuiHyperlinkText;

  Ref<IPermissionService> _permissionService;
  Ref<HostLifeCycleEventSignalBus> _hostLifeCycleEventSignalBus;
  Ref<IArStarterService> _arStarterService;
  Ref<IUpdatableRepository<StoryInfoModel>> _storyInfoRepo;
  Ref<IConfigLoader> _configLoader;
  Ref<IEventActionRouter> _eventActionRouter;
  Ref<UserGlobalSetting> _userGlobalSetting;
  Ref<StoryInfoModel> _storyInfoModel;
};

}  // namespace miravo
