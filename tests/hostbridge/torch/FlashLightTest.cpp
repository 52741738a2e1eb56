/*
 * Drives the torch provider against the simulated Java side of an Android phone, whose camera list
 * shows whether a torch is lit and how strongly. A camera has to be chosen before switching;
 * without one the provider logs a warning and lights nothing. A level is turned into a whole
 * strength, and a call the system refuses ends as a logged error.
 */
#include "hostbridge/torch/StandaloneFlashLightProvider.h"
#include "player/phone/SimulatedPhone.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

class FlashLightTest : public AppTest {
 protected:
  FlashLightTest()
      : _java(SimulatedPhone::Install(
                  {.platform = PhonePlatform::Android, .dataFolder = Folder() / "phone"})
                  .Java()) {}

  // Changes to `_java` that a test needs from the outset go before this call, as Initialize
  // already asks for the greatest strength.
  Ref<StandaloneFlashLightProvider> Start() {
    auto provider = Make<StandaloneFlashLightProvider>();
    provider->Initialize();
    return provider;
  }

  SimulatedJava& _java;
};

TEST_F(FlashLightTest, TheTorchStaysOffUntilACameraWithATorchIsChosen) {
  const auto torch = Start();
  torch->SetFlashLight(true);
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("No camera device is set."));
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Torch is enabled."));

  torch->SetOperatingCamera("Camera 0");
  torch->SetFlashLight(true);
  EXPECT_TRUE(_java.cameras[0].isTorchOn);
  EXPECT_THAT(TakeLog(LogLevel::Info),
              testing::IsSupersetOf({"Trying to set camera device to `Camera 0`.",
                                     "Operating camera is set to Camera 0."}));

  // Choosing a camera without a torch also drops the earlier choice. Switching off then only
  // warns, and camera 0 stays lit.
  torch->SetOperatingCamera("1");
  torch->SetFlashLight(false);
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("No camera device is set."));
  EXPECT_TRUE(_java.cameras[0].isTorchOn);
}

TEST_F(FlashLightTest, ALevelIsAShareOfTheGreatestStrengthRoundedHalfToEven) {
  // The greatest strength is 5: 0.5 gives 2.5 and rounds to 2, 0.3 gives 1.5 and also rounds to 2,
  // 0.7 gives 3.5 and rounds to 4. Rounding half up would make the first one 3.
  const std::pair<float, int> cases[] = {{0.5f, 2}, {0.3f, 2}, {0.7f, 4}, {1.0f, 5}};
  const auto torch = Start();
  torch->SetOperatingCamera("Camera 0");
  for (const auto& [level, strength] : cases) {
    torch->SetFlashLightLevel(level);
    EXPECT_EQ(_java.cameras[0].strength, strength) << level;
  }
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Torch level is set to 0.3."));
}

TEST_F(FlashLightTest, AStrengthThatTheSystemRefusesIsLogged) {
  _java.cameras[0].maxStrength.reset();
  const auto torch = Start();
  torch->SetOperatingCamera("0");
  // The greatest strength is then 1, and half of it rounds to 0.
  torch->SetFlashLightLevel(0.5f);
  EXPECT_FALSE(_java.cameras[0].isTorchOn);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("strength 0 is out of range")));
}

TEST_F(FlashLightTest, WithoutStrengthsTheTorchStillSwitches) {
  // This level has neither the strength key nor the strength call. The missing key is logged
  // during Start, the missing call only once a level is set; plain switching works and gives full
  // strength.
  _java.sdkLevel = 30;
  const auto torch = Start();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("FLASH_TORCH_STRENGTH_MAX_LEVEL")));
  torch->SetOperatingCamera("Camera 0");
  torch->SetFlashLight(true);
  EXPECT_EQ(_java.cameras[0].strength, 5);
  torch->SetFlashLightLevel(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("turnOnTorchWithStrengthLevel")));
}

}  // namespace
}  // namespace miravo
