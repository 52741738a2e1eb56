#include "player/host/ContentServer.h"

#include <fstream>
#include <sstream>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/io/server/FolderServer.h"

namespace miravo {
namespace {

std::filesystem::path Resolved(const std::filesystem::path& tree) {
  std::error_code error;
  auto resolved = std::filesystem::canonical(tree, error);
  if (error || !std::filesystem::is_directory(resolved)) {
    throw FileNotFoundError(Format("There is no content tree at {0} to serve.", tree.string()));
  }
  return resolved;
}

}  // namespace

ContentServer::ContentServer(const std::filesystem::path& tree) : _tree(Resolved(tree)) {
  _server.Route("GET", "/*", [this](const ServedRequest& request) { return Answer(request); });
  _server.Start();
}

ContentServer::~ContentServer() {
  SetMood(ServerMood::Serving);
  _server.Stop();
}

std::string ContentServer::Endpoint() const { return _server.Url(""); }

void ContentServer::SetMood(ServerMood mood) {
  {
    const std::scoped_lock lock(_mutex);
    _mood = mood;
  }
  _moodChanged.notify_all();
}

ServerMood ContentServer::ParseMood(std::string_view word) {
  if (word == "serve") return ServerMood::Serving;
  if (word == "fail") return ServerMood::Failing;
  if (word == "stall") return ServerMood::Stalling;
  throw ArgumentError(Format("The server's mood is serve, fail or stall, not '{0}'.", word));
}

ServedResponse ContentServer::Answer(const ServedRequest& request) {
  std::unique_lock lock(_mutex);
  _moodChanged.wait(lock, [this] { return _mood != ServerMood::Stalling; });
  if (_mood == ServerMood::Failing) return {.status = 500, .body = "The server is failing."};
  lock.unlock();

  const auto file = FileBelow(_tree, request.path);
  if (!file) return {.status = 404, .body = "Not found"};
  std::ifstream stream(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  if (!stream) return {.status = 404, .body = "Not found"};
  return {.contentType = "application/octet-stream", .body = std::move(bytes).str()};
}

}  // namespace miravo
