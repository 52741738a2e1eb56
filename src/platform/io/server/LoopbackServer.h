#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/http/Http.h"

namespace miravo {

struct ServedRequest {
  std::string method;
  /// Without the query.
  std::string path;
  std::string query;
  HttpHeaders headers;
  std::string body;

  std::optional<std::string> Header(std::string_view name) const {
    return FindHeader(headers, name);
  }
};

struct ServedResponse {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  HttpHeaders headers;
  std::string body;
  /// Sends only this many bytes of the body, under the whole body's length, and then drops the
  /// connection: a transfer that breaks off, for tests.
  std::optional<size_t> breakAfter = std::nullopt;
};

/// Answers one kind of request. It runs on one of the server's threads, several at once.
using ServedRoute = std::function<ServedResponse(const ServedRequest&)>;

/// Answers with a file, streamed as it is sent, or with 404 for none. It runs as a `ServedRoute`
/// does. A file that cannot be opened is answered 404 too.
using ServedFileRoute = std::function<std::optional<std::filesystem::path>(const ServedRequest&)>;

/// An HTTP server that only this machine can reach: it binds 127.0.0.1 alone. Routes are added
/// before `Start`; a request that no route takes is answered 404. Any thread may use it; it stops
/// as it is destroyed, once the requests in hand are answered.
class LoopbackServer {
 public:
  LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer();

  /// `path` is exact, or a prefix when it ends with "/*". The first route added that fits wins.
  /// A "GET" route answers HEAD too, without the body.
  void Route(std::string method, std::string path, ServedRoute route);
  /// The same for a route that answers with files.
  void RouteFiles(std::string method, std::string path, ServedFileRoute route);

  /// Listens on `port`, or on any free one for 0. Throws `IoError` when it cannot.
  void Start(int port = 0);
  void Stop();

  /// The port it listens on.
  int Port() const { return _port; }
  /// "http://127.0.0.1:PORT" and the path.
  std::string Url(std::string_view path = "/") const;

 private:
  struct Server;

  std::unique_ptr<Server> _server;
  int _port = 0;
};

}  // namespace miravo
