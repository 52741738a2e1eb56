#pragma once

#include <string_view>

#include "ui/landing/LandingPanel.h"

namespace miravo {

class IArStarterService;
class ICollectibleNativeService;
class ICollectibleService;
class IConfigLoader;
class IFeatureFlagService;
class ILogInNativeService;
class RectTransform;
struct LoginResponseDTO;
struct UserGlobalSetting;

/// The visitor's home screen in the module, opened as LANDING_PAGE once the content is up to
/// date: start (into the AR start flow), help (the introduction pages), home (back to the host
/// app) and, with the "Collectible" feature, the collection page. With that feature it also starts
/// the visitor's login through the host and the first fetch of the visitor's collectibles, and it
/// answers every login result that the host reports while it is open, covered or not. The start
/// button is off from its tap until a panel above closes, or the start ends in an error.
///
/// What the template holds, by path below the panel, beside what every landing screen has:
/// - `GuestGroupPath`: an object that is hidden when the panel opens;
/// - `CollectibleButtonPath`: a button, used only with the "Collectible" feature.
/// A missing widget is skipped, with a warning, except the start button, which must be there.
///
/// The AR start and the collectible services come from the storybook's modules: without the AR
/// start the start button logs an error, and with the feature on but no collectible services the
/// panel logs one and fetches nothing.
class LandingUIPanelV2 : public LandingPanel {
 public:
  static constexpr std::string_view GuestGroupPath =
      "Container/SafeArea/Content/BottomPanel/GuestGroup";
  static constexpr std::string_view CollectibleButtonPath =
      "Container/SafeArea/Content/BottomPanel/StartButtonPanel/CollectibleButton/progress";
  /// The endpoint under which the error-message mapping holds the login errors.
  static constexpr std::string_view LoginErrorKey = "Login";

  Task<> OnOpen() override;
  Task<> OnClose() override;

  void Inject(const Injector& inject) override;

 protected:
  /// Into the AR start flow.
  void Start() override;
  bool CanStart() const override;

 private:
  Task<> BindUiObjects();
  Task<> SetUp();
  Task<> SkipLandingPage();
  Task<> WaitForFeatureFlags();
  bool IsCollectibleEnabled() const;

  void ShowCollectiblePanel();
  /// A start that ended in an error showed nothing: the visitor may try again.
  void OfferStartAgain();

  void LoginSuccessHandler(const LoginResponseDTO& response);
  Task<> HandleLoginResult(LoginResponseDTO response);
  void RequestCollectibles();
  void AskWhetherToLeave();

  Ref<RectTransform> _guestGroupRt;
  Ref<Button> _collectibleButton;

  Ref<IArStarterService> _arStarterService;
  Ref<UserGlobalSetting> _userGlobalSetting;
  Ref<IFeatureFlagService> _featureFlagService;
  Ref<ILogInNativeService> _logInNativeService;
  Ref<ICollectibleService> _collectibleService;
  Ref<ICollectibleNativeService> _collectibleNativeService;
  Ref<IConfigLoader> _configLoader;
};

}  // namespace miravo
