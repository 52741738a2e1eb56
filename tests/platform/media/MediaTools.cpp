#include "MediaTools.h"

#include <complex>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>

#include "platform/core/base/Format.h"
#include "platform/media/audio/AudioOutput.h"

namespace miravo {

std::string RunCommand(const std::string& command) {
  FILE* const pipe = popen(command.c_str(), "r");
  if (!pipe) throw Error("Cannot run: " + command);
  std::string output;
  std::array<char, 4096> buffer{};
  while (const size_t count = fread(buffer.data(), 1, buffer.size(), pipe)) {
    output.append(buffer.data(), count);
  }
  if (pclose(pipe) != 0) throw Error("Failed: " + command);
  return output;
}

std::filesystem::path Ffmpeg(const std::string& arguments, const std::filesystem::path& file) {
  RunCommand(Format("ffmpeg -nostdin -v error -y {0} '{1}'", arguments, file.string()));
  return file;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

float Amplitude(std::span<const float> sound, float hertz, int channel) {
  const size_t samples = sound.size() / kChannels;
  std::complex<double> sum;
  for (size_t at = 0; at < samples; ++at) {
    const double phase = 2 * std::numbers::pi * hertz * at / kSampleRate;
    sum += std::polar(1.0, phase) * static_cast<double>(sound[at * kChannels + channel]);
  }
  return 2 * std::abs(sum) / samples;
}

Listener::Listener() {
  AppWide<AudioOutput>().OnMixed.Add(this, [this](std::span<const float> sound) {
    _heard.insert(_heard.end(), sound.begin(), sound.end());
  });
}

}  // namespace miravo
