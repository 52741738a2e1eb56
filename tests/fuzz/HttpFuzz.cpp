// Serves arbitrary bytes as a server's whole answer, and has the HTTP client read it, into memory
// or into a file, as the module's downloads do. Every failure must be an `HttpError`, and a body
// that went to a file is whole or not there at all.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/base/Format.h"
#include "platform/core/loop/Application.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/io/http/Http.h"

namespace {

/// Answers every connection with the bytes of the current input, whatever was asked, and closes
/// it. Redirects that the bytes name back to it come here again.
class RawServer {
 public:
  RawServer() {
    _socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(_socket, 16) != 0 ||
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;
  ~RawServer() {
    _isStopping = true;
    shutdown(_socket, SHUT_RDWR);
    close(_socket);
    _thread.join();
  }

  std::string Url(std::string_view path) const {
    return miravo::Format("http://127.0.0.1:{0}{1}", _port, path);
  }

  void Answer(std::string_view bytes) {
    const std::scoped_lock lock(_mutex);
    _answer = bytes;
  }

 private:
  void Serve() {
    while (!_isStopping) {
      const int connection = accept(_socket, nullptr, nullptr);
      if (connection < 0) continue;
      ReadRequest(connection);
      std::string answer;
      {
        const std::scoped_lock lock(_mutex);
        answer = _answer;
      }
      for (size_t sent = 0; sent < answer.size();) {
        const ssize_t count =
            send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) break;
        sent += static_cast<size_t>(count);
      }
      close(connection);
    }
  }

  /// Up to the blank line that ends the request's head; a request has no body here.
  static void ReadRequest(int connection) {
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
      if (count <= 0) return;
      head.append(buffer, static_cast<size_t>(count));
    }
  }

  int _socket = -1;
  int _port = 0;
  std::atomic<bool> _isStopping = false;
  std::mutex _mutex;
  std::string _answer;
  std::thread _thread;
};

struct Run {
  miravo::Application application{[](miravo::LogLevel, std::string_view) {}};
  RawServer server;
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / miravo::Format("http-fuzz-{0}.bin", getpid());
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Run run;
  if (size == 0) return 0;
  // The first byte chooses where the body goes.
  const bool toFile = (data[0] & 1) != 0;
  run.server.Answer(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::filesystem::remove(run.file);

  int64_t lastReceived = 0;
  miravo::HttpRequest request{.url = run.server.Url("/fuzzed"), .timeout = miravo::Seconds(3)};
  if (toFile) request.bodyFile = run.file;
  request.onProgress = [&](const miravo::HttpProgress& progress) {
    if (progress.received < lastReceived) std::abort();
    lastReceived = progress.received;
  };

  const miravo::Task<miravo::HttpResponse> task = miravo::SendHttp(std::move(request));
  auto& loop = miravo::AppWide<miravo::FrameLoop>();
  while (!task.IsDone()) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    loop.RunFrame(miravo::Seconds(1.0 / 60));
  }
  try {
    const miravo::HttpResponse response = task.Get();
    if (response.status < 200 || response.status > 399) std::abort();
    if (toFile && !std::filesystem::exists(run.file)) std::abort();
  } catch (const miravo::HttpError&) {
    // A file download that failed leaves nothing behind.
    if (std::filesystem::exists(run.file)) std::abort();
  }
  return 0;
}
