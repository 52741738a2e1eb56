/*
 * Checks how feature flags are read from the stored general settings and looked up by id. A test
 * stores a JSON text, lets a container build the service, and then marks the configuration ready,
 * after which the service loads over the following frames. Until then, and again once the
 * container is disposed, each lookup made here answers false.
 */
#include "gameplay/flags/FeatureFlagService.h"
#include "platform/inject/Container.h"
#include "support/ConfigTest.h"

namespace miravo {
namespace {

class FeatureFlagServiceTest : public ConfigTest {
 protected:
  /// The service as the storybook's container makes it, before the configuration is ready.
  Ref<FeatureFlagService> Start(std::string_view generalSettings) {
    // The configuration is not marked ready here, so a test can look at the service while it is
    // still waiting.
    Store("appGeneralSetting.json", generalSettings);
    _container->BindInstance(MakeLoader()).As<IConfigLoader>();
    _container->Bind<FeatureFlagService>().AsInterfacesAndSelf();
    _container->Initialize();
    return _container->Resolve<FeatureFlagService>();
  }

  Ref<IFeatureFlagService> Loaded(std::string_view generalSettings) {
    const auto service = Start(generalSettings);
    MakeReady();
    // This suits readable settings only: with a text that cannot be parsed IsLoaded stays false,
    // so such a test calls Start and runs a fixed number of frames.
    RunUntil([&] { return service->IsLoaded(); });
    return service;
  }

  // A test may have disposed the container already, so Dispose has to bear a second call.
  ~FeatureFlagServiceTest() override { _container->Dispose(); }

  Ref<Container> _container = Make<Container>();
};

TEST_F(FeatureFlagServiceTest, AnswersNothingAndSaysNothingBeforeTheSettingsArrive) {
  const auto service = Start(R"({"FeatureFlags": [{"Id": "Collectible", "Enabled": true}]})");
  RunFrames(3);
  EXPECT_FALSE(service->IsLoaded());
  EXPECT_FALSE(service->IsFeatureEnabled(FeatureFlagIds::Collectible));
  EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());

  MakeReady();
  RunUntil([&] { return service->IsLoaded(); });
  EXPECT_TRUE(service->IsFeatureEnabled(FeatureFlagIds::Collectible));

  _container->Dispose();
  EXPECT_FALSE(service->IsLoaded());
  EXPECT_FALSE(service->IsFeatureEnabled(FeatureFlagIds::Collectible));
}

TEST_F(FeatureFlagServiceTest, TheFirstFlagOfAnIdDecidesWhateverItsCase) {
  // The lookup of "Collectible" stops at the lower-case entry and answers true, although a later
  // entry matches the exact spelling and says false.
  const auto flags = Loaded(R"({"FeatureFlags": [{"Id": "collectible", "Enabled": true},
                                                 {"Id": "Collectible", "Enabled": false},
                                                 {"Id": "Fireworks", "Enabled": false}]})");
  EXPECT_TRUE(flags->IsFeatureEnabled("Collectible"));
  EXPECT_FALSE(flags->IsFeatureEnabled("FIREWORKS"));
  EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
}

TEST_F(FeatureFlagServiceTest, AnUnlistedFeatureIsOffWithAWarningThatNamesIt) {
  const auto flags = Loaded(R"({"FeatureFlags": [{"Id": "Fireworks", "Enabled": true}]})");
  EXPECT_FALSE(flags->IsFeatureEnabled("Collectible"));
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Feature flag 'Collectible' not found."));
}

TEST_F(FeatureFlagServiceTest, SettingsWithoutFlagsLoadAndSwitchEverythingOffQuietly) {
  const auto flags = Loaded(R"({"AlbumName": "Park"})");
  EXPECT_TRUE(flags->IsLoaded());
  EXPECT_FALSE(flags->IsFeatureEnabled("Collectible"));
  EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
}

TEST_F(FeatureFlagServiceTest, UnreadableSettingsAreLoggedAndLeaveEveryFeatureOff) {
  // The text breaks off after the flag's value, with its brackets still open, so parsing fails.
  const auto service = Start(R"({"FeatureFlags": [{"Id": "Collectible", "Enabled": true)");
  MakeReady();
  RunFrames(3);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("JsonError")));
  EXPECT_FALSE(service->IsLoaded());
  EXPECT_FALSE(service->IsFeatureEnabled("Collectible"));
}

}  // namespace
}  // namespace miravo
