#include "shell/ShellTest.h"
#include "content/config/StoryBookConfig.h"

namespace miravo {
namespace {

class PureGameStarterTest : public ShellTest {
 protected:
  PureGameStarterTest() { StartClient(); }

  void AwaitScene(const std::string& name) {
    RunInRealTimeUntil([&] { return CurrentScene() == name; });
  }
  /// Gives the world handler the time to fetch and choose.
  void Settle() {
    RunInRealTimeUntil([&] { return _bookShelfRequests > 0; });
    RunFrames(10);
  }
};

TEST_F(PureGameStarterTest, TheWorldWaitsForTheEndpointAndTheSceneForTheStoredStorybook) {
  Send("SetArWorld", "Magic");
  RunFrames(5);
  EXPECT_EQ(_bookShelfRequests, 0);
  Send("SetAppLanguage", "en-US");
  EXPECT_EQ(CurrentScene(), "ClientStart");
  Send("SetCdnEndpoint", CdnEndpoint());
  AwaitScene("Main");
  EXPECT_EQ(_bookShelfRequests, 1);
  EXPECT_EQ(Setting().Language, Language::enUS);
  EXPECT_EQ(Setting().ExternalCdnEndPoint, CdnEndpoint());
  EXPECT_EQ(Setting().StoryBookConfig->ArWorldName(), "park");
  RunFrames(2);
  EXPECT_THAT(TakeSentActions(), Contains("UnityInitializeFinish"));
  TakeErrors();
}

}  // namespace
}  // namespace miravo
