/*
 * Follows the audio and torch settings over several visits, each with a new container on the same
 * files. Visit sets up and settles the services, Listen collects the events as text, and Settle
 * lets the storing finish before the texts are compared.
 */
#include "shell/usersettings/SettingsScope.h"

namespace miravo {
namespace {

class UserSettingServiceTest : public SettingsScope {
 protected:
  UserSettingService& Settings() { return *_container->Resolve<UserSettingService>(); }

  /// Hears both events, in order.
  void Listen() {
    Settings().OnAudioChanged.Add(&_owner, [this](bool isOn) {
      heard.push_back(std::string(isOn ? "audio on" : "audio off"));
    });
    Settings().OnFlashLightChanged.Add(&_owner, [this](bool isOn) {
      heard.push_back(std::string(isOn ? "torch on" : "torch off"));
    });
  }

  Object _owner;
  std::vector<std::string> heard;
};

constexpr std::string_view kSoundOnTorchOff =
    R"({"DefaultSoundOn": true, "DefaultFlashLightOn": false})";

TEST_F(UserSettingServiceTest, TheFirstVisitTakesTheStorybooksDefaultsOnceAndRaisesNothing) {
  Visit(kSoundOnTorchOff);
  Listen();
  Settle();
  EXPECT_TRUE(Settings().IsAudioOn());
  EXPECT_FALSE(Settings().IsFlashLightOn());
  EXPECT_FALSE(Record<StoryInfoModel>()->isFirstTimePlayer);
  EXPECT_THAT(heard, IsEmpty());

  Settings().ToggleAudioSetting();
  Settle();
  EXPECT_THAT(heard, ElementsAre("audio off"));

  // The next visit keeps what the visitor chose, even where the storybook says otherwise.
  Visit(R"({"DefaultSoundOn": true, "DefaultFlashLightOn": true})");
  EXPECT_FALSE(Settings().IsAudioOn());
  EXPECT_FALSE(Settings().IsFlashLightOn());

  // Another storybook's first visit takes its own defaults for the whole device.
  Visit(R"({"DefaultSoundOn": true, "DefaultFlashLightOn": true})", "lake");
  EXPECT_TRUE(Settings().IsAudioOn());
  EXPECT_TRUE(Settings().IsFlashLightOn());
}

TEST_F(UserSettingServiceTest, EveryChangeIsStoredBeforeItIsRaisedAndSetupRaisesBoth) {
  Visit(kSoundOnTorchOff);
  Listen();
  // Handlers run in the order they were added, so each "record" entry follows its "audio" entry
  // and shows what was stored at that moment.
  Settings().OnAudioChanged.Add(&_owner, [this](bool) {
    heard.emplace_back(Record<UserInfoModel>()->isAudioOn ? "record on" : "record off");
  });
  // The sound is on already, and setting it again still raises the event.
  Settings().SetAudioSetting(true);
  Settle();
  Settings().ToggleFlashLightSetting();
  Settle();
  EXPECT_THAT(heard, ElementsAre("audio on", "record on", "torch on"));

  heard.clear();
  // Both events are raised before SetupAudio returns, so no Settle is needed.
  Settings().SetupAudio();
  EXPECT_THAT(heard, ElementsAre("audio on", "record on", "torch on"));
  EXPECT_TRUE(Settings().IsFlashLightOn());
}

}  // namespace
}  // namespace miravo
