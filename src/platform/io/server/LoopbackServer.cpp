#include "platform/io/server/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

struct Entry {
  std::string method;
  std::string path;
  ServedRoute route;

  bool Fits(const ServedRequest& request) const {
    if (method != request.method) return false;
    if (path.ends_with("/*")) {
      return request.path.starts_with(std::string_view(path).substr(0, path.size() - 1));
    }
    return path == request.path;
  }
};

}  // namespace

struct LoopbackServer::Server {
  static void Break(ServedResponse response, httplib::Response& answer) {
    const size_t length = response.body.size();
    const size_t sent = std::min(*response.breakAfter, length);
    auto body = std::make_shared<std::string>(std::move(response.body));
    answer.set_content_provider(length, response.contentType,
                                [body, sent](size_t offset, size_t, httplib::DataSink& sink) {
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
      request.query = asked.target.substr(mark + 1);
    }
    for (const auto& [name, value] : asked.headers) request.headers.emplace_back(name, value);

    for (const Entry& entry : routes) {
      if (!entry.Fits(request)) continue;
      ServedResponse response = entry.route(request);
      answer.status = response.status;
      for (const auto& [name, value] : response.headers) answer.set_header(name, value);
      if (response.breakAfter) return Break(std::move(response), answer);
      answer.set_content(response.body, response.contentType);
      return;
    }
    answer.status = 404;
    answer.set_content("Not found", "text/plain");
  }
};

LoopbackServer::LoopbackServer() : _server(std::make_unique<Server>()) {}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Route(std::string method, std::string path, ServedRoute route) {
  if (_port) throw InvalidOperationError("Routes are added before the server starts.");
  _server->routes.push_back({std::move(method), std::move(path), std::move(route)});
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
  _port = port == 0 ? server.http.bind_to_any_port(kLoopback)
                    : (server.http.bind_to_port(kLoopback, port) ? port : -1);
  if (_port <= 0) {
    _port = 0;
    throw IoError(Format("Cannot listen on {0}:{1}.", kLoopback, port));
  }
  server.listener = std::thread([&server] { server.http.listen_after_bind(); });
  // Until it runs, a stop would be missed.
  while (!server.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Stop() {
  if (!_server->listener.joinable()) return;
  _server->http.stop();
  _server->listener.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
  return Format("http://{0}:{1}{2}", kLoopback, _port, path);
}

}  // namespace miravo
