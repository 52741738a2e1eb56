/*
 * Follows messages both ways across the host bridge. Incoming envelopes are checked on entry,
 * queued, joined from fragments if need be, and delivered by the broker on a later frame, either
 * to a waiting request or to an event. Outgoing ones reach a recorded host, a Java class or the
 * emulator, depending on the host that the fixture selects. Sending and entry happen at once but
 * delivery needs a frame, so the tests run frames between the two.
 */
#include <thread>

#include "hostbridge/HostBridgeTest.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/messaging/NativeMessageSender.h"
#include "hostbridge/messaging/NativeSingletonBehaviour.h"
#include "platform/core/base/Utf8.h"

namespace miravo {
namespace {

class ReceiverTest : public HostBridgeTest {
 protected:
  ReceiverTest() {
    for (auto* event : {&broker.OnReceivedAppLanguage, &broker.OnReceivedArWorld,
                        &broker.OnReceivedApiResponse}) {
      event->Add(&owner, [this](const std::string& value) { delivered.push_back(value); });
    }
  }

  static MessageJson Fragment(std::string action, std::string value, int index, int total) {
    return {std::move(action), std::move(value), "group", index, total};
  }

  std::vector<std::string> delivered;
};

TEST_F(ReceiverTest, DeliversWholeMessagesOnTheNextFrameInEntryOrder) {
  FromHost("SetAppLanguage", "zh-HK");
  FromHost("SetArWorld", "harbour");
  EXPECT_THAT(delivered, IsEmpty());

  RunFrames();
  EXPECT_THAT(delivered, ElementsAre("zh-HK", "harbour"));
}

TEST_F(ReceiverTest, JoinsFragmentsInIndexOrderWithTheActionOfTheLast) {
  // The fragments arrive as 2, 0, 1 and are joined by index, giving ABC. The group is complete
  // once the gap at 1 is filled, whatever the order.
  FromHost(Fragment("SetAPIResult", "C", 2, 3));
  FromHost(Fragment("SetAPIResult", "A", 0, 3));
  EXPECT_FALSE(receiver->IsMessageComplete("group"));
  FromHost(Fragment("SetArWorld", "B", 1, 3));
  EXPECT_TRUE(receiver->IsMessageComplete("group"));

  // The second frame shows that the joined message is not delivered twice.
  RunFrames(2);
  EXPECT_THAT(delivered, ElementsAre("ABC"));
  EXPECT_FALSE(receiver->HasPendingGroup("group"));
}

TEST_F(ReceiverTest, KeepsAGroupThatLacksAFragmentAndAClaimedTotalCostsNothing) {
  FromHost(Fragment("SetArWorld", "A", 0, 3));
  FromHost(Fragment("SetArWorld", "C", 2, 3));
  // The index is the last valid one for this total, so the fragment is accepted. Room must grow
  // with the fragments that arrive, since reserving it by the claimed total would mean two billion
  // places for one letter.
  FromHost({"SetArWorld", "Z", "huge", 1'999'999'999, 2'000'000'000});
  RunFrames(3);

  EXPECT_THAT(delivered, IsEmpty());
  EXPECT_TRUE(receiver->HasPendingGroup("group"));
  EXPECT_TRUE(receiver->HasPendingGroup("huge"));
  EXPECT_FALSE(receiver->IsMessageComplete("huge"));
}

TEST_F(ReceiverTest, RefusesWhatIsNoEnvelopeOrDoesNotFitItsGroupAndHandlesTheNext) {
  // This half group stays pending through all the refusals. A refused fragment that was stored
  // after all could complete it and show up as a second delivery.
  FromHost(Fragment("SetArWorld", "A", 0, 2));
  // The bytes e6 91 begin a three-byte character that is cut short. With total 2 the valid indexes
  // are 0 and 1, so 2 and -1 both fail. A fragment without an id fails because it cannot be put in
  // a group.
  const std::pair<std::string, std::string> cases[] = {
      {"harbour", "JsonError"},
      {R"({"action": "SetArWorld", "value": 7})", "JsonError"},
      {R"(["SetArWorld"])", "JsonError"},
      {"{\"action\": \"SetArWorld\", \"value\": \"\xe6\x91\"}", "JsonError"},
      {Fragment("SetArWorld", "B", 2, 2).ToJson(), "IndexOutOfRangeError"},
      {Fragment("SetArWorld", "B", -1, 2).ToJson(), "IndexOutOfRangeError"},
      {MessageJson("SetArWorld", "B", "other", 0, -4).ToJson(), "ArgumentOutOfRangeError"},
      {R"({"action":"SetArWorld","value":"B","index":1,"total":2})", "ArgumentNullError"},
  };
  for (const auto& [text, error] : cases) {
    try {
      // Calling the receiver directly lets the error reach the test at entry, before anything is
      // queued.
      receiver->SendMessageToDispatcher(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (...) {
      EXPECT_THAT(Describe(std::current_exception()), testing::StartsWith(error)) << text;
    }
  }
  // The negative total is refused before a group is made for its id.
  EXPECT_FALSE(receiver->HasPendingGroup("other"));

  FromHost("SetArWorld", "harbour");
  RunFrames();
  EXPECT_THAT(delivered, ElementsAre("harbour"));
}

TEST_F(ReceiverTest, AnErrorWhileDeliveringLeavesTheRestForTheNextFrame) {
  // The first failure ends its frame, so five messages take four frames: Unheard fails; ja is
  // delivered and the null id fails; the absent id fails; the empty id is delivered. Without an id
  // a whole message passes entry but fails on removal, before delivery. An empty id is a valid
  // one.
  FromHost("Unheard", "");
  FromHost("SetAppLanguage", "ja");
  receiver->SendMessageToDispatcher(
      R"({"action":"SetArWorld","value":"null id","messageId":null})");
  receiver->SendMessageToDispatcher(R"({"action":"SetArWorld","value":"absent id"})");
  FromHost(MessageJson("SetArWorld", "empty id", "", 0, 0));

  RunFrames();
  EXPECT_THAT(delivered, IsEmpty());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unknown message action Unheard")));

  for (const std::string_view value : {"null id", "absent id"}) {
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to remove msg: SetArWorld (no id"),
                                          HasSubstr("ArgumentNullError")))
        << value;
  }
  EXPECT_THAT(delivered, ElementsAre("ja"));
  RunFrames();
  EXPECT_THAT(delivered, ElementsAre("ja", "empty id"));
}

TEST_F(ReceiverTest, TakesAFragmentedReplyFromTheHostsOwnThread) {
  const Task<std::string> reply = broker.SendMessageToNativeAsync(MessageJson("GetLocation", ""));
  const MessageJson request = TakeSent().at(0);
  const std::string location = "22.2547,114.1747 摩天輪🎡" + std::string(1000, '0');

  // The thread works on its own copies and on the inbox, which is fetched beforehand on the test's
  // thread. It touches neither the receiver nor the broker.
  std::thread hostThread(
      [inbox = NativeMessageReceiver::Inbox(), location, id = request.messageId] {
        const auto pieces = SplitByUtf16Units(location, 400);
        // The text has 17 + 3 + 2 + 1000 = 1022 UTF-16 units, so it travels as pieces of 400, 400
        // and 222 under the request's own id.
        for (size_t index = 0; index < pieces.size(); ++index) {
          inbox->Post(MessageJson("PassCurrentLocation", std::string(pieces[index]), id,
                                  static_cast<int>(index), static_cast<int>(pieces.size()))
                          .ToJson());
        }
      });
  // Joining first means that all pieces are in the inbox before a frame handles them.
  hostThread.join();

  EXPECT_EQ(Await(reply), location);
}

class BrokerTest : public HostBridgeTest {
 protected:
  BrokerTest() {
    broker.OnReceivedIsLoggedIn.Add(&owner,
                                    [this](const std::string& value) { heard.push_back(value); });
  }

  std::vector<std::string> heard;
};

TEST_F(BrokerTest, CompletesAnAwaitedRequestWithItsReplyAndRaisesNoEvent) {
  const Task<std::string> reply = broker.SendMessageToNativeAsync(MessageJson("IsLoggedIn", ""));
  const auto sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].action, "IsLoggedIn");
  EXPECT_EQ(sent[0].value, "");

  // The reply has another action name than the request, and the broker pairs the two. While a
  // request waits, the reply goes to its task and not to the event; the same action later, with
  // nobody waiting, raises the event.
  FromHost("SetIsLoggedIn", "TRUE");
  EXPECT_EQ(Await(reply), "TRUE");
  EXPECT_THAT(heard, IsEmpty());

  FromHost("SetIsLoggedIn", "false");
  RunFrames();
  EXPECT_THAT(heard, ElementsAre("false"));
}

TEST_F(BrokerTest, ADuplicateRequestIsNotSentAndSharesTheOutstandingReply) {
  const auto first = broker.SendMessageToNativeAsync(MessageJson("GetLocation", ""));
  // The request counts as a duplicate because the reply it expects is already awaited, and the
  // error names that reply's action. It is logged and not thrown, and one answer completes both
  // tasks.
  const auto second = broker.SendMessageToNativeAsync(MessageJson("GetLocation", ""));
  EXPECT_EQ(TakeSent().size(), 1u);
  EXPECT_THAT(TakeErrors(),
              ElementsAre("Duplicate message to native with action PassCurrentLocation"));

  FromHost("PassCurrentLocation", "22.3,114.2");
  RunFrames();
  EXPECT_EQ(first.Get(), "22.3,114.2");
  EXPECT_EQ(second.Get(), "22.3,114.2");
}

// The second send runs inside the continuation of the first reply. The broker must have forgotten
// the first request by then, or the second would be taken for a duplicate and not be sent.
Task<std::string> AskTwice(NativeMessageBroker* broker) {
  co_await broker->SendMessageToNativeAsync(MessageJson("IsLoggedIn", ""));
  co_return co_await broker->SendMessageToNativeAsync(MessageJson("IsLoggedIn", ""));
}

TEST_F(BrokerTest, TheSameRequestCanBeSentAgainFromTheReplysContinuation) {
  const Task<std::string> both = AskTwice(&broker);
  FromHost("SetIsLoggedIn", "false");
  RunFrames();
  EXPECT_EQ(TakeSent().size(), 2u);
  FromHost("SetIsLoggedIn", "true");
  EXPECT_EQ(Await(both), "true");
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(BrokerTest, RefusesToAwaitWhatHasNoReplyAndRejectsAReplyNobodyAwaits) {
  // The refusal is thrown by the call itself, not kept in a task, and it comes before anything is
  // sent.
  EXPECT_THAT([&] { (void)broker.SendMessageToNativeAsync(MessageJson("CloseUnity", "")); },
              ThrowsMessage<ArgumentError>("Message action CloseUnity is not awaitable"));
  EXPECT_THAT(TakeSent(), IsEmpty());

  // Unlike the login reply, a location has no event to fall back on, so without a waiting request
  // its action is unknown. The second frame is for LoadStartScene, held back by that error, which
  // must cause none of its own.
  FromHost("PassCurrentLocation", "22.3,114.2");
  FromHost("LoadStartScene", "");
  RunFrames(2);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unknown message action PassCurrentLocation")));
}

TEST_F(BrokerTest, RaisesTheSignalsOfTheHostsLifeCycle) {
  HostLifeCycleEventSignalBus bus;
  std::vector<std::string> order;
  bus.OnAppPauseSignal.Add(&owner, [&] { order.push_back("pause"); });
  bus.OnAppResumeSignal.Add(&owner, [&] { order.push_back("resume"); });
  // The bus does not listen to the broker by itself here; the test joins them, so each message
  // passes through both before it is noted.
  broker.OnReceivediOSAbortAssetDownloadSignal.Add(&owner, [&] { bus.FireOnAppPauseSignal(); });
  broker.OnReceivediOSResumeSignal.Add(&owner, [&] { bus.FireOnAppResumeSignal(); });

  FromHost("AbortDownloading", "");
  FromHost("ResumeApplication", "");
  RunFrames();
  EXPECT_THAT(order, ElementsAre("pause", "resume"));
}

TEST_F(BrokerTest, ReportsEverySceneLoadToTheHost) {
  LoadScene();
  LoadScene();
  EXPECT_THAT(host->scenes, ElementsAre("Built1 -1 True True", "Built2 -1 True True"));
}

class JavaSenderTest : public HostBridgeTest {
 protected:
  JavaSenderTest() : HostBridgeTest(Host::Android) {}
};

TEST_F(JavaSenderTest, CallsTheHostClassAndLogsAFailureWithoutRaisingIt) {
  broker.SendMessageToNative(MessageJson("CloseUnity", "", "id", 0, 0));
  LoadScene();
  // The recorded calls include the Java signatures: one takes a string, the other a string, an int
  // and two booleans, and both return nothing. A mismatch with the host class would make the
  // lookup fail.
  EXPECT_THAT(
      java->calls,
      ElementsAre("com.vantor.miravo.unity.MIRAVOUnityUtils.onUnityMessage"
                  "(Ljava/lang/String;)V "
                  R"({"action":"CloseUnity","value":"","messageId":"id","index":0,"total":0})",
                  "com.vantor.miravo.unity.MIRAVOUnityUtils.onUnitySceneLoaded"
                  "(Ljava/lang/String;IZZ)V Built1 -1 True True"));
  EXPECT_THAT(host->messages, IsEmpty());

  // A Java exception ends in the error log, so the sender carries on as if the message had gone
  // out.
  java->isFailing = true;
  broker.SendMessageToNative("{}");
  EXPECT_THAT(TakeErrors(),
              ElementsAre("ANDROID_TO_NATIVE Exception: java.lang.ClassNotFoundException"));
}

class EmulatedHostTest : public HostBridgeTest {
 protected:
  EmulatedHostTest() : HostBridgeTest(Host::Emulator) {}
};

TEST_F(EmulatedHostTest, SendsEverythingToTheEmulatorInstead) {
  broker.SendMessageToNative(MessageJson("CloseUnity", ""));
  // The recorded host must stay empty, or messages would go out twice.
  EXPECT_THAT(host->messages, IsEmpty());
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains(HasSubstr("StubNativeSide.DispatchMessage: ")));
}

// The struct passes itself to the base, so that instance() returns this type and the owner object
// is named after it.
struct Lighthouse : NativeSingletonBehaviour<Lighthouse> {};

using NativeSingletonTest = AppTest;

TEST_F(NativeSingletonTest, IsMadeOnFirstUseAndKeptAcrossScenes) {
  const Ref<Lighthouse> first = Lighthouse::instance();
  EXPECT_EQ(first->Owner().Name(), "Lighthouse (Singleton)");
  LoadScene();
  EXPECT_EQ(Lighthouse::instance(), first);

  // Destruction takes effect when frames run. The reference held in first keeps the old object
  // comparable, so the check shows that a new one was made and the dead one not handed out.
  first->Owner().Destroy();
  RunFrames();
  const Ref<Lighthouse> next = Lighthouse::instance();
  ASSERT_TRUE(next);
  EXPECT_NE(next, first);
}

}  // namespace
}  // namespace miravo
