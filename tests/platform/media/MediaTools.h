#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/base/DateTime.h"
#include "platform/core/lifetime/Object.h"
#include "platform/render/pictures/Bitmap.h"

namespace miravo {

/// Runs a shell command and gives its output. Throws if it fails.
std::string RunCommand(const std::string& command);

/// Has the ffmpeg program write `file`, as a writer that shares nothing with our own.
std::filesystem::path Ffmpeg(const std::string& arguments, const std::filesystem::path& file);

/// What the ffprobe program says of a file: the values of `entries`, with blanks between them.
std::string Ffprobe(const std::filesystem::path& file, const std::string& entries);

/// Arguments for `Ffmpeg` that make a 64 x 48 picture whose `Corners` are "RGBW".
std::string QuartersInput(double seconds);

/// A picture whose `Corners` are "RGBW".
Bitmap Quarters(int width, int height);

/// The colours of a picture's quarters, top left, top right, bottom left and bottom right, each as
/// one of "RGBW". One that is not within a few levels of these is spelled out in brackets.
std::string Corners(const Bitmap& picture);

/// The first picture of a video, as the ffmpeg program shows it.
Bitmap FirstPictureByFfmpeg(const std::filesystem::path& file, int width, int height);

std::vector<std::string> FilesIn(const std::filesystem::path& folder);
std::string ReadBytes(const std::filesystem::path& file);

/// On the left only.
std::vector<float> Tone(float hertz, float amplitude, Seconds length);

/// The amplitude of one frequency in one channel.
float Amplitude(std::span<const float> sound, float hertz, int channel = 0);

/// While it exists, no file of this process can grow past a size.
class FullDisk {
 public:
  explicit FullDisk(size_t room);
  ~FullDisk();

 private:
  rlimit _before{};
};

/// Runs frames as a headless host does: the workers finish between them.
void RunInStep(int count, Seconds each = Seconds(1.0 / 60));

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
