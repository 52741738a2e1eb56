#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/localisation/Language.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/templates/Template.h"

namespace miravo {

class AppVersionModel;
class Button;
class Dropdown;
class StorybookStarterNativeService;
class Text;
class Toggle;
class UserGlobalSettingProvider;
class WebHttpClient;

/// The developer's start screen, which stands in for the host app: it lists the storybooks of the
/// chosen content server's bookshelf and, on a tap on one, plays the host's four start messages
/// with the chosen server, language and account type, then hides. The choices are stored for the
/// next run.
///
/// The servers' base addresses are settings: the built-in text resource `ServersResource`, one
/// address for each `Environment` name.
///
/// What the template holds besides the fields: the button "SettingBtn" and the dropdowns
/// "Environment/Dropdown/Dropdown (Legacy)", "Language/…" and "AccountType/…", below its object.
class ManuallySetEnviromentUiController final : public Component, public IInjectable {
 public:
  enum class Environment {
    PELKO_DEV,
    PELKO_QA,
    PELKO_STAGE,
    VANTOR_LATEST_VPN,
    VANTOR_STAGE_VPN,
    VANTOR_PROD_VPN,
  };
  enum class AccountType { Logged_In, Guest };

  static constexpr std::string_view ServersResource = "EnvironmentServers";
  static constexpr std::string_view EnvironmentKey = "MIRAVO_Environment";
  static constexpr std::string_view LanguageKey = "MIRAVO_Language";
  static constexpr std::string_view AccountTypeKey = "MIRAVO_AccountType";
  static constexpr std::string_view QuickStartKey = "PP_MIRAVO_QuickStart";

  static constexpr std::string_view SettingButtonPath = "SettingBtn";
  static constexpr std::string_view EnvironmentDropdownPath =
      "Environment/Dropdown/Dropdown (Legacy)";
  static constexpr std::string_view LanguageDropdownPath = "Language/Dropdown/Dropdown (Legacy)";
  static constexpr std::string_view AccountTypeDropdownPath =
      "AccountType/Dropdown/Dropdown (Legacy)";

  /// The base address of the environment's content server, from `ServersResource`. Throws
  /// `InvalidDataError` when the resource is missing, unreadable or names no address for it.
  static std::string BaseAddressOf(Environment environment);
  /// The string that "SetAppLanguage" carries: "none", "en-US", "zh-HK", "zh-CN", "ja" or "ko".
  static std::string LanguageString(Language language);

  void Inject(const Injector& inject) override;

  /// Starts the storybook of the first entry id, none when there is none, as the host would.
  void StartNow(std::optional<std::vector<std::string>> entryIds);
  /// Opens the settings modal.
  void OnSettingClicked();
  /// Starts the runtime profiler; a second one gives way to the first.
  void StartProfiler();

  /// Whether the storybook list of the latest choice is in: filled, or empty after a failure.
  bool IsListReady() const { return _readyGeneration == _listGeneration; }

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  Task<> Setup();
  /// Only the latest list build fills the list: one that a newer choice overtook adds nothing.
  Task<> SetupStorybooks(Environment environment, std::string version);
  Task<std::string> ReadBookShelf(Environment environment, std::string version);
  void ClearStorybooks();
  void OnEnvironmentChanged(int value);
  void OnLanguageChanged(int value);
  void OnAccountTypeChanged(int value);
  void OnQuickStartChanged(bool isOn);

  // Set in the template.
  Ref<SceneObject> _storybooksHolder;
  Ref<Button> _storybookBtnTemplate;
  Ref<SceneObject> _toggleHolder;
  Ref<Toggle> _toggleTemplate;
  Ref<Template> _profilerObject;
  Ref<Template> _settingModalTemplate;
  Ref<Text> _appVersionText;

  Ref<Button> _settingBtn;
  Ref<Dropdown> _environmentDropdown;
  Ref<Dropdown> _languageDropdown;
  Ref<Dropdown> _accountTypeDropdown;

  Ref<UserGlobalSettingProvider> _userGlobalSettingProvider;
  Ref<AppVersionModel> _appVersionModel;
  Ref<WebHttpClient> _httpClient;
  Ref<StorybookStarterNativeService> _starter;

  int _listGeneration = 0;
  int _readyGeneration = -1;
};

}  // namespace miravo
