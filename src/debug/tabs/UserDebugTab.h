#pragma once

#include <functional>
#include <optional>
#include <string>

#include "debug/menu/ICustomDebugger.h"
#include "hostbridge/emulator/StubNativeLocation.h"
#include "platform/inject/Injector.h"

namespace miravo {

class Button;
class ICollectibleNativeService;
class IConfigLoader;
class ILogInNativeService;
class ISystemStateManager;
class IToastManager;
class IUIManager;
class Text;
struct CollectiblesDTO;
struct LoginResponseDTO;

/// The "User" tab: one button for each host call of the account and the collectibles, and for the
/// app's toast and error panel; its message line says what was asked and what came back. A login's
/// token is never shown.
class UserDebugTab : public Component, public IInjectable, public IDebugTab {
 public:
  /// The collectible that "PostCollectible" posts: a landmark of the park.
  static constexpr std::string_view TestCollectibleName = "Lanternfall Arch";

  std::string TabName() const override { return "User"; }
  SceneObject& TabObject() override { return Owner(); }
  void OnActivate() override {}
  void OnDeactivate() override {}

  /// What the message line shows; empty without one.
  std::string Message() const;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void AddButton(std::string label, std::function<void()> action);
  Task<> ShowTestToast();
  void ShowTestError();
  /// The toast and the error panel come with the storybook's bundles. Says so on the message line
  /// while they are not in place.
  bool HasStorybookPanels();
  void ShowMessage(const std::string& message);

  void OnIsLoggedInResponse(bool isLoggedIn);
  void OnLoginResultResponse(const LoginResponseDTO& response);
  void OnSetCollectiblesResponse(const std::optional<CollectiblesDTO>& response);
  void OnUpdateCollectibleResponse(const std::optional<CollectiblesDTO>& response);

  Ref<Text> _debugMenuMessageText;
  Ref<Button> _userButtonTemplate;
  Ref<SceneObject> _userButtonsParent;

  Ref<IConfigLoader> _configLoader;
  Ref<ILogInNativeService> _logInNativeService;
  Ref<ICollectibleNativeService> _collectibleNativeService;
  Ref<IToastManager> _toastManager;
  Ref<IUIManager> _uiManager;
  Ref<ISystemStateManager> _systemStateManager;

  std::optional<StubNativeLocation> _stubNativeLocation;
  bool _isInitialized = false;
};

}  // namespace miravo
