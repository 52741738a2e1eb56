/*
 * Builds the simulated phone from its settings and turns the words of tour commands into changes
 * of its state. The constructor makes the parts, then the folders they write to, and last fills
 * AppWide<Phone>(), through which the app reaches them. The gallery and both permission parts
 * share one table, so a state set by a command shows in each of them. A command has two stages:
 * Compile checks its words and gives a function, and a phone changes only when that function is
 * called.
 */
#include "player/phone/SimulatedPhone.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <thread>

#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"
#include "platform/media/capture/CaptureStorage.h"
#include "player/phone/SimulatedMedia.h"
#include "player/phone/SimulatedPermissions.h"

// POSIX leaves this declaration to the program; through it the opener gets the player's own
// environment.
extern char** environ;

namespace miravo {
namespace {

void MakeFolder(const std::filesystem::path& folder) {
  // With an error code the call does not throw its own exception for a failure, which becomes the
  // IoError that Install promises. A folder that already exists is no error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw IoError(Format("Cannot make the folder {0}: {1}", folder.string(), error.message()));
  }
}

/// Starts the desktop's opener with the URL as its one argument, and reaps it when it ends.
void HandToDesktop(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  // The spawn call wants writable strings, hence the local copies. No shell is involved, so
  // characters such as & or ? in the URL reach the opener unchanged.
  char* const argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // The error is the return value, not errno.
  if (const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ)) {
    Log::Warning(Format("Cannot start {0}: {1}", program, std::strerror(error)));
    return;
  }
  // An ended child stays a zombie until it is waited for, and waiting here would hold up the frame
  // until the opener ends. The thread takes the id by value, as this function returns before it is
  // done.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

void SimulatedPhoneSystem::OpenUrl(const std::string& url) {
  // Recorded before the tests below, so tests and tours see a URL even when nothing is opened.
  openedUrls.push_back(url);
  Log::Info(Format("The phone opens {0}", url));
  // A leading dash would read as an option of the opener.
  if (_opensUrls && !url.empty() && !url.starts_with('-')) HandToDesktop(url);
}

SimulatedPhone& SimulatedPhone::Install(const PhoneSettings& settings) {
  return CreateAppWide<SimulatedPhone>(settings);
}

// Members are made in the order of the class, not of this list: the table comes first and only
// keeps the reference to this phone, and the settings come before the gallery and the share sheet,
// whose folders are read from them.
SimulatedPhone::SimulatedPhone(const PhoneSettings& settings)
    : _settings(settings),
      _system(Make<SimulatedPhoneSystem>(settings.opensUrls)),
      _java(Make<SimulatedJava>()),
      _host(Make<SimulatedHostApp>()),
      _android(Make<SimulatedAndroidPermissions>(permissions)),
      _ios(Make<SimulatedIosPermissions>(permissions)),
      _gallery(Make<SimulatedGallery>(permissions, GalleryFolder())),
      _shareSheet(Make<SimulatedShareSheet>(SharedFolder())) {
  // Made before the app-wide phone is touched, so a failure here leaves that as it was.
  for (const auto& folder : {settings.dataFolder / "files", GalleryFolder(), SharedFolder()}) {
    MakeFolder(folder);
  }

  Phone& phone = AppWide<Phone>();
  phone.platform = settings.platform;
  phone.isEditor = settings.isEditor;
  // Held upright, as its window stands.
  phone.orientation = DeviceOrientation::Portrait;
  phone.persistentDataPath = settings.dataFolder / "files";
  // Recordings are written below the app's own data, as on a phone.
  AppWide<CaptureStorage>().persistentData = phone.persistentDataPath;
  phone.dataPath = settings.appFolder;
  phone.system = _system;
  phone.gallery = _gallery;
  phone.shareSheet = _shareSheet;
  // Both systems' parts exist on either platform, so commands can set them; only those of the
  // chosen one are handed to the app. On Android the host is reached through Java, on iOS
  // directly.
  if (settings.platform == PhonePlatform::Android) {
    _java->host = _host;
    phone.java = _java;
    phone.androidPermissions = _android;
  } else {
    phone.iosPermissions = _ios;
    phone.host = _host;
  }
}

// Defined here, where the gallery, share sheet and permission classes are complete; the header
// only declares them.
SimulatedPhone::~SimulatedPhone() = default;

namespace {

using Command = std::function<void(SimulatedPhone&)>;

template <class Value>
using Words = std::initializer_list<std::pair<std::string_view, Value>>;

constexpr Words<VisitorAnswer> kAnswers = {{"allow", VisitorAnswer::Allow},
                                           {"deny", VisitorAnswer::Deny},
                                           {"deny-always", VisitorAnswer::DenyAlways},
                                           {"dismiss", VisitorAnswer::Dismiss}};
constexpr Words<PermissionState> kStates = {{"unknown", PermissionState::Unknown},
                                            {"granted", PermissionState::Granted},
                                            {"denied", PermissionState::Denied},
                                            {"blocked", PermissionState::Blocked},
                                            {"reduced", PermissionState::Reduced}};
constexpr Words<bool> kSwitch = {{"on", true}, {"off", false}};
constexpr Words<ShareResult> kOutcomes = {{"shared", ShareResult::Shared},
                                          {"not-shared", ShareResult::NotShared},
                                          {"unknown", ShareResult::Unknown}};

template <class Value>
std::optional<Value> Word(Words<Value> words, std::string_view word) {
  // The match is exact: "deny" is found, "Deny" is not.
  for (const auto& [text, value] : words) {
    if (text == word) return value;
  }
  return std::nullopt;
}

using Compiler = std::function<std::optional<Command>(const std::vector<std::string>&)>;

// The first word of the usage is also the command's name, which Compile looks for. The compiler
// gets all the words, so the arguments start at index 1.
struct CommandForm {
  std::string_view usage;
  Compiler compile;
};

/// "NAME WORD", which sets a part of the permission's entry.
template <class Value>
Compiler SetPermission(Words<Value> words, Value PermissionTable::Entry::* part) {
  // Copying an initializer_list copies no elements, so the list passed in must live as long as the
  // compiler, as the constants above do.
  return [words, part](const std::vector<std::string>& command) -> std::optional<Command> {
    const auto value = command.size() == 3 ? Word(words, command[2]) : std::nullopt;
    if (!value) return std::nullopt;
    // "permission camera deny" sets how later dialogs are answered, while "permission-state camera
    // denied" changes the state at once, with no dialog or refusal counted. The name is not
    // checked: a new one gets its own entry.
    return [name = command[1], value = *value, part](SimulatedPhone& phone) {
      phone.permissions[name].*part = value;
    };
  };
}

/// "on" or "off", for a switch of the system.
Compiler SetSwitch(bool SimulatedPhoneSystem::* flag) {
  return [flag](const std::vector<std::string>& command) -> std::optional<Command> {
    const auto on = command.size() == 2 ? Word(kSwitch, command[1]) : std::nullopt;
    if (!on) return std::nullopt;
    return [on = *on, flag](SimulatedPhone& phone) { phone.System().*flag = on; };
  };
}

// Filled at run time, as it holds std::function objects, so a static initializer in another source
// file must not call Compile.
const CommandForm kCommands[] = {
    {"permission NAME allow|deny|deny-always|dismiss",
     SetPermission(kAnswers, &PermissionTable::Entry::answer)},
    {"permission-state NAME unknown|granted|denied|blocked|reduced",
     SetPermission(kStates, &PermissionTable::Entry::state)},
    {"internet on|off", SetSwitch(&SimulatedPhoneSystem::isInternetReachable)},
    {"location-service on|off", SetSwitch(&SimulatedPhoneSystem::isLocationServiceEnabled)},
    {"location LAT LNG",
     [](const auto& words) -> std::optional<Command> {
       const auto latitude = words.size() == 3 ? ParseNumber<double>(words[1]) : std::nullopt;
       const auto longitude = words.size() == 3 ? ParseNumber<double>(words[2]) : std::nullopt;
       // The limits themselves are allowed. "location 22.31 114.04" passes; with the two swapped
       // it is refused, as 114.04 is over 90.
       if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
         return std::nullopt;
       }
       return [place = GeoPoint{*latitude, *longitude}](SimulatedPhone& phone) {
         phone.System().location = place;
       };
     }},
    {"sdk LEVEL",
     [](const auto& words) -> std::optional<Command> {
       const auto level = words.size() == 2 ? ParseNumber<int32_t>(words[1]) : std::nullopt;
       if (!level) return std::nullopt;
       return [level = *level](SimulatedPhone& phone) { phone.Java().sdkLevel = level; };
     }},
    {"share shared|not-shared|unknown [APP]",
     [](const auto& words) -> std::optional<Command> {
       const auto outcome =
           words.size() == 2 || words.size() == 3 ? Word(kOutcomes, words[1]) : std::nullopt;
       if (!outcome) return std::nullopt;
       return [outcome = *outcome, app = words.size() == 3 ? words[2] : ""](SimulatedPhone& phone) {
         phone.ShareSheet().outcome = outcome;
         // Without APP the earlier name stays: after "share shared Chat", a plain "share shared"
         // still reports Chat.
         if (!app.empty()) phone.ShareSheet().receivingApp = app;
       };
     }},
};

}  // namespace

std::function<void(SimulatedPhone&)> SimulatedPhone::Compile(
    const std::vector<std::string>& words) {
  std::string forms;
  for (const auto& [usage, compile] : kCommands) {
    // Whole words are compared, so "permission-state" is not taken for "permission". A known name
    // with wrong arguments throws its own usage; an unknown name, or no words, runs through the
    // loop and throws the full list.
    if (!words.empty() && Split(usage, ' ').front() == words.front()) {
      if (auto command = compile(words)) return *command;
      throw ArgumentError(Format("The phone's command is written: phone {0}", usage));
    }
    forms += Format("\n  phone {0}", usage);
  }
  throw ArgumentError("The phone takes these commands:" + forms);
}

}  // namespace miravo
