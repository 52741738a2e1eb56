#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/server/LoopbackServer.h"

namespace miravo {

/// How the player's content server answers, as a tour sets it.
enum class ServerMood {
  /// With the file that the path names, or 404.
  Serving,
  /// 500 to every request.
  Failing,
  /// Holds every request until the mood changes, then answers by the new one.
  Stalling,
};

/// Serves a built content tree on loopback, as the content server of a run that names none. Its
/// moods let a tour try the module against a server that fails or stalls, for all requests or
/// for those whose path holds a text. It logs what it answers to each request.
class ContentServer {
 public:
  /// The tree is served at the top and again below this path, where the operator's content
  /// servers keep theirs.
  static constexpr std::string_view kOperatorBase = "/ar-assets";

  /// Throws `FileNotFoundError` unless `tree` is a folder, and `IoError` when it cannot listen.
  explicit ContentServer(const std::filesystem::path& tree);
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;
  /// Lets stalled requests go, then stops.
  ~ContentServer();

  /// "http://127.0.0.1:PORT", with no slash at the end, as a host hands it to the module.
  std::string Endpoint() const;

  /// From now on the requests whose path holds `pathPart` meet this mood; with no part, all of
  /// them do, and the moods set before are forgotten. Any thread.
  void SetMood(ServerMood mood, std::string pathPart = {});

  /// Parses "serve", "fail" or "stall"; throws `ArgumentError` for anything else.
  static ServerMood ParseMood(std::string_view word);

 private:
  struct Rule {
    std::string pathPart;
    ServerMood mood;
  };

  ServedResponse Answer(const ServedRequest& request);
  /// Of the latest rule that fits.
  ServerMood MoodFor(std::string_view path) const;

  const std::filesystem::path _tree;
  std::mutex _mutex;
  std::condition_variable _moodChanged;
  std::vector<Rule> _rules;
  // Last, so that it stops before what its routes use goes.
  LoopbackServer _server;
};

}  // namespace miravo
