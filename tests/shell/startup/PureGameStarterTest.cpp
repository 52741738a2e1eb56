/*
 * Plays the host's part in starting a game: it sends messages with the language, the endpoint, the
 * account type and the world, and watches which scene and storybook result. A world is acted on
 * once the language and a real endpoint are there; the bookshelf is then fetched, a storybook
 * chosen and stored, and the main scene loaded. When no storybook can be chosen, an error is
 * logged and the client stays in its start scene. Server failures and being offline are covered as
 * well, with the built-in bookshelf in use.
 */
#include "content/config/StoryBookConfig.h"
#include "shell/ShellTest.h"

namespace miravo {
namespace {

class PureGameStarterTest : public ShellTest {
 protected:
  PureGameStarterTest() { StartClient(); }

  void AwaitScene(const std::string& name) {
    RunInRealTimeUntil([&] { return CurrentScene() == name; });
  }
  /// The errors of the world handler, once it has logged one.
  std::vector<std::string> AwaitErrors() {
    // TakeErrors empties the log, so what each poll takes is gathered here; otherwise the errors
    // that end the wait would be lost to the caller.
    std::vector<std::string> errors;
    RunInRealTimeUntil([&] {
      std::ranges::move(TakeErrors(), std::back_inserter(errors));
      return !errors.empty();
    });
    return errors;
  }
  // Reaching the main scene online starts an update that fails in these tests. Its errors are
  // waited for and dropped, so that they do not turn up among later ones.
  void ForgetUpdateErrors() { AwaitUpdateFailure(); }
};

TEST_F(PureGameStarterTest, TheWorldWaitsForTheEndpointAndTheSceneForTheStoredStorybook) {
  Send("SetArWorld", "Magic");
  RunFrames(5);
  // The world came first, so the five frames pass without a request. The language that follows is
  // not enough either.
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
  ForgetUpdateErrors();
}

TEST_F(PureGameStarterTest, LanguagesAreValueNamesOrHostCodes) {
  // Value names are accepted in upper and lower case, as "NONE" and "none" show, and so are the
  // numbers of existing values. Host codes such as "en-US" have to match exactly, so "EN-US" is
  // refused below.
  const struct {
    const char* text;
    Language language;
  } accepted[] = {{"ja", Language::ja},     {"ko", Language::ko},      {"enUS", Language::enUS},
                  {"NONE", Language::NONE}, {"en-US", Language::enUS}, {"zh-HK", Language::zhHK},
                  {"zhCN", Language::zhCN}, {"none", Language::NONE},  {"3", Language::zhCN}};
  for (const auto& [text, language] : accepted) {
    Send("SetAppLanguage", text);
    EXPECT_EQ(Setting().Language, language) << text;
  }
  for (const char* text : {"EN-US", "en", "", "9", "-1", "4096", "fr-FR"}) {
    EXPECT_THAT([&] { Send("SetAppLanguage", text); },
                ThrowsMessage<ArgumentOutOfRangeError>(HasSubstr("is not supported!")))
        << text;
    // "3" was the last accepted text, so the language still being zhCN shows that a refused one
    // changes nothing.
    EXPECT_EQ(Setting().Language, Language::zhCN) << text;
  }
}

TEST_F(PureGameStarterTest, AccountTypesAreKeptAcrossAVisitAndNeverChangeTheScene) {
  Send("SetAccountType", "Guest");
  // Unlike language names, account types are matched by case, and a refused one leaves the earlier
  // value in place.
  EXPECT_THAT([&] { Send("SetAccountType", "guest"); },
              ThrowsMessage<ArgumentError>(HasSubstr("Account state is not supported!")));
  EXPECT_EQ(Setting().AccountType, AccountType::Guest);

  Setting().QuickStart = true;
  Send("SetAppLanguage", "ko");
  Send("SetCdnEndpoint", "");
  // Starting the client again clears the language and the endpoint but keeps the account type and
  // QuickStart.
  StartClient();
  EXPECT_EQ(Setting().AccountType, AccountType::Guest);
  EXPECT_TRUE(Setting().QuickStart);
  EXPECT_EQ(Setting().Language, Language::NONE);
  EXPECT_EQ(Setting().ExternalCdnEndPoint, "");

  // An empty endpoint counts as received, but the world still waits for a real one.
  Send("SetAppLanguage", "ko");
  Send("SetCdnEndpoint", "");
  Send("SetAccountType", "Logged_In");
  Send("SetArWorld", "Magic");
  RunFrames(10);
  EXPECT_EQ(_bookShelfRequests, 0);
  EXPECT_EQ(CurrentScene(), "ClientStart");
}

TEST_F(PureGameStarterTest, AWorldChoosesTheFirstStorybookThatListsItInAnyCase) {
  const struct {
    const char* world;
    const char* arWorldName;
  } cases[] = {{"SHARED", "park"}, {"magic", "park"}, {"Other", "second"}};
  for (const auto& [world, arWorldName] : cases) {
    _bookShelfRequests = 0;
    SendStart(world);
    AwaitScene("Main");
    EXPECT_EQ(Setting().StoryBookConfig->ArWorldName(), arWorldName) << world;
    ForgetUpdateErrors();
    // Goes back to the start scene, so the next wait for "Main" cannot be met by the scene of this
    // pass.
    StartClient();
  }
}

TEST_F(PureGameStarterTest, OfTwoWorldsSentTogetherTheLaterIsTheOneLoaded) {
  SendStart("other");
  Send("SetArWorld", "Magic");
  AwaitScene("Main");
  // Both fetched the bookshelf, but only the later chose and stored a storybook, and the scene was
  // loaded once, from it.
  EXPECT_EQ(_bookShelfRequests, 2);
  const auto chosen = TakeLog(LogLevel::Info);
  EXPECT_THAT(chosen, Contains(HasSubstr("storybookName: magic")));
  EXPECT_THAT(chosen, Not(Contains(HasSubstr("storybookName: second"))));
  // Leaves time for a late result of the first world to overwrite the choice, which the next line
  // rules out.
  RunFrames(10);
  EXPECT_EQ(Setting().StoryBookConfig->ArWorldName(), "park");
  ForgetUpdateErrors();
}

TEST_F(PureGameStarterTest, AStorybookWhoseConditionsFailStartsItsFallback) {
  // This world's own storybook fails its conditions, so the one stored is its fallback, "second".
  SendStart("gated");
  AwaitScene("Main");
  EXPECT_EQ(Setting().StoryBookConfig->ArWorldName(), "second");
  // Offline, the update asks nothing either.
  RunFrames(10);
  TakeErrors();
}

TEST_F(PureGameStarterTest, WhatChoosesNoStorybookLogsAndLeavesTheClientStartScene) {
  // Nothing here sets this key, so the condition fails for any storybook that takes the base
  // setting, and a fallback is looked for.
  constexpr std::string_view kGate =
      R"("Conditions": [{"PlayerPrefsCondition": {"Key": "never-set", "StringValue": "x"}}])";
  // In the second case a falls back to b and b to a, which has to end in an error and not in an
  // endless search. In the fourth, b exists but lists no entry ids, so its name alone does not
  // find it. The last bookshelf is cut short and fails as JSON.
  const struct {
    std::string bookShelf;
    const char* world;
    const char* error;
  } cases[] = {
      {std::string(kBookShelf), "nowhere", "VantorEntryId : nowhere is not found"},
      {Format(R"({{"BaseSetting": {{{0}}}, "Storybooks": {{
          "a": {{"VantorEntryIds": ["a"], "MergeSettings": [{{"MergeType": "Merge",
                 "Data": {{"FallBackArWorldName": "b"}}}}]}},
          "b": {{"VantorEntryIds": ["b"], "MergeSettings": [{{"MergeType": "Merge",
                 "Data": {{"FallBackArWorldName": "a"}}}}]}}}}}})",
              kGate),
       "a", "StorybookName : a is a fallback of itself"},
      {Format(R"({{"BaseSetting": {{{0}}}, "Storybooks": {{"a": {{"VantorEntryIds": ["a"]}}}}}})",
              kGate),
       "a", "StorybookName : a fallbackArWorldName is null"},
      {R"({"BaseSetting": {}, "Storybooks": {"a": {"VantorEntryIds": ["a"],
          "MergeSettings": [{"MergeType": "Merge", "Data": {"FallBackArWorldName": "gone"}}]},
          "b": {}}})",
       "b", "VantorEntryId : b is not found"},
      {R"({"BaseSetting": {"SceneMapping": {"LOADING_SCENE": "Loading"}},
           "Storybooks": {"a": {"VantorEntryIds": ["a"]}}})",
       "a", "has no MAIN_MENU"},
      {R"({"BaseSetting": {}})", "a", "VantorEntryId : a is not found"},
      {R"({"Storybooks": [)", "a", "JsonError"},
  };
  for (const auto& [bookShelf, world, error] : cases) {
    StartClient();
    ServeBookShelf(bookShelf);
    SendStart(world);
    // The error comes after the messages have been sent, and it is logged instead of thrown to the
    // sender, so the test has to wait for it.
    EXPECT_THAT(AwaitErrors(), Contains(HasSubstr(error))) << world;
    // Gives a mistaken scene change time to happen before the scene is checked.
    RunFrames(2);
    EXPECT_EQ(CurrentScene(), "ClientStart") << world;
    TakeErrors();
  }
}

TEST_F(PureGameStarterTest, WithoutAnAnswerTheBuiltInBookshelfIsUsed) {
  // The server does answer, but with status 500 and no text. The request is counted, and the
  // built-in bookshelf supplies the storybook.
  ServeBookShelf("", 500);
  SendStart("Magic");
  AwaitScene("Main");
  EXPECT_EQ(_bookShelfRequests, 1);
  ForgetUpdateErrors();

  StartClient();
  _network->isOnline = false;
  SendStart("other");
  AwaitScene("Main");
  // The count is still that of the first half: offline, the bookshelf is not even requested.
  EXPECT_EQ(_bookShelfRequests, 1);
  EXPECT_EQ(Setting().StoryBookConfig->ArWorldName(), "second");
  // Offline, the update asks nothing either.
  RunFrames(10);
  TakeErrors();
}

}  // namespace
}  // namespace miravo
