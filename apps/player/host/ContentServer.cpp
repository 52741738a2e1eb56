/*
 * Serves a folder over HTTP and can be told to fail or stall for chosen paths. `SetMood` changes
 * the rules under a mutex and wakes waiting requests; `Answer` consults them through `MoodFor`
 * before it reads a file. `MoodFor` takes no lock, so its caller must hold the mutex.
 */
#include "player/host/ContentServer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/io/server/FolderServer.h"

namespace miravo {
namespace {

// Gives the absolute path with symbolic links resolved, and throws before the server starts if the
// folder is missing or is no directory.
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
  // Stalled answers wait without a time limit, so they are released before the server is stopped.
  SetMood(ServerMood::Serving);
  _server.Stop();
}

std::string ContentServer::Endpoint() const { return _server.Url(""); }

void ContentServer::SetMood(ServerMood mood, std::string pathPart) {
  {
    const std::scoped_lock lock(_mutex);
    // An empty part occurs in every path, so its rule covers everything and the older ones can go.
    if (pathPart.empty()) _rules.clear();
    _rules.push_back({std::move(pathPart), mood});
  }
  _moodChanged.notify_all();
}

ServerMood ContentServer::MoodFor(std::string_view path) const {
  // The newest matching rule wins: after failing everything and then serving "maps", a path with
  // "maps" in it is served and the others still fail.
  const auto rule = std::ranges::find_if(_rules.rbegin(), _rules.rend(), [&](const Rule& each) {
    return path.find(each.pathPart) != std::string_view::npos;
  });
  return rule == _rules.rend() ? ServerMood::Serving : rule->mood;
}

ServerMood ContentServer::ParseMood(std::string_view word) {
  if (word == "serve") return ServerMood::Serving;
  if (word == "fail") return ServerMood::Failing;
  if (word == "stall") return ServerMood::Stalling;
  throw ArgumentError(Format("The server's mood is serve, fail or stall, not '{0}'.", word));
}

ServedResponse ContentServer::Answer(const ServedRequest& request) {
  const ServedResponse response = [&]() -> ServedResponse {
    std::unique_lock lock(_mutex);
    _moodChanged.wait(lock, [&] { return MoodFor(request.path) != ServerMood::Stalling; });
    if (MoodFor(request.path) == ServerMood::Failing) {
      return {.status = 500, .body = "The server is failing."};
    }
    // Held until here so that both mood checks see the same rules, and released so that reading a
    // file doesn't hold up `SetMood`.
    lock.unlock();

    std::string_view path = request.path;
    // The prefix goes only when a slash follows it, so a longer name that merely begins the same
    // way stays whole.
    if (path.starts_with(kOperatorBase) && path.substr(kOperatorBase.size()).starts_with('/')) {
      path.remove_prefix(kOperatorBase.size());
    }
    const auto file = FileBelow(_tree, path);
    std::ifstream stream(file.value_or(""), std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    // An empty file sets the failure flag on `bytes`, not on `stream`, so it is still served, with
    // an empty body.
    if (!file || !stream) return {.status = 404, .body = "Not found"};
    return {.contentType = "application/octet-stream", .body = std::move(bytes).str()};
  }();
  Log::Info(Format("The content server answers {0} {1} with {2}", request.method, request.path,
                   response.status));
  return response;
}

}  // namespace miravo
