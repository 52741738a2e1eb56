/*
 * Runs the developer's start screen from restored choices to the start of a storybook. Waking
 * creates the HTTP client and the starter, and starting finds the controls and hosts `Setup`,
 * which restores the stored choices, builds the first storybook list and then attaches the
 * dropdown handlers. A change of environment builds the list anew, and each storybook button leads
 * to `StartNow`, which reads the dropdowns at that moment. Builds can overlap while a server
 * answers, so they share a generation counter that lets only the newest touch the list.
 */
#include "debug/environment/ManuallySetEnviromentUiController.h"

#include <map>

#include "content/bundles/AppVersionModel.h"
#include "content/config/BookShelfConfig.h"
#include "debug/environment/DropdownHelper.h"
#include "hostbridge/login/StorybookStarterNativeService.h"
#include "hostbridge/web/WebHttpClient.h"
#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/core/base/TypeName.h"
#include "platform/core/json/Json.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/render/Screen.h"
#include "platform/scene/Draft.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/Template.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/Dropdown.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/text/Text.h"
#include "shell/settings/AppSymbols.h"
#include "shell/startup/UserGlobalSetting.h"
#include "shell/storage/PrefsUtil.h"

namespace miravo {
namespace {

using Controller = ManuallySetEnviromentUiController;

constexpr std::string_view kQuickStartLabel = "QuickStart";

/// The stored member of the enumeration, or value 1 when none or no member is stored.
template <NamedEnum E>
E StoredValue(std::string_view key) {
  // Value 1 is `PELKO_QA` for `Environment` and `Guest` for `AccountType`. Its name also serves as
  // the default text, so a missing key takes the same path as a stored name.
  constexpr auto kFallback = static_cast<E>(1);
  const auto value = ParseEnum<E>(PrefsUtil::GetString(key, EnumName(kFallback)));
  // The result is used as a dropdown position, so a value that parses but is no member must not
  // get through.
  return value && IsMember(*value) ? *value : kFallback;
}

template <class T>
Ref<T> FoundBelow(SceneObject& owner, std::string_view path) {
  // A missing object and a missing component end in the same error, which names the path. The
  // callers can therefore use the result without a null check.
  const Ref<SceneObject> found = owner.Find(path);
  const Ref<T> component = found ? found->GetComponent<T>() : nullptr;
  if (!component) {
    throw InvalidDataError(
        Format("The environment screen has no {0} at '{1}'.", TypeName<T>(), path));
  }
  return component;
}

void SetChildText(SceneObject& object, std::string text) {
  // Inactive labels are searched too. An object without a label is left as it is.
  if (const auto label = object.GetComponentInChildren<Text>(Inactive::Included)) {
    label->SetText(std::move(text));
  }
}

}  // namespace

std::string Controller::BaseAddressOf(Environment environment) {
  const std::string name = EnumName(environment);
  const auto resource = Resources().Find<TextAsset>(ServersResource);
  if (!resource) {
    throw InvalidDataError(Format("There is no resource {0} to give the content server of {1}.",
                                  ServersResource, name));
  }
  const auto servers = FromJson<std::map<std::string, std::string>>(
      resource->Text(), {.source = std::string(ServersResource)});
  const auto server = servers.find(name);
  // An empty address is treated like a missing one; otherwise the bookshelf URL would begin with
  // the slash that follows the base address.
  if (server == servers.end() || server->second.empty()) {
    throw InvalidDataError(
        Format("The resource {0} gives no content server for {1}.", ServersResource, name));
  }
  return server->second;
}

std::string Controller::LanguageString(Language language) {
  switch (language) {
    case Language::NONE:
      return "none";
    case Language::enUS:
      return "en-US";
    case Language::zhHK:
      return "zh-HK";
    case Language::zhCN:
      return "zh-CN";
    case Language::ja:
      return "ja";
    case Language::ko:
      return "ko";
  }
  // Reached by a number that is no member, which is possible because `StartNow` casts the
  // dropdown's position without a check.
  throw ArgumentOutOfRangeError(Format("There is no language {0}.", static_cast<int>(language)));
}

void Controller::Inject(const Injector& inject) {
  inject(_userGlobalSettingProvider, _appVersionModel);
}

void Controller::OnWake() {
  AppWide<Screen>().SetOrientation(ScreenOrientation::Portrait);
  _httpClient = Make<WebHttpClient>();
  _starter = Make<StorybookStarterNativeService>();
}

void Controller::OnStart() {
  // All four controls are looked up before `Setup` is hosted, because it uses them without
  // checking.
  _settingBtn = FoundBelow<Button>(Owner(), SettingButtonPath);
  _environmentDropdown = FoundBelow<Dropdown>(Owner(), EnvironmentDropdownPath);
  _languageDropdown = FoundBelow<Dropdown>(Owner(), LanguageDropdownPath);
  _accountTypeDropdown = FoundBelow<Dropdown>(Owner(), AccountTypeDropdownPath);
  // The list builds end with the screen: once a storybook starts, its scene goes, and the screen
  // with it, while a slow server may still be answering.
  HostRoutine(Setup()).Forget();
}

Task<> Controller::Setup() {
  _settingBtn->OnClick.Add(this, &Controller::OnSettingClicked);

  const Ref<SceneObject> toggleObject = Instantiate(_toggleTemplate->Owner(), _toggleHolder);
  toggleObject->SetName(std::string(kQuickStartLabel));
  toggleObject->SetActive(true);
  SetChildText(*toggleObject, std::string(kQuickStartLabel));
  const auto toggle = toggleObject->GetComponent<Toggle>();
  toggle->OnValueChanged.Add(this, &Controller::OnQuickStartChanged);
  // The stored key is read with false as its default, so quick start is off on a first run.
  toggle->SetIsOn(PrefsUtil::GetBool(QuickStartKey, false));
  // The direct call hands the restored value to the user setting even if `SetIsOn` raises no
  // event.
  OnQuickStartChanged(toggle->IsOn());

  // The options have to be in place before the stored values are set, since a value is a position
  // among them. A stored "PELKO_STAGE", for example, becomes position 2.
  DropdownHelper::SetupDropdown<Environment>(*_environmentDropdown);
  DropdownHelper::SetupDropdown<Language>(*_languageDropdown);
  DropdownHelper::SetupDropdown<AccountType>(*_accountTypeDropdown);
  const auto environment = StoredValue<Environment>(EnvironmentKey);
  _environmentDropdown->SetValueWithoutNotify(static_cast<int>(environment));
  _languageDropdown->SetValueWithoutNotify(static_cast<int>(StoredValue<Language>(LanguageKey)));
  _accountTypeDropdown->SetValueWithoutNotify(
      static_cast<int>(StoredValue<AccountType>(AccountTypeKey)));

  // The environment shown in brackets is the one from `AppSymbols`, not the choice in the
  // dropdown.
  _appVersionText->SetText(_appVersionModel->Version + " [" + EnumName(AppSymbols::Environment()) +
                           "]\nBundleId:" + AppSymbols::GetBundleId());

  co_await SetupStorybooks(environment, _appVersionModel->Version);

  _environmentDropdown->OnValueChanged.Add(this, &Controller::OnEnvironmentChanged);
  _languageDropdown->OnValueChanged.Add(this, &Controller::OnLanguageChanged);
  _accountTypeDropdown->OnValueChanged.Add(this, &Controller::OnAccountTypeChanged);
}

Task<> Controller::SetupStorybooks(Environment environment, std::string version) {
  // Each build first empties the list, so a build that a newer one overtook must add nothing,
  // nor empty what the newer one added.
  const int generation = ++_listGeneration;
  ClearStorybooks();
  try {
    const std::string text = co_await ReadBookShelf(environment, version);
    // The check follows the only suspension in this function. Nothing below waits, so no other
    // build can come between it and the last button.
    if (generation != _listGeneration) co_return;
    const auto bookShelf = FromJson<BookShelfConfig>(text, {.source = "bookShelf.json"});
    if (!bookShelf.Storybooks) throw InvalidDataError("The bookshelf has no Storybooks.");
    for (const auto& [name, storybook] : *bookShelf.Storybooks) {
      const Ref<SceneObject> button =
          Instantiate(_storybookBtnTemplate->Owner(), _storybooksHolder);
      button->SetName(name);
      button->SetActive(true);
      SetChildText(*button, name);
      // The button gets its own copy of the entry ids, because the parsed bookshelf is gone when
      // this build ends.
      button->GetComponent<Button>()->OnClick.Add(
          this, [this, entryIds = storybook.VantorEntryIds] { StartNow(entryIds); });
    }
  } catch (const std::exception& error) {
    // An overtaken build keeps its failure to itself: logging and clearing here would concern a
    // list that is now another build's.
    if (generation != _listGeneration) co_return;
    Log::Error(std::string("Failed to setup storybooks: ") + error.what());
    // A failure part of the way through the loop leaves some buttons behind, so the list is
    // emptied again.
    ClearStorybooks();
  }
  // Set after a failure as well: an empty list counts as ready, and whoever waits on `IsListReady`
  // does not wait forever.
  if (generation == _listGeneration) _readyGeneration = generation;
}

Task<std::string> Controller::ReadBookShelf(Environment environment, std::string version) {
  // With local configurations the file comes from the app's data folder, and neither the
  // environment nor the version plays a part.
  if (AppSymbols::ProjectSymbols().LOAD_LOCAL_CONFIGS) {
    co_return co_await RunOnWorker(
        [file = AppWide<Phone>().dataPath / "GameConfig/bookShelf.json"] {
          return ReadWholeFile(file);
        });
  }
  const std::string url = BaseAddressOf(environment) + "/" + version + "/bookShelf.json";
  const auto text = co_await _httpClient->Get(url);
  // An empty reply counts as a failure too. The exception ends in the catch block of
  // `SetupStorybooks`, which logs it and leaves the list empty.
  if (!text || text->empty()) throw IoError(Format("No bookshelf came from {0}.", url));
  co_return *text;
}

void Controller::ClearStorybooks() {
  // Loops over a copy of the children, because destroying one may change the list being walked.
  for (const auto& child : std::vector(_storybooksHolder->Children())) child->Destroy();
}

void Controller::StartNow(std::optional<std::vector<std::string>> entryIds) {
  // The quick start toggle is expected as the first child of its holder, where `Setup` puts it.
  // Without one, false is stored.
  const auto toggle = _toggleHolder->Children().empty()
                          ? nullptr
                          : _toggleHolder->Children().front()->GetComponent<Toggle>();
  // This is where the toggle's state is stored for the next run; `OnQuickStartChanged` only passes
  // it to the user setting.
  PrefsUtil::SetBool(QuickStartKey, toggle && toggle->IsOn(), true);
  const auto environment = static_cast<Environment>(_environmentDropdown->Value());
  const auto language = static_cast<Language>(_languageDropdown->Value());
  const auto accountType = static_cast<AccountType>(_accountTypeDropdown->Value());
  // Only the first id is used. An absent list and an empty one both give an empty id.
  const std::string entryId = entryIds && !entryIds->empty() ? entryIds->front() : "";
  // `LanguageString` and `BaseAddressOf` can throw while the arguments are formed; then nothing is
  // started and the screen stays visible, as it is hidden only afterwards.
  _starter->StartStorybook(LanguageString(language), BaseAddressOf(environment),
                           EnumName(accountType), entryId);
  Owner().SetActive(false);
}

void Controller::OnSettingClicked() { Instantiate(_settingModalTemplate->Root()); }

void Controller::StartProfiler() { Instantiate(_profilerObject->Root()); }

void Controller::OnEnvironmentChanged(int value) {
  const auto environment = static_cast<Environment>(value);
  PrefsUtil::SetString(EnvironmentKey, EnumName(environment), true);
  // The bookshelf depends on the environment, so this choice needs a new list. Language and
  // account type are only read in `StartNow`, and their handlers just store the name.
  HostRoutine(SetupStorybooks(environment, _appVersionModel->Version)).Forget();
}

void Controller::OnLanguageChanged(int value) {
  PrefsUtil::SetString(LanguageKey, EnumName(static_cast<Language>(value)), true);
}

void Controller::OnAccountTypeChanged(int value) {
  PrefsUtil::SetString(AccountTypeKey, EnumName(static_cast<AccountType>(value)), true);
}

void Controller::OnQuickStartChanged(bool isOn) {
  // Takes effect in the running app at once, without waiting for a storybook to start.
  _userGlobalSettingProvider->GetUserGlobalSetting()->QuickStart = isOn;
}

// Ties the names used in the template to the members, so a name changed here has to change there
// too. The dropdowns and the settings button are absent because `OnStart` finds them by path.
void Controller::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("StorybooksHolder", _storybooksHolder);
  fields("StorybookBtnTemplate", _storybookBtnTemplate);
  fields("ToggleHolder", _toggleHolder);
  fields("ToggleTemplate", _toggleTemplate);
  fields("ProfilerObject", _profilerObject);
  fields("SettingModalTemplate", _settingModalTemplate);
  fields("AppVersionText", _appVersionText);
}

// Makes these two methods callable by name from a template. `OnSettingClicked` is also attached in
// code, by `Setup`.
void Controller::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("StartProfiler", this, &Controller::StartProfiler);
  methods("OnSettingClicked", this, &Controller::OnSettingClicked);
}

}  // namespace miravo
