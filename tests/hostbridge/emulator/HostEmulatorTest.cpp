/*
 * Runs the bridge against the built-in emulator, which answers in place of a real host. Requests
 * go out through the broker, the emulator replies through the usual receiver, and the services
 * under test read those replies as they would on a device. Long replies are cut into fragments on
 * the way in and joined again before delivery. Some replies arrive as events, so those tests run
 * frames before they look.
 */
#include "gameplay/collectible/CollectiblesDTO.h"
#include "hostbridge/HostBridgeTest.h"
#include "hostbridge/api/NativeApiManager.h"
#include "hostbridge/emulator/StubNativeLocation.h"
#include "hostbridge/emulator/StubNativeSide.h"
#include "hostbridge/location/LocationProvider.h"
#include "hostbridge/location/LocationUtility.h"
#include "hostbridge/login/LogInNativeService.h"
#include "platform/core/base/Base64.h"
#include "platform/core/base/Utf8.h"
#include "platform/io/settings/StoredSettings.h"

namespace miravo {
namespace {

class HostEmulatorTest : public HostBridgeTest {
 protected:
  HostEmulatorTest() : HostBridgeTest(Host::Emulator) {}

  // Suits an action that has a reply, since the broker throws for one that cannot be awaited.
  std::string Ask(std::string action, std::string value = "") {
    return Await(broker.SendMessageToNativeAsync(MessageJson(std::move(action), std::move(value))));
  }

  /// The envelopes that the emulator handed the receiver, as its log shows them.
  std::vector<MessageJson> TakeInjected() {
    // The prefix must match the emulator's log wording exactly, or no envelope is found. Reading
    // takes the Info lines away, so a later call sees just the newer ones.
    constexpr std::string_view kPrefix = "Message Json in stub native = ";
    std::vector<MessageJson> injected;
    for (const std::string& line : TakeLog(LogLevel::Info)) {
      if (line.starts_with(kPrefix))
        injected.push_back(MessageJson::Parse(line.substr(kPrefix.size())));
    }
    return injected;
  }
};

TEST_F(HostEmulatorTest, CutsALongReplyIntoFragmentsBetweenCharacters) {
  std::vector<std::string> heard;
  broker.OnReceivedArWorld.Add(&owner, [&](const std::string& value) { heard.push_back(value); });
  const std::string wheel = "🎡";
  // The limit is 800 UTF-16 units, and the wheel takes two. After 799 letters it would straddle
  // the limit, so the first fragment stops at 799 and the second holds 2 + 1 = 3. The last case
  // has 400 + 3 + 397 = 800 units before the wheel but 806 bytes, so a count in bytes would cut it
  // too early.
  const std::pair<std::string, std::vector<size_t>> cases[] = {
      {std::string(800, 'a'), {800}},
      {std::string(801, 'a'), {800, 1}},
      {std::string(1600, 'a'), {800, 800}},
      {std::string(799, 'a') + wheel + "b", {799, 3}},
      {std::string(400, 'a') + "摩天輪" + std::string(397, 'b') + wheel, {800, 2}},
  };
  for (const auto& [value, units] : cases) {
    StubNativeSide::SendMessageToUnity("SetArWorld", value, "group");
    const auto injected = TakeInjected();
    ASSERT_EQ(injected.size(), units.size()) << Utf16Length(value);
    for (size_t index = 0; index < units.size(); ++index) {
      EXPECT_TRUE(IsValidUtf8(injected[index].value));
      EXPECT_EQ(Utf16Length(injected[index].value), units[index]);
      // An uncut message carries index 0 and total 0, not total 1; 801 letters give indexes 0 and
      // 1 with total 2.
      EXPECT_EQ(injected[index].total, units.size() == 1 ? 0 : static_cast<int>(units.size()));
      EXPECT_EQ(injected[index].index, units.size() == 1 ? 0 : static_cast<int>(index));
    }
    RunFrames();
    EXPECT_THAT(heard, ElementsAre(value));
    heard.clear();
  }
}

TEST_F(HostEmulatorTest, LogsInAndNeverLogsTheFakeToken) {
  LogInNativeService login;
  login.Initialize();
  std::vector<LoginResponseDTO> results;
  login.OnLoginResultResponse().Add(&owner,
                                    [&](const LoginResponseDTO& r) { results.push_back(r); });

  EXPECT_TRUE(Await(login.RequestIsLoggedInAsync()));
  login.DoLogin();
  RunFrames();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, "200");
  EXPECT_EQ(results[0].token, "kqpvnrmwt");
  EXPECT_EQ(results[0].data, std::nullopt);
  // The log is read after the login reply has been handled, so it covers the lines written on both
  // the way out and the way in.
  for (const std::string& line : TakeLog(LogLevel::Info)) {
    EXPECT_THAT(line, testing::Not(HasSubstr("kqpvnrmwt"))) << line;
  }
  login.Dispose();
}

TEST_F(HostEmulatorTest, RemembersTheMapConsentInTheStoredSettings) {
  // With nothing stored yet the answer is false, and setting the consent replies with the value
  // set.
  EXPECT_EQ(Ask("GetBaiduMapPermissionRequest"), "false");
  EXPECT_EQ(Ask("SetBaiduMapPermissionRequest", "true"), "true");
  EXPECT_EQ(Ask("GetBaiduMapPermissionRequest"), "true");

  // A second settings object on the same file shows that the consent reached the disk and not just
  // the memory of the first.
  const StoredSettings nextRun(Folder() / StoredSettings::kFileName);
  EXPECT_EQ(nextRun.GetText("MIRAVO_BaiduMapPermission"), "true");
}

TEST_F(HostEmulatorTest, GivesTheDefaultPositionUntilADebugToolPinsAnother) {
  // A new provider is made for each reading, so a pinned position has to be kept outside it. The 5
  // metre margin leaves room for the conversion between coordinate systems.
  const auto located = [&] { return Await(LocationProvider().GetLocation()); };
  Location location = located();
  EXPECT_LT(LocationUtility::Distance(location.Lat, location.Lng, 22.249176, 114.168285), 5);

  StubNativeLocation().SetLocation({22.3, 114.2, 0});
  location = located();
  EXPECT_LT(LocationUtility::Distance(location.Lat, location.Lng, 22.3, 114.2), 5);
  // The pin is read back through another stub object and without conversion, so it can be compared
  // exactly.
  EXPECT_EQ(StubNativeLocation().GetLocation().Lat, 22.3);
}

TEST_F(HostEmulatorTest, GivesTheFixedCollectibleConfiguration) {
  // The reply is base64 around JSON, so it is decoded before it is parsed.
  const auto config = FromJson<CollectiblesDTO>(DecodeBase64(Ask("LoadCollectibleConfig")));
  ASSERT_EQ(config.collectibles->size(), 3u);
  for (const auto& item : *config.collectibles) {
    // value_or turns a missing name into an empty one, so both fail the same check.
    EXPECT_FALSE(item.name.value_or("").empty());
    EXPECT_EQ(item.type, "badge");
  }
}

TEST_F(HostEmulatorTest, AnswersApiCallsFromItsRoutesAndFailsTheCallerForAnyOther) {
  NativeApiManager api;
  api.Initialize();
  NativeHttpAPIRequest get;
  get.method = "GET";
  get.url = "/collectible/svc/collection/";
  const auto collection = Await(api.SendRequestAsync<CollectiblesDTO>(get));
  EXPECT_EQ(collection.request_id, get.request_id);
  EXPECT_EQ(collection.statusCode, 200);
  ASSERT_EQ(collection.data.data.collectibles->size(), 2u);
  EXPECT_EQ(collection.data.data.collectibles->at(1).name, "Flurrit");

  NativeHttpAPIRequest post;
  post.method = "POST";
  post.url = "/uds/svc/collectibles/";
  // The POST route sends the posted collectibles back, so this name must return in the answer.
  post.data = R"({"collectibles": [{"name": "Lanternfall Arch", "type": "badge"}]})";
  const auto echo = Await(api.SendRequestAsync<CollectiblesDTO>(post));
  EXPECT_EQ(echo.data.data.collectibles->at(0).name, "Lanternfall Arch");

  // The URL is the one that POST accepts, so the method takes part in choosing a route. The error
  // is kept in the task and appears at Get, not at the send.
  NativeHttpAPIRequest unknown;
  unknown.method = "DELETE";
  unknown.url = "/uds/svc/collectibles/";
  const auto refused = api.SendRequestAsync<CollectiblesDTO>(unknown);
  EXPECT_THAT([&] { refused.Get(); },
              ThrowsMessage<NotSupportedError>("Unsupported API Call Received on StubNative"));
  EXPECT_THAT(TakeLog(LogLevel::Warning), Contains(HasSubstr("answering an API call itself")));
  api.Dispose();
}

}  // namespace
}  // namespace miravo
