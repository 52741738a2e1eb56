/*
 * Sends typed HTTP requests through the API manager and plays the host's part by handing back
 * base64 JSON envelopes. A request and its answer are tied by request_id alone, so the tests
 * answer out of order, under an unknown id, and with two requests under one id. An answer queued
 * by FromHost takes effect when frames run, which is why checks on answers follow Await, RunUntil
 * or RunFrames.
 */
#include "hostbridge/HostBridgeTest.h"
#include "hostbridge/api/NativeApiManager.h"
#include "platform/core/base/Base64.h"

namespace miravo {
namespace {

struct Badge {
  std::string name;

  MIRAVO_FIELDS(name)
};
using Badges = std::vector<Badge>;

class NativeApiManagerTest : public HostBridgeTest {
 protected:
  NativeApiManagerTest() { api->Initialize(); }
  ~NativeApiManagerTest() override { api->Dispose(); }

  static NativeHttpAPIRequest Get(std::string url) {
    NativeHttpAPIRequest request;
    request.method = "GET";
    request.url = std::move(url);
    return request;
  }

  void Answer(std::string_view json) { FromHost("SetAPIResult", EncodeBase64(json)); }
  // The body goes in as raw JSON two levels down, which is why callers read data.data and errors
  // name that path. success follows from the code: 200 gives true, 400 gives false. Doubled braces
  // are literal ones for Format.
  void Answer(const std::string& id, int statusCode, std::string_view body) {
    Answer(Format(R"({{"request_id": "{0}", "success": {1}, "statusCode": {2},)"
                  R"( "data": {{"conversationId": "c", "data": {3}}}}})",
                  id, statusCode == 200 ? "true" : "false", statusCode, body));
  }

  const Ref<NativeApiManager> api = Make<NativeApiManager>();
};

TEST_F(NativeApiManagerTest, SendsEachRequestAsAnApiCallAndMatchesAnswersById) {
  const auto first = Get("/collectible/svc/collection/");
  auto second = Get("/uds/svc/collectibles/");
  second.method = "POST";
  second.data = R"({"collectibles":[]})";
  const auto firstAnswer = api->SendRequestAsync<Badges>(first);
  const auto secondAnswer = api->SendRequestAsync<Badges>(second);

  const auto sent = TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].action, "APICall");
  EXPECT_EQ(sent[0].index, 0);
  EXPECT_EQ(sent[0].total, 0);
  EXPECT_EQ(sent[0].value,
            R"({"request_id":")" + first.request_id +
                R"(","method":"GET","url":"/collectible/svc/collection/","data":null})");

  // The answers come in reverse order with an unmatched id between them, so pairing by arrival
  // would give first the wrong badges. A 400 still completes its task, with its body parsed.
  Answer(second.request_id, 400, R"([{"name": "Ryla"}])");
  Answer("nobody-waits", 200, "[]");
  Answer(first.request_id, 200, R"([{"name": "Flurrit"}, {"name": "摩天輪"}])");
  const auto answered = Await(firstAnswer);
  EXPECT_TRUE(answered.success);
  ASSERT_EQ(answered.data.data.size(), 2u);
  EXPECT_EQ(answered.data.data[1].name, "摩天輪");

  const auto refused = Await(secondAnswer);
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.statusCode, 400);
  EXPECT_EQ(refused.data.data.at(0).name, "Ryla");
}

TEST_F(NativeApiManagerTest, AnAnswerThatDoesNotFitFailsTheCallerAndLeavesNothingWaiting) {
  auto request = Get("/collectible/svc/collection/");
  const auto answer = api->SendRequestAsync<Badges>(request);
  // This body is valid JSON but a string where a list is needed. RunUntil waits without
  // rethrowing, so that Get can be checked for the error.
  Answer(request.request_id, 200, R"("not a list")");
  RunUntil([&] { return answer.IsDone(); });
  EXPECT_THAT([&] { answer.Get(); }, ThrowsMessage<JsonError>(HasSubstr("data.data")));

  // The same id may be used again: nothing is left under it.
  const auto again = api->SendRequestAsync<Badges>(request);
  Answer(request.request_id, 200, "[]");
  EXPECT_TRUE(Await(again).success);

  const auto duplicate = api->SendRequestAsync<Badges>(request);
  // The second send under a waiting id fails its own task, with no frame run, and leaves the first
  // task to receive the answer.
  const auto twice = api->SendRequestAsync<Badges>(request);
  EXPECT_THAT([&] { twice.Get(); }, ThrowsMessage<ArgumentError>(HasSubstr("waiting already")));
  Answer(request.request_id, 200, "[]");
  EXPECT_TRUE(Await(duplicate).success);
}

TEST_F(NativeApiManagerTest, AMalformedAnswerIsAnErrorAndTheNextOneIsHandled) {
  const auto request = Get("/collectible/svc/collection/");
  const auto answer = api->SendRequestAsync<Badges>(request);
  // The bytes c3 28 are a two-byte lead without its continuation, so they pass base64 and fail as
  // UTF-8. Empty text and null decode well but give no response object.
  const std::pair<std::string, std::string> cases[] = {
      {"not base64!", "FormatError: The text is not valid Base64"},
      {EncodeBase64("{\"request_id\": \"\xc3\x28\"}"),
       "FormatError: The API response is not UTF-8"},
      {EncodeBase64(""), "InvalidDataError: Cannot parse the response json string: "},
      {EncodeBase64("null"), "InvalidDataError: Cannot parse the response json string: null"},
      {EncodeBase64("{\"request_id\": "), "JsonError"},
  };
  for (const auto& [value, error] : cases) {
    FromHost("SetAPIResult", value);
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith(error))) << value;
  }
  // No bad answer could be matched to an id, so the request is still waiting for a good one.
  EXPECT_FALSE(answer.IsDone());

  Answer(request.request_id, 200, "[]");
  EXPECT_TRUE(Await(answer).success);
}

}  // namespace
}  // namespace miravo
