/*
 * Sends requests to a server in the same process and checks responses, typed errors, time-outs,
 * downloads into files and stopping. The routes are small: some echo what was sent, one redirects
 * to its query, and one holds its answer back until the test releases it. Helpers run frames in
 * real time until a task is done, because the answers come from outside the frame loop.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/io/files/AtomicFile.h"
#include "platform/io/http/Http.h"
#include "platform/io/server/LoopbackServer.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using Clock = std::chrono::steady_clock;

class HttpTest : public AppTest {
 protected:
  HttpTest() {
    // Asks for the header in small letters though the test sends "X-Sent", so names must match
    // whatever their case.
    _server.Route("GET", "/hello", [](const ServedRequest& request) {
      return ServedResponse{200,
                            "text/plain",
                            {{"X-Echo", request.Header("x-sent").value_or("")}},
                            "hello " + request.query};
    });
    _server.Route("POST", "/echo", [](const ServedRequest& request) {
      return ServedResponse{201, "application/json", {}, request.body};
    });
    _server.Route("GET", "/status/*", [](const ServedRequest& request) {
      // "/status/" has 8 characters, so "/status/404" leaves "404".
      return ServedResponse{std::stoi(request.path.substr(8)), "text/plain", {}, "no"};
    });
    _server.Route("GET", "/redirect", [](const ServedRequest& request) {
      return ServedResponse{302, "text/plain", {{"Location", request.query}}, ""};
    });
    _server.Route("GET", "/big", [](const ServedRequest&) {
      return ServedResponse{200, "application/octet-stream", {}, BigBody()};
    });
    _server.Route("GET", "/slow", [this](const ServedRequest&) {
      // The limit of five seconds lets the handler end even if no test releases it.
      const auto end = Clock::now() + std::chrono::seconds(5);
      while (!_isReleased && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return ServedResponse{200, "text/plain", {}, "late"};
    });
    _server.Start();
  }
  ~HttpTest() override {
    // Released first, so that a handler still waiting in the slow route can return before the
    // server is stopped.
    _isReleased = true;
    Quit();  // which closes the connections that it keeps
    _server.Stop();
  }

  static std::string BigBody() {
    std::string body(3 << 20, '\0');
    for (size_t index = 0; index < body.size(); ++index) {
      // The pattern repeats after 251 bytes, which divides no power of two, so a block that is
      // lost or out of place shows up in the comparison.
      body[index] = static_cast<char>(index % 251);
    }
    return body;
  }

  template <class T>
  static Task<T> Finish(const Task<T>& task) {
    RunInRealTimeUntil([&] { return task.IsDone(); });
    return task;
  }

  // Waits for the task and gives the kind of its error. A request that succeeds marks the test as
  // failed, and the value returned then is a mere filler.
  static HttpErrorKind KindOf(const Task<HttpResponse>& task) {
    try {
      (void)Finish(task).Get();
    } catch (const HttpError& error) {
      return error.Kind();
    }
    ADD_FAILURE() << "the request succeeded";
    return HttpErrorKind::Protocol;
  }

  static HttpRequest Get(std::string url) { return {.url = std::move(url)}; }

  LoopbackServer _server;
  std::atomic<bool> _isReleased = false;
};

TEST_F(HttpTest, ARequestGetsItsResponseOnTheMainThread) {
  HttpRequest hello = Get(_server.Url("/hello?who=you"));
  hello.headers = {{"X-Sent", "天"}};
  const auto response = Finish(SendHttp(hello)).Get();
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello who=you");
  EXPECT_EQ(response.Header("x-echo"), "天");
  EXPECT_EQ(response.Header("content-type"), "text/plain");

  const auto echoed =
      Finish(SendHttp({.method = "POST", .url = _server.Url("/echo"), .body = R"({"a":1})"})).Get();
  EXPECT_EQ(echoed.status, 201);
  EXPECT_EQ(echoed.body, R"({"a":1})");
}

TEST_F(HttpTest, FailuresAreTypedErrors) {
  try {
    (void)Finish(SendHttp(Get(_server.Url("/status/404")))).Get();
    ADD_FAILURE() << "a 404 succeeded";
  } catch (const HttpError& error) {
    EXPECT_EQ(error.Kind(), HttpErrorKind::Status);
    EXPECT_EQ(error.Status(), 404);
    EXPECT_THAT(error.what(), HasSubstr("/status/404"));
  }
  EXPECT_EQ(KindOf(SendHttp(Get(_server.Url("/status/500")))), HttpErrorKind::Status);

  // Started and stopped again to get an address at which nothing listens any more.
  LoopbackServer closed;
  closed.Start();
  const std::string nobody = closed.Url("/");
  closed.Stop();
  EXPECT_EQ(KindOf(SendHttp(Get(nobody))), HttpErrorKind::Connection);
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFollowed) {
  // The target follows the question mark, and the route returns it as the Location.
  const auto followed = Finish(SendHttp(Get(_server.Url("/redirect?") + _server.Url("/hello"))));
  EXPECT_EQ(followed.Get().body, "hello ");
  // The response carries the address it came from in the end, not the one that was asked.
  EXPECT_EQ(followed.Get().url, _server.Url("/hello"));

  // Each scheme is tried both as the target of a redirect and as the address of the request
  // itself.
  for (const std::string target : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://a/"}) {
    EXPECT_EQ(KindOf(SendHttp(Get(_server.Url("/redirect?") + target))),
              HttpErrorKind::ProtocolRefused)
        << target;
    EXPECT_EQ(KindOf(SendHttp(Get(target))), HttpErrorKind::ProtocolRefused) << target;
  }
}

TEST_F(HttpTest, TheTimeOutIsInRealTimeWhateverTheFrames) {
  HttpRequest slow = Get(_server.Url("/slow"));
  slow.timeout = Seconds(0.2);
  const auto started = Clock::now();
  // The limit of 0.2 seconds passes during the sleep of 0.4. The route would hold its answer for
  // 5, so ending within 2 shows that the limit ended the request and not the answer.
  const Task<HttpResponse> task = SendHttp(slow);
  // No frame runs meanwhile, so frame time stands still.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  RunFrames();
  EXPECT_EQ(KindOf(task), HttpErrorKind::Timeout);
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
}

TEST_F(HttpTest, ABodyStreamsIntoItsFileWithProgress) {
  int reports = 0;
  HttpProgress last;
  HttpRequest download = Get(_server.Url("/big"));
  download.bodyFile = Folder() / "big.bin";
  download.onProgress = [&](const HttpProgress& progress) {
    ++reports;
    last = progress;
  };
  const auto response = Finish(SendHttp(download)).Get();
  // The bytes went to the file, so the response holds none.
  EXPECT_TRUE(response.body.empty());
  EXPECT_EQ(ReadWholeFile(Folder() / "big.bin"), BigBody());
  EXPECT_GE(reports, 1);
  EXPECT_EQ(last.total, static_cast<int64_t>(BigBody().size()));
  EXPECT_GT(last.Fraction(), 0);

  download.url = _server.Url("/status/404");
  download.bodyFile = Folder() / "missing.bin";
  EXPECT_EQ(KindOf(SendHttp(download)), HttpErrorKind::Status);
  // The answer to a failed status has a body too, which must not be left behind as the download.
  EXPECT_FALSE(std::filesystem::exists(Folder() / "missing.bin"));

  download.bodyFile = Folder() / "no folder" / "x.bin";
  EXPECT_EQ(KindOf(SendHttp(download)), HttpErrorKind::File);
  // Just big.bin remains, so neither failed download has left a partial file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

TEST_F(HttpTest, AStoppedTransferCallsNothingAndLeavesNoFile) {
  int calls = 0;
  HttpRequest slow = Get(_server.Url("/slow"));
  slow.bodyFile = Folder() / "slow.txt";
  slow.onProgress = [&](const HttpProgress&) { ++calls; };
  const Task<HttpResponse> task = SendHttp(slow);
  RunFrames();
  task.Stop();
  // Progress may have been reported before the stop, so the count is compared with this one and
  // not with zero.
  const int callsBefore = calls;
  // Stopping takes effect at once, without another frame.
  EXPECT_TRUE(task.IsDone());
  EXPECT_THROW(task.Get(), CanceledError);

  // Lets the handler of the stopped request answer late. The second request and the frames after
  // it leave time for a stray callback or file to appear.
  _isReleased = true;
  const auto after = Finish(SendHttp(Get(_server.Url("/slow"))));
  EXPECT_EQ(after.Get().body, "late");
  RunFrames(3);
  EXPECT_EQ(calls, callsBefore);
  EXPECT_TRUE(std::filesystem::is_empty(Folder()));
}

}  // namespace
}  // namespace miravo
