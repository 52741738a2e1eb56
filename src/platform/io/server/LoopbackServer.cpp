/*
 * Runs an HTTP server on a thread of its own and matches requests against a list of routes.
 * `Start` gives httplib one catch-all handler per method; it leads to `Server::Answer`, which
 * walks `routes` in the order they were added and answers from memory, from a file or with 404.
 * Requests read the list without a lock, so it must be complete before `Start`, and a nonzero
 * `_port` is what closes it.
 */
#include "platform/io/server/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

std::string ContentTypeOf(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".json") return "application/json";
  if (extension == ".xml") return "application/xml";
  if (extension == ".mp4") return "video/mp4";
  if (extension == ".png") return "image/png";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

// One of the two routes is set and the other stays empty; `Server::Answer` tells the kinds apart
// by testing `fileRoute`.
struct Entry {
  std::string method;
  std::string path;
  ServedRoute route;
  ServedFileRoute fileRoute;

  bool Fits(const ServedRequest& request) const {
    // A HEAD asks what a GET would answer, without its body.
    if (method != request.method && !(method == "GET" && request.method == "HEAD")) return false;
    if (path.ends_with("/*")) {
      return request.path.starts_with(std::string_view(path).substr(0, path.size() - 1));
    }
    return path == request.path;
  }
};

}  // namespace

struct LoopbackServer::Server {
  static void Break(ServedResponse response, httplib::Response& answer) {
    // The length is read before the body is moved away. httplib calls the provider after this
    // method has returned, so the lambda shares ownership of the body.
    const size_t length = response.body.size();
    const size_t sent = std::min(*response.breakAfter, length);
    auto body = std::make_shared<std::string>(std::move(response.body));
    answer.set_content_provider(length, response.contentType,
                                [body, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                  // With a body of 10 bytes and `breakAfter` 4, the answer
                                  // announces 10, the first call writes 4, and the next, at offset
                                  // 4, returns false, which makes httplib drop the connection.
                                  if (offset >= sent) return false;
                                  sink.write(body->data() + offset, sent - offset);
                                  return true;
                                });
  }

  httplib::Server http;
  std::vector<Entry> routes;
  std::thread listener;

  void Answer(const httplib::Request& asked, httplib::Response& answer) const {
    ServedRequest request{asked.method, asked.path, {}, {}, asked.body};
    if (const size_t mark = asked.target.find('?'); mark != std::string::npos) {
      // httplib's `path` comes without the query, so it is cut from the raw target and its percent
      // escapes stay as they were sent.
      request.query = asked.target.substr(mark + 1);
    }
    for (const auto& [name, value] : asked.headers) request.headers.emplace_back(name, value);

    for (const Entry& entry : routes) {
      if (!entry.Fits(request)) continue;
      // A file route that fits settles the request even when it finds no file: the answer is then
      // 404 and later routes are not tried.
      if (entry.fileRoute) return AnswerWithFile(entry.fileRoute(request), answer);
      ServedResponse response = entry.route(request);
      answer.status = response.status;
      for (const auto& [name, value] : response.headers) answer.set_header(name, value);
      if (response.breakAfter) return Break(std::move(response), answer);
      answer.set_content(response.body, response.contentType);
      return;
    }
    AnswerNotFound(answer);
  }

  static void AnswerNotFound(httplib::Response& answer) {
    answer.status = 404;
    answer.set_content("Not found", "text/plain");
  }

  // Large files pass through in pieces, so that serving them takes little memory.
  static void AnswerWithFile(const std::optional<std::filesystem::path>& path,
                             httplib::Response& answer) {
    if (!path) return AnswerNotFound(answer);
    // The stream is shared because the provider outlives this call and is kept in a
    // `std::function`, which needs a copyable lambda.
    auto file = std::make_shared<std::ifstream>(*path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(*path, error);
    if (!*file || error) return AnswerNotFound(answer);
    answer.status = 200;
    answer.set_content_provider(static_cast<size_t>(size), ContentTypeOf(*path),
                                [file](size_t offset, size_t length, httplib::DataSink& sink) {
                                  constexpr size_t kPiece = 256 << 10;
                                  // httplib asks again from the new offset until the whole length
                                  // is sent: a file of 600 KiB goes out as 256, 256 and 88 KiB.
                                  std::vector<char> piece(std::min(length, kPiece));
                                  file->seekg(static_cast<std::streamoff>(offset));
                                  file->read(piece.data(),
                                             static_cast<std::streamsize>(piece.size()));
                                  const auto count = static_cast<size_t>(file->gcount());
                                  // A file that shrank since it was measured ends the connection.
                                  return count > 0 && sink.write(piece.data(), count);
                                });
  }
};

LoopbackServer::LoopbackServer() : _server(std::make_unique<Server>()) {}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Route(std::string method, std::string path, ServedRoute route) {
  if (_port) throw InvalidOperationError("Routes are added before the server starts.");
  _server->routes.push_back({std::move(method), std::move(path), std::move(route), {}});
}

void LoopbackServer::RouteFiles(std::string method, std::string path, ServedFileRoute route) {
  if (_port) throw InvalidOperationError("Routes are added before the server starts.");
  _server->routes.push_back({std::move(method), std::move(path), {}, std::move(route)});
}

void LoopbackServer::Start(int port) {
  if (_port) throw InvalidOperationError("The server is already listening.");
  Server& server = *_server;
  const auto answer = [&server](const httplib::Request& request, httplib::Response& response) {
    server.Answer(request, response);
  };
  // A client that keeps its connection open would otherwise hold up a stop for longer.
  server.http.set_keep_alive_timeout(1);
  for (const char* pattern : {".*"}) {
    server.http.Get(pattern, answer);
    server.http.Post(pattern, answer);
    server.http.Put(pattern, answer);
    server.http.Patch(pattern, answer);
    server.http.Delete(pattern, answer);
    server.http.Options(pattern, answer);
  }
  // Binding happens on the caller's thread, so that a taken port throws from here and not in the
  // listener. Both ways of binding report failure as -1, and `_port` then goes back to 0, which
  // leaves the server open for more routes and another `Start`.
  _port = port == 0 ? server.http.bind_to_any_port(kLoopback)
                    : (server.http.bind_to_port(kLoopback, port) ? port : -1);
  if (_port <= 0) {
    _port = 0;
    throw IoError(Format("Cannot listen on {0}:{1}.", kLoopback, port));
  }
  // The thread refers to the `Server` on the heap, which lives until `Stop` has joined the thread.
  server.listener = std::thread([&server] { server.http.listen_after_bind(); });
  // Until it runs, a stop would be missed.
  while (!server.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Stop() {
  // Nothing is joinable before a start or after an earlier stop, so `Stop` can be repeated and the
  // destructor can call it regardless.
  if (!_server->listener.joinable()) return;
  _server->http.stop();
  _server->listener.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
  return Format("http://{0}:{1}{2}", kLoopback, _port, path);
}

}  // namespace miravo
