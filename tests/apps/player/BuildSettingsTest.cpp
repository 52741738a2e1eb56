/*
 * Checks how build choices are laid over shipped JSON settings, and how the text of a switch is
 * parsed or refused.
 */
#include "player/BuildSettings.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

TEST(BuildSettingsTest, TheChoiceIsLaidOverTheResourcesSettings) {
  const std::string shipped = R"({"Environment": "DEVELOPMENT",
    "ProjectSymbols": {"LOAD_LOCAL_CONFIGS": true}, "DebugSymbols": {"DEBUG_ADOBE_ANALYTICS": true}})";
  // A bare name turns its switch on. EXPORT_NATIVE is given twice and the later "off" wins, while
  // LOAD_LOCAL_CONFIGS is not named and so keeps its shipped true.
  const BuildSettingsChoice choice{
      .environment = EnvironmentEnum::PRODUCTION,
      .switches = {ParseBuildSwitch("MANUALLY_ENVIROMENT_SETTING"),
                   ParseBuildSwitch("DEBUG_ADOBE_ANALYTICS=off"),
                   ParseBuildSwitch("EXPORT_NATIVE=on"), ParseBuildSwitch("EXPORT_NATIVE=off")}};
  const auto settings = FromJson<GlobalDefinesSetting>(ApplyBuildSettings(shipped, choice));
  EXPECT_EQ(settings.Environment, EnvironmentEnum::PRODUCTION);
  EXPECT_TRUE(settings.ProjectSymbols.LOAD_LOCAL_CONFIGS);
  EXPECT_FALSE(settings.ProjectSymbols.EXPORT_NATIVE);
  EXPECT_TRUE(settings.DebugSymbols.MANUALLY_ENVIROMENT_SETTING);
  EXPECT_FALSE(settings.DebugSymbols.DEBUG_ADOBE_ANALYTICS);

  // ElementsAre also fixes the order, which the error message below relies on for its first name.
  EXPECT_THAT(BuildSwitchNames(),
              ElementsAre("LOAD_FROM_ASSET_BUNDLES", "LOAD_LOCAL_CONFIGS", "EXPORT_NATIVE",
                          "DEBUG_ADOBE_ANALYTICS", "MANUALLY_ENVIROMENT_SETTING"));
  // Names must match letter for letter: the accepted one has ENVIROMENT, so this spelling is
  // unknown and the error lists the valid names.
  EXPECT_THAT([] { ParseBuildSwitch("MANUALLY_ENVIRONMENT_SETTING"); },
              ThrowsMessage<ArgumentError>(HasSubstr("there are LOAD_FROM_ASSET_BUNDLES, ")));
  EXPECT_THAT([] { ParseBuildSwitch("EXPORT_NATIVE=yes"); },
              ThrowsMessage<ArgumentError>(HasSubstr("on or off, not 'yes'")));
}

}  // namespace
}  // namespace miravo
