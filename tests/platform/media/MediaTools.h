#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/lifetime/Object.h"

namespace miravo {

/// Runs a shell command and gives its output. Throws if it fails.
std::string RunCommand(const std::string& command);

/// Has the ffmpeg program write `file`, as a writer that shares nothing with our own.
std::filesystem::path Ffmpeg(const std::string& arguments, const std::filesystem::path& file);

std::string ReadBytes(const std::filesystem::path& file);

/// The amplitude of one frequency in one channel.
float Amplitude(std::span<const float> sound, float hertz, int channel = 0);

/// Keeps all that the application's output mixes.
class Listener : public Object {
 public:
  Listener();

  /// What was heard since the last call.
  std::vector<float> Take() { return std::exchange(_heard, {}); }

 private:
  std::vector<float> _heard;
};

}  // namespace miravo
