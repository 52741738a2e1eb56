/*
 * Checks the login service, which turns host replies into a flag or a login result, and the two
 * ways a storybook start reaches the app's listeners: directly from given values, or again from
 * the stored settings on a scene switch. Messages are queued first and heard when frames run. The
 * login tests also hold that the token stays out of logs and errors.
 */
#include "hostbridge/HostBridgeTest.h"
#include "hostbridge/login/LogInNativeService.h"
#include "hostbridge/login/StorybookStarterNativeService.h"
#include "platform/inject/Container.h"
#include "shell/startup/UserGlobalSetting.h"

namespace miravo {
namespace {

class LogInNativeServiceTest : public HostBridgeTest {
 protected:
  // The handlers write into members of this fixture, and the destructor disposes of the service
  // while those members still exist.
  LogInNativeServiceTest() {
    login->Initialize();
    login->OnIsLoggedInResponse().Add(&owner,
                                      [this](bool isLoggedIn) { heard.push_back(isLoggedIn); });
    login->OnLoginResultResponse().Add(
        &owner, [this](const LoginResponseDTO& response) { results.push_back(response); });
  }
  ~LogInNativeServiceTest() override { login->Dispose(); }

  const Ref<LogInNativeService> login = Make<LogInNativeService>();
  std::vector<bool> heard;
  std::vector<LoginResponseDTO> results;
};

TEST_F(LogInNativeServiceTest, OnlyTrueInAnyLetterCaseIsLoggedIn) {
  // Text other than true, even an empty reply, counts as logged out and is not an error.
  const std::pair<std::string, bool> cases[] = {
      {"true", true}, {"TRUE", true}, {"True", true}, {"yes", false}, {"", false}, {"false", false},
  };
  for (const auto& [reply, expected] : cases) {
    const Task<bool> asked = login->RequestIsLoggedInAsync();
    EXPECT_EQ(TakeSent().at(0).action, "IsLoggedIn");
    FromHost("SetIsLoggedIn", reply);
    EXPECT_EQ(Await(asked), expected) << reply;
    // The awaited reply also raises the service's own event, so listeners learn of it along with
    // the caller.
    EXPECT_THAT(heard, ElementsAre(expected)) << reply;
    heard.clear();
  }

  login->RequestIsLoggedIn();
  EXPECT_EQ(TakeSent().at(0).action, "IsLoggedIn");
  FromHost("SetIsLoggedIn", "True");
  RunFrames();
  EXPECT_THAT(heard, ElementsAre(true));
}

TEST_F(LogInNativeServiceTest, ReadsTheLoginResultAndNeverLogsTheToken) {
  login->DoLogin();
  EXPECT_EQ(TakeSent().at(0).action, "DoLogin");

  FromHost("SetLoginResponse", "{\"code\": \"200\", \"token\": \"s3cr3t-t0ken\", \"data\": \"x\"}");
  // This text is no JSON but contains the token, so the error message must not quote its input.
  FromHost("SetLoginResponse", "not json s3cr3t-t0ken");
  FromHost("SetLoginResponse", R"({"code": "200"})");
  // A failing message ends delivery for its frame. The first two replies use up one frame, the
  // good third one needs the next.
  RunFrames(3);

  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].token, "s3cr3t-t0ken");
  // The text form leaves the token out, so it can be logged.
  EXPECT_EQ(results[0].ToString(), "Code: 200, Data: x");
  EXPECT_EQ(results[1].code, "200");
  EXPECT_EQ(results[1].token, std::nullopt);
  EXPECT_EQ(results[1].data, std::nullopt);

  const auto errors = TakeErrors();
  EXPECT_THAT(errors, ElementsAre(HasSubstr("JsonError")));
  const auto lines = TakeLog(LogLevel::Info);
  EXPECT_THAT(lines, Contains("Login Response: 200"));
  for (const auto& line : lines) EXPECT_THAT(line, testing::Not(HasSubstr("s3cr3t"))) << line;
  for (const auto& line : errors) EXPECT_THAT(line, testing::Not(HasSubstr("s3cr3t"))) << line;
}

class StorybookStarterTest : public HostBridgeTest {
 protected:
  StorybookStarterTest() {
    // Pointers are listed so that the handlers go on the broker's own events. One shared list
    // shows the order across all four.
    for (auto* event : {&broker.OnReceivedAppLanguage, &broker.OnReceivedCdnEndpoint,
                        &broker.OnReceivedAccountType, &broker.OnReceivedArWorld}) {
      event->Add(&owner, [this](const std::string& value) { heard.push_back(value); });
    }
  }

  std::vector<std::string> heard;
};

TEST_F(StorybookStarterTest, DeliversTheFourStartMessagesInOrderOnOneTurn) {
  // The starter is a temporary and is gone before the frame runs, so the queued messages must not
  // depend on it.
  StorybookStarterNativeService().StartStorybook("en-US", "https://cdn", "Guest", "harbour");
  EXPECT_THAT(heard, IsEmpty());
  RunFrames();
  EXPECT_THAT(heard, ElementsAre("en-US", "https://cdn", "Guest", "harbour"));

  StorybookStarterNativeService().CloseNativeLoader();
  EXPECT_EQ(TakeSent().at(0).action, "CloseNativeLoader");
}

TEST_F(StorybookStarterTest, ASwitchReturnsToTheClientStartSceneAndReplaysTheRunsSettings) {
  const auto provider = Make<UserGlobalSettingProvider>();
  const auto container = Make<Container>();
  // The receiver takes the settings from this provider, so the injection has to come before the
  // scene switch.
  container->BindInstance(provider);
  container->Inject(*receiver);

  WriteFile("Scenes/Gate.scene", R"({"children": [{"name": "Turnstile"}]})");
  const auto storybook = Make<StoryBookConfig>(
      FromJson<StoryBookConfig>(R"({"SceneMapping": {"CLIENT_START": "Gate"}})"));
  // A reference to the provider's own setting, so that later changes to the account type are seen
  // by the receiver.
  UserGlobalSetting& setting = *provider->GetUserGlobalSetting();
  setting.StoryBookConfig = storybook;
  setting.ExternalCdnEndPoint = "https://cdn";
  setting.Language = Language::zhHK;

  for (const auto [account, spelt] :
       {std::pair{AccountType::LoggedIn, "Logged_In"}, std::pair{AccountType::Guest, "Guest"}}) {
    setting.AccountType = account;
    // Leaves the start scene, so that the second round has to load it again and cannot pass on the
    // first round's result.
    LoadScene();
    receiver->LoadStorybookSceneAsync("harbour");
    RunUntil([&] { return heard.size() == 4; });
    EXPECT_EQ(AppWide<SceneManager>().Current().name, "Gate");
    // The language goes out as the enumerator's name, zhHK without a hyphen, while LoggedIn is
    // spelt with an underscore. The argument of the switch comes last.
    EXPECT_THAT(heard, ElementsAre("zhHK", "https://cdn", spelt, "harbour"));
    heard.clear();
  }
}

}  // namespace
}  // namespace miravo
