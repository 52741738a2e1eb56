/*
 * Fills a dropdown of test locations and a list of storybook buttons when the tab is first shown,
 * then acts on what the tester picks. OnEnable starts Initialize, which waits for the settings,
 * fills the dropdown and goes on to CreateStorybookButtons, which in turn waits for
 * FetchBookShelf. A dropdown choice runs through SelectLocation into the stub location, while a
 * button runs StartStorybook. Since these steps suspend, two flags tell a finished set-up from one
 * still under way.
 */
#include "debug/tabs/GpsDebugTab.h"

#include <cmath>

#include "content/bundles/AppVersionModel.h"
#include "content/config/AppConfigModels.h"
#include "content/config/BookShelfConfig.h"
#include "content/config/IConfigLoader.h"
#include "foundation/utilities/Logger.h"
#include "hostbridge/web/WebHttpClient.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/scene/Draft.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/Dropdown.h"
#include "platform/widgets/text/Text.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/settings/AppSymbols.h"
#include "shell/startup/UserGlobalSetting.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

/// How close a test location must be to the pinned one to be taken for it, in degrees: the
/// single-precision 1e-6.
constexpr double kSamePlace = 1e-6F;

bool IsAt(const AvailableLocationModel& place, const Location& location) {
  return std::abs(place.Lat - location.Lat) < kSamePlace &&
         std::abs(place.Long - location.Lng) < kSamePlace;
}

// Missing settings and settings without a list both give an empty list, which leaves the dropdown
// with just its last entry, "None".
std::vector<AvailableLocationModel> LocationsOf(const AppGeneralSettingModel* settings) {
  if (!settings || !settings->AvailableLocations) return {};
  return *settings->AvailableLocations;
}

}  // namespace

// All of these may stay null, so each use has to check first: Initialize stops without the loader,
// FetchBookShelf and StartStorybook test their own.
void GpsDebugTab::Inject(const Injector& inject) {
  inject.Optional(_configLoader);
  inject.Optional(_appVersionModel);
  inject.Optional(_userGlobalSetting);
  inject.Optional(_uiManager);
  inject.Optional(_appLifeCycleManager);
}

void GpsDebugTab::OnWake() {
  _httpClient = Make<WebHttpClient>();
  _stubNativeLocation.emplace();
}

// Ends with the tab: a menu closed while it waits takes the tab's widgets along.
void GpsDebugTab::OnEnable() { HostRoutine(Initialize()).Forget(); }

void GpsDebugTab::OnDestroy() {
  if (_locationDropDown) _locationDropDown->OnValueChanged.RemoveAll(this);
}

Task<> GpsDebugTab::Initialize() {
  // The second flag matters while a run is suspended: showing the tab again then must not start
  // another run beside it.
  if (_isInitialized || _isInitializing) co_return;
  if (!_configLoader) co_return Logger::Error("GpsDebugTab: Failed to resolve IConfigLoader!");
  if (!_stubNativeLocation) {
    co_return Logger::Error("GpsDebugTab: Failed to resolve StubNativeLocation!");
  }
  if (!_locationDropDown) {
    co_return Logger::Error("GpsDebugTab: Location Dropdown not found within its content panel!");
  }
  if (!_debugMenuMessageText) {
    Logger::Warn(
        "GpsDebugTab: debugMenuMessageText is not assigned. Location selection messages will not "
        "be shown.");
  }
  _isInitializing = true;
  // Clears the flag however the coroutine ends, also when it is destroyed while waiting. Were the
  // flag left set, the guard at the top would turn away every later showing.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{_isInitializing};

  const auto settings = co_await _configLoader->GetAsync<AppGeneralSettingModel>(false);
  const auto locations = LocationsOf(settings.Get());
  std::vector<std::string> options;
  const Location pinned = _stubNativeLocation->GetLocation();
  // The option count before a push is the index that place will get. With two locations and the
  // second one pinned, this becomes 1; if neither matches, the three options, "None" included,
  // give 3 - 1 = 2.
  int preselected = -1;
  for (const auto& place : locations) {
    if (preselected < 0 && IsAt(place, pinned)) preselected = static_cast<int>(options.size());
    options.push_back(Format("{0},{1}", place.Lat, place.Long));
  }
  options.emplace_back(NoneOption);
  if (preselected < 0) preselected = static_cast<int>(options.size()) - 1;
  // A run cut short while making the buttons has already subscribed, so the old handler goes
  // first. The value is set silently and before subscribing, because preselecting is not a choice
  // and must not pin anything.
  _locationDropDown->OnValueChanged.RemoveAll(this);
  _locationDropDown->SetOptions(std::move(options));
  _locationDropDown->SetValueWithoutNotify(preselected);
  _locationDropDown->OnValueChanged.Add(this, &GpsDebugTab::OnLocationSelected);

  co_await CreateStorybookButtons();
  _isInitialized = true;
}

// A choice holds even if the menu closes before the settings come.
void GpsDebugTab::OnLocationSelected(int index) { SelectLocation(index).Forget(); }

Task<> GpsDebugTab::SelectLocation(int index) {
  const auto& options = _locationDropDown->Options();
  if (index >= 0 && static_cast<size_t>(index) < options.size()) {
    ShowMessage("Selected Location: " + options[static_cast<size_t>(index)]);
  }
  // The last entry is "None" and resets the position to zeros. With three options, index 2 gives 3
  // >= 3 and resets, while index 1 gives 2 and goes on. An index of -1 wraps round to 0, goes on
  // too, and is stopped by the range check at the end.
  if (static_cast<size_t>(index) + 1 >= options.size()) {
    _stubNativeLocation->SetLocation({0, 0, 0});
    co_return;
  }
  // The dropdown lists the locations in settings order, so its index picks the same place from the
  // list here. No widget is touched after this wait.
  const auto settings = co_await _configLoader->GetAsync<AppGeneralSettingModel>(false);
  Logger::Warn(Format("data {0}", settings ? ToJson(*settings) : std::string("null")));
  const auto locations = LocationsOf(settings.Get());
  if (index >= 0 && static_cast<size_t>(index) < locations.size()) {
    const auto& place = locations[static_cast<size_t>(index)];
    _stubNativeLocation->SetLocation({place.Lat, place.Long, 0});
  }
}

// Reads the bookshelf from the local data folder or from the CDN, depending on the project symbol.
// A missing file, a failed request and absent settings all leave the text empty, so a single check
// covers them; unreadable JSON is logged and gives nothing as well.
Task<std::optional<BookShelfConfig>> GpsDebugTab::FetchBookShelf() {
  std::string text;
  std::string source;
  if (AppSymbols::ProjectSymbols().LOAD_LOCAL_CONFIGS) {
    const auto file = AppWide<Phone>().dataPath / "GameConfig/bookShelf.json";
    source = file.string();
    // Runs off the main thread, so the path is captured by copy. The error code keeps the
    // existence check from throwing.
    text = co_await RunOnWorker([file] {
      std::error_code missing;
      return std::filesystem::exists(file, missing) ? ReadWholeFile(file) : std::string();
    });
  } else if (_userGlobalSetting && _appVersionModel) {
    // An end point "E" and a version "V" give "E/V/bookShelf.json".
    source = _userGlobalSetting->ExternalCdnEndPoint.value_or("") + "/" +
             _appVersionModel->Version + "/bookShelf.json";
    text = (co_await _httpClient->Get(source)).value_or("");
  }
  if (text.empty()) {
    Logger::Error("GpsDebugTab: Failed to fetch bookShelf.json - empty response");
    co_return std::nullopt;
  }
  try {
    co_return FromJson<BookShelfConfig>(text, {.source = source});
  } catch (const JsonError& error) {
    Logger::Error(std::string("GpsDebugTab: Failed to read bookShelf.json: ") + error.what());
    co_return std::nullopt;
  }
}

Task<> GpsDebugTab::CreateStorybookButtons() {
  const auto bookShelf = co_await FetchBookShelf();
  if (!bookShelf || !bookShelf->Storybooks) co_return;
  if (!_storybookButtonTemplate || !_storybookButtonsParent) {
    co_return Logger::Error("GpsDebugTab: the storybook button template or parent is not set.");
  }
  // A tab hidden as its list was made stops before it counts as set up, and makes it again.
  for (const auto& button : std::exchange(_storybookButtons, {})) {
    button->SetActive(false);
    button->Destroy();
  }
  for (const auto& [name, storybook] : *bookShelf->Storybooks) {
    // A storybook without an id list gets no button. One with an empty list does get a button, but
    // no entry id, and StartStorybook then navigates with an empty string.
    if (!storybook.VantorEntryIds) continue;
    const auto& ids = *storybook.VantorEntryIds;
    std::optional<std::string> entryId;
    if (!ids.empty()) entryId = ids.front();
    const Ref<SceneObject> object =
        Instantiate(_storybookButtonTemplate->Owner(), _storybookButtonsParent);
    _storybookButtons.push_back(object);
    object->SetName(name);
    object->SetActive(true);
    if (const auto label = object->GetComponentInChildren<Text>(Inactive::Included)) {
      label->SetText(name);
    }
    // The template is itself a button, so its copy has one to listen to. The id is captured by
    // copy because the bookshelf is gone by the time of the click.
    object->GetComponent<Button>()->OnClick.Add(
        this, [this, entryId] { StartStorybook(entryId).Forget(); });
  }
}

// Both services are checked before anything is torn down, so a refusal leaves the panels on screen
// as they were.
Task<> GpsDebugTab::StartStorybook(std::optional<std::string> entryId) {
  if (!_uiManager || !_appLifeCycleManager) {
    co_return Logger::Error("GpsDebugTab: there is no storybook running to switch from.");
  }
  // Leaving the storybook closes the menu and takes the tab along; the switch must go on.
  const auto lifeCycle = _appLifeCycleManager;
  co_await _uiManager->DestroyAllPanels();
  co_await lifeCycle->NavigateToStoryBook(entryId.value_or(""));
}

void GpsDebugTab::ShowMessage(const std::string& message) {
  // The log keeps what the line showed, for a tester who comes back to it later.
  Logger::Log("GpsDebugTab: " + message);
  if (_debugMenuMessageText) _debugMenuMessageText->SetText(message);
}

void GpsDebugTab::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("locationDropDown", _locationDropDown);
  fields("debugMenuMessageText", _debugMenuMessageText);
  fields("storybookButtonTemplate", _storybookButtonTemplate);
  fields("storybookButtonsParent", _storybookButtonsParent);
}

}  // namespace miravo
