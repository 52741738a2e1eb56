/*
 * Checks the service that turns collectible requests into HTTP calls and their answers into
 * events, pages and error panels. A test starts a fetch or a post, answers it through the fake
 * API, awaits the task and then looks at the recorded outcomes and the panel stack. The order
 * matters: a request has to be answered before its task is awaited, because the fake API settles
 * nothing by itself.
 */
#include "gameplay/collectible/CollectibleFixture.h"

namespace miravo {
namespace {

/// The outcomes that the service raises, as their text forms, or "none".
struct Outcomes : Object {
  void Fetched(const std::optional<CollectiblesDTO>& reply) { fetched.push_back(Text(reply)); }
  void Posted(const std::optional<CollectiblesDTO>& reply) { posted.push_back(Text(reply)); }
  static std::string Text(const std::optional<CollectiblesDTO>& reply) {
    return reply ? reply->ToString() : "none";
  }

  std::vector<std::string> fetched;
  std::vector<std::string> posted;
};

class CollectibleNativeServiceTest : public CollectibleTest {
 protected:
  // The binding has to precede Start and the resolve. Both handlers are added before a test sends
  // its first request, so no outcome is missed.
  CollectibleNativeServiceTest() {
    _container->Bind<CollectibleNativeService>().AsInterfacesAndSelf();
    Start();
    _service = _container->Resolve<ICollectibleNativeService>();
    _service->OnSetCollectiblesResponse().Add(_outcomes.Get(), &Outcomes::Fetched);
    _service->OnUpdateCollectibleResponse().Add(_outcomes.Get(), &Outcomes::Posted);
  }

  Ref<ICollectibleNativeService> _service;
  // Must stay declared above the two references below: members are initialised in declaration
  // order, and the references bind to vectors inside this object.
  Ref<Outcomes> _outcomes = Make<Outcomes>();
  std::vector<std::string>& fetched = _outcomes->fetched;
  std::vector<std::string>& posted = _outcomes->posted;
};

constexpr std::string_view kTwoBadges =
    R"({"collectibles": [{"name": "Arch", "type": "badge"}, {"name": "Tower", "type": "badge"}]})";

TEST_F(CollectibleNativeServiceTest, WithTheFeatureOffNothingIsSentAndBothOutcomesAreNone) {
  _flags->isCollectibleOn = false;
  // No answer is given here, so the await ends only because the service completes the request
  // without sending it.
  Await(_service->GetCollectiblesRequest());
  Await(_service->PostCollectiblesRequest("Arch", "badge"));
  EXPECT_TRUE(_api->calls.empty());
  EXPECT_EQ(fetched, std::vector<std::string>{"none"});
  EXPECT_EQ(posted, std::vector<std::string>{"none"});
  EXPECT_TRUE(Panels().empty());
}

TEST_F(CollectibleNativeServiceTest, AFetchGivesTheCollectionOfItsAnswer) {
  const Task<> fetch = _service->GetCollectiblesRequest();
  // The call is there before the task is awaited, so the request goes out as soon as the method is
  // called.
  ASSERT_EQ(_api->calls.size(), 1u);
  EXPECT_EQ(_api->calls[0].request.method, "GET");
  EXPECT_EQ(_api->calls[0].request.url, "/collectible/svc/collection/");
  EXPECT_FALSE(_api->calls[0].request.data);
  _api->Answer(200, kTwoBadges);
  Await(fetch);
  EXPECT_EQ(fetched,
            std::vector<std::string>{
                "{collectibles: [{name: Arch, type: badge}, {name: Tower, type: badge}]}"});
  EXPECT_TRUE(posted.empty());
}

TEST_F(CollectibleNativeServiceTest,
       APostShowsTheLoadingPageUntilItsAnswerAndCountsA400AsAnswered) {
  const Task<> post = _service->PostCollectiblesRequest("Arch", "badge");
  ASSERT_EQ(_api->calls.size(), 1u);
  EXPECT_EQ(_api->calls[0].request.method, "POST");
  EXPECT_EQ(_api->calls[0].request.url, "/uds/svc/collectibles/");
  EXPECT_EQ(_api->calls[0].request.data, R"({"collectibles":[{"name":"Arch","type":"badge"}]})");
  EXPECT_EQ(_service->OnProgressCollectibleId(), "Arch");
  // Reading the stack also runs a frame, in which the loading page gets to open.
  EXPECT_EQ(Panels(), std::vector<std::string>{"Loading"});

  _api->Answer(400, kTwoBadges);
  Await(post);
  EXPECT_EQ(_service->OnProgressCollectibleId(), "");
  EXPECT_EQ(posted.size(), 1u);
  // A 400 that carries a collection is passed on like a success, with no error panel.
  EXPECT_NE(posted[0], "none");
  EXPECT_TRUE(fetched.empty());
  EXPECT_TRUE(Panels().empty());
}

TEST_F(CollectibleNativeServiceTest, TheLoadingPageClosesEvenWhenTheAnswerComesBeforeItHasOpened) {
  // Slows loading, so that the answer below arrives while the page is still on its way.
  Loader()->loadFrames = 5;
  const Task<> post = _service->PostCollectiblesRequest("Arch", "badge");
  _api->Answer(200, kTwoBadges);
  Await(post);
  // Ten frames outlast the five of the load, so a page that opened late and stayed would be seen.
  RunFrames(10);
  EXPECT_TRUE(Panels().empty());
}

TEST_F(CollectibleNativeServiceTest, AFailedPostShowsItsErrorAndRetriesTheSamePost) {
  const Task<> post = _service->PostCollectiblesRequest("Arch", "badge");
  _api->Answer(500);
  Await(post);
  EXPECT_EQ(posted, std::vector<std::string>{"none"});
  EXPECT_TRUE(fetched.empty());

  ErrorMessage shown = ShownError();
  EXPECT_EQ(shown.Title, "POST_500");
  EXPECT_TRUE(shown.ShowCloseButton);
  EXPECT_TRUE(shown.NoAction);
  // The retry sends the same body under a new request id, so its answer cannot be taken for that
  // of the first call.
  shown.YesAction();
  ASSERT_EQ(_api->calls.size(), 2u);
  EXPECT_EQ(_api->calls[1].request.data, _api->calls[0].request.data);
  EXPECT_NE(_api->calls[1].request.request_id, _api->calls[0].request.request_id);
}

/// What a failed fetch shows, by the status and error code of its answer.
TEST_F(CollectibleNativeServiceTest, AFailedFetchShowsThePanelThatTheMappingGivesItsStatus) {
  struct Case {
    int32_t status;
    std::string_view errorCode;
    std::string_view title;
    /// What its yes button does: "login", "fetch" or "leave".
    std::string_view yes;
  };
  // E9 has no entry under 500 and falls back to Default, while E7 has its own. 404 is not mapped
  // for the fetch and gives the unexpected error; 418 gives it too, although the mapping lists a
  // title for it.
  for (const Case& test :
       {Case{401, "", "GET_401", "login"}, Case{500, "E9", "GET_500", "fetch"},
        Case{500, "E7", "GET_500_E7", "fetch"}, Case{404, "", "UNEXPECTED", "leave"},
        Case{418, "", "UNEXPECTED", "leave"}}) {
    SCOPED_TRACE(test.status);
    // Calls and logins add up over the rounds, so each round compares differences.
    const size_t callsBefore = _api->calls.size();
    const int loginsBefore = _login->logins;
    const Task<> fetch = _service->GetCollectiblesRequest();
    _api->Answer(test.status, "null", test.errorCode);
    Await(fetch);
    // A retry from an earlier round may have added its own outcome, so only the latest one is
    // compared.
    EXPECT_EQ(fetched.back(), "none");

    ErrorMessage shown = ShownError();
    EXPECT_EQ(shown.Title, test.title);
    EXPECT_FALSE(shown.ShowCloseButton);
    // The no action is what tells a panel with a choice from one that can only be left.
    EXPECT_EQ(static_cast<bool>(shown.NoAction), test.yes != "leave");
    if (test.yes != "leave") shown.YesAction();
    EXPECT_EQ(_login->logins - loginsBefore, test.yes == "login" ? 1 : 0);
    // A retry makes two calls in the round: the failed fetch and the one its yes button sends.
    EXPECT_EQ(_api->calls.size() - callsBefore, test.yes == "fetch" ? 2u : 1u);
    // The retry must not stay open: `Answer` serves the oldest open call, so the next round's
    // answer would go to it and that round's own fetch would never finish.
    if (test.yes == "fetch") _api->Answer(200, kTwoBadges);
    // Clears the stack, so the next round cannot read this round's panel.
    Await(Ui()->DestroyAllPanels());
  }
}

TEST_F(CollectibleNativeServiceTest, AMappingWithoutTheEndpointsLogsTheFaultAndShowsNothing) {
  // This replaces the mapping after the service was resolved, so the test relies on it being read
  // no earlier than the fetch.
  _config->Set<ErrorMessageMapping>(R"({"Endpoints": {}})");
  const Task<> fetch = _service->GetCollectiblesRequest();
  _api->Answer(404);
  Await(fetch);
  RunFrames(2);
  EXPECT_TRUE(Panels().empty());
  const auto errors = TakeErrors();
  // One error is expected although two lookups fail, the fetch's own entry and the fallback; the
  // log names the fallback.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("UnexpectedError"), std::string::npos);
}

}  // namespace
}  // namespace miravo
