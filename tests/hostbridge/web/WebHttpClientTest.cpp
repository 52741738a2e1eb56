/*
 * Drives the HTTP client against a real server on the loopback interface, with one route for each
 * kind of outcome, and waits in real time for the transfers. A failed text request gives no value
 * and logs one error line, whereas a failed texture request throws to the caller and logs nothing.
 * The last test swaps the phone's system for a recorder to see which URL is opened.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "hostbridge/web/OpenUrlHelper.h"
#include "hostbridge/web/WebHttpClient.h"
#include "platform/device/Phone.h"
#include "platform/io/http/Http.h"
#include "platform/io/server/LoopbackServer.h"
#include "platform/render/pictures/PictureFiles.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using SteadyClock = std::chrono::steady_clock;
using testing::AllOf;
using testing::EndsWith;

class WebHttpClientTest : public AppTest {
 protected:
  WebHttpClientTest() {
    // Echoes the request's own Content-Type in the body, so the test can read there what the
    // client sent. The non-ASCII text shows that UTF-8 survives the trip.
    _server.Route("GET", "/config.json", [](const ServedRequest& request) {
      return ServedResponse{200,
                            "application/json",
                            {},
                            R"({"type": ")" + request.Header("Content-Type").value_or("none") +
                                R"(", "text": "天空 🎈"})"};
    });
    _server.Route("GET", "/status/*", [](const ServedRequest& request) {
      // Skips the 8 characters of `/status/`, so `/status/404` answers with 404.
      return ServedResponse{std::stoi(request.path.substr(8)), "text/plain", {}, "failed"};
    });
    _server.Route("GET", "/to-file", [](const ServedRequest&) {
      // A redirect out of HTTP to a local file. The client must treat it as a failure and not
      // return the file's content.
      return ServedResponse{301, "text/plain", {{"Location", "file:///etc/hostname"}}, ""};
    });
    _server.Route("GET", "/picture.png", [](const ServedRequest&) {
      Bitmap pixels(3, 2);
      pixels.Fill(Color(1, 0, 0, 1));
      return ServedResponse{200, "image/png", {}, EncodePng(pixels)};
    });
    _server.Route("GET", "/silent", [this](const ServedRequest&) {
      while (!_isReleased) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return ServedResponse{200, "text/plain", {}, "too late"};
    });
    _server.Start();
  }
  // Releasing comes first, because a `/silent` handler still in its loop would otherwise never
  // return. The server is stopped last but still within this body, before the flag its handlers
  // read is destroyed.
  ~WebHttpClientTest() override {
    _isReleased = true;
    Quit();
    _server.Stop();
  }

  template <class T>
  static T Finish(const Task<T>& task) {
    // Waits by the real clock, since the server answers in its own time and not after a set number
    // of frames. Get then returns the value or throws the task's failure.
    RunInRealTimeUntil([&] { return task.IsDone(); });
    return task.Get();
  }

  LoopbackServer _server;
  // Atomic because the handler polls it on another thread while the test thread sets it.
  std::atomic<bool> _isReleased = false;
  Ref<WebHttpClient> _client = Make<WebHttpClient>();
};

TEST_F(WebHttpClientTest, GetGivesTheBodyAndSaysItIsJson) {
  EXPECT_EQ(Finish(_client->Get(_server.Url("/config.json"))),
            R"({"type": "application/json", "text": "天空 🎈"})");
}

TEST_F(WebHttpClientTest, AFailedGetGivesNoneAndOneErrorLine) {
  for (const std::string path : {"/status/404", "/status/500", "/to-file"}) {
    const std::string url = _server.Url(path);
    EXPECT_EQ(Finish(_client->Get(url)), std::nullopt) << path;
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(HasSubstr("HttpError: "), EndsWith(" url: " + url))))
        << path;
  }
}

TEST_F(WebHttpClientTest, AServerThatNeverAnswersGivesNoneAfterTheTimeOut) {
  const auto client = Make<WebHttpClient>(Seconds(0.3));
  const auto started = SteadyClock::now();
  EXPECT_EQ(Finish(client->Get(_server.Url("/silent"))), std::nullopt);
  // Ten times the time-out: roomy enough for a slow machine, yet it still fails if the time-out is
  // ignored.
  EXPECT_LT(SteadyClock::now() - started, std::chrono::seconds(3));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("url: " + _server.Url("/silent"))));
}

TEST_F(WebHttpClientTest, AStoppedGetEndsItsTransferAndLogsNothing) {
  const Task<std::optional<std::string>> task = _client->Get(_server.Url("/silent"));
  // Lets the request get under way, so that Stop meets a running transfer and not one yet to
  // begin.
  RunFrames();
  task.Stop();
  EXPECT_THROW(task.Get(), CanceledError);
  // Lets the held answer go out after the stop. The full request that follows shows that the
  // client still works and leaves time for a stray error to be logged.
  _isReleased = true;
  EXPECT_TRUE(Finish(_client->Get(_server.Url("/config.json"))));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(WebHttpClientTest, ARemoteTextureIsDecodedAndItsFailuresGoToTheCaller) {
  const Ref<Texture> texture = Finish(_client->GetRemoteTexture(_server.Url("/picture.png")));
  EXPECT_EQ(texture->Size(), Vec2(3, 2));

  // Two different failures: a 404 is an HttpError, while a 200 whose body is not a picture fails
  // only at decoding, with InvalidDataError.
  const auto missing = _client->GetRemoteTexture(_server.Url("/status/404"));
  EXPECT_THROW((void)Finish(missing), HttpError);
  const auto notAPicture = _client->GetRemoteTexture(_server.Url("/config.json"));
  EXPECT_THROW((void)Finish(notAPicture), InvalidDataError);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Takes the place of the phone's system and keeps each URL instead of opening it.
class RecordingSystem : public Object, public IPhoneSystem {
 public:
  bool IsInternetReachable() const override { return true; }
  bool IsLocationServiceEnabled() const override { return true; }
  void OpenUrl(const std::string& url) override { opened.push_back(url); }

  std::vector<std::string> opened;
};

TEST_F(WebHttpClientTest, AUrlReachesThePhoneAsItIs) {
  const auto system = Make<RecordingSystem>();
  AppWide<Phone>().system = system;
  // Spaces, quotes, backticks and a semicolon would show at once if the helper encoded, split or
  // quoted the text on its way.
  const std::string url = "https://park.example/map?a=1;touch x&b=$(id)`id` \"q\"";
  OpenUrlHelper::OpenURL(url);
  EXPECT_THAT(system->opened, ElementsAre(url));
}

}  // namespace
}  // namespace miravo
