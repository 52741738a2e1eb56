/*
 * Makes known pictures and tones, has the ffmpeg and ffprobe programs write or read media files,
 * and measures what comes out. One table of four colours serves both the makers of pictures and
 * Corners, which turns a picture back into letters. RunCommand carries the calls to both programs
 * and throws when one fails, so callers need not look at a status. RunInStep and Listener work on
 * the application-wide workers, frame loop and audio output.
 */
#include "MediaTools.h"

#include <complex>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>

#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"
#include "platform/core/loop/Workers.h"
#include "platform/media/audio/AudioOutput.h"

namespace miravo {
namespace {

using Pixel = glm::ivec4;

/// Away from the ends of the range, where clipping would hide a wrong matrix or range.
constexpr std::pair<char, Pixel> kColors[] = {{'R', {200, 30, 40, 255}},
                                              {'G', {40, 190, 30, 255}},
                                              {'B', {30, 50, 210, 255}},
                                              {'W', {240, 240, 240, 255}}};

// The channel that differs most decides: (196,33,44,255) is 4 levels from red and gives "R". The
// margin of 5 absorbs the rounding of lossy video.
std::string NameOf(Color seen) {
  const Pixel pixel = glm::round(seen.ToVec4() * 255.f);
  for (const auto& [name, color] : kColors) {
    const int distance = std::max({std::abs(pixel.r - color.r), std::abs(pixel.g - color.g),
                                   std::abs(pixel.b - color.b), std::abs(pixel.a - color.a)});
    if (distance <= 5) return {name};
  }
  return fmt::format("({},{},{},{})", pixel.r, pixel.g, pixel.b, pixel.a);
}

}  // namespace

std::string RunCommand(const std::string& command) {
  FILE* const pipe = popen(command.c_str(), "r");
  if (!pipe) throw Error("Cannot run: " + command);
  std::string output;
  std::array<char, 4096> buffer{};
  while (const size_t count = fread(buffer.data(), 1, buffer.size(), pipe)) {
    output.append(buffer.data(), count);
  }
  // The wait status is known only once the output has been read to its end. It is non-zero after a
  // failing exit code as well as after a signal.
  if (pclose(pipe) != 0) throw Error("Failed: " + command);
  return output;
}

std::filesystem::path Ffmpeg(const std::string& arguments, const std::filesystem::path& file) {
  RunCommand(Format("ffmpeg -nostdin -v error -y {0} '{1}'", arguments, file.string()));
  return file;
}

// `entries` goes into the command unquoted, so it can carry further options such as
// "-select_streams v".
std::string Ffprobe(const std::filesystem::path& file, const std::string& entries) {
  const std::string lines =
      RunCommand(Format("ffprobe -v error -of default=nw=1:nk=1 -show_entries {0} '{1}' 2>&1",
                        entries, file.string()));
  return ReplaceAll(Trim(lines), "\n", " ");
}

std::string QuartersInput(double seconds) {
  std::string graph = Format("color=s=64x48:r=30:d={0},format=rgb24,geq=", seconds);
  for (const auto& [name, channel] :
       {std::pair('r', &Pixel::r), {'g', &Pixel::g}, {'b', &Pixel::b}}) {
    // For red this gives r='if(lt(Y,24),if(lt(X,32),200,40),if(lt(X,32),30,240))': and the quotes
    // keep its commas from ending the filter.
    graph += fmt::format("{}='if(lt(Y,24),if(lt(X,32),{},{}),if(lt(X,32),{},{}))':", name,
                         kColors[0].second.*channel, kColors[1].second.*channel,
                         kColors[2].second.*channel, kColors[3].second.*channel);
  }
  return Format("-f lavfi -i \"{0}i=n\"", graph);
}

Bitmap Quarters(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows count from the bottom, so a low y takes the second pair, blue and white.
      const Pixel color = kColors[(y < height / 2 ? 2 : 0) + (x < width / 2 ? 0 : 1)].second;
      picture.Set(x, y, Color::FromVec4(Vec4(color) / 255.f));
    }
  }
  return picture;
}

std::string Corners(const Bitmap& picture) {
  std::string names;
  // Row 3/4 comes first because it is the upper one. The middles of the quarters lie far from the
  // blurred borders.
  for (const int y : {3, 1}) {
    for (const int x : {1, 3}) {
      names += NameOf(picture.At(picture.Width() * x / 4, picture.Height() * y / 4));
    }
  }
  return names;
}

Bitmap FirstPictureByFfmpeg(const std::filesystem::path& file, int width, int height) {
  const std::string pixels = RunCommand(Format(
      "ffmpeg -nostdin -v error -i '{0}' -frames:v 1 -pix_fmt rgba -f rawvideo -", file.string()));
  Bitmap picture(width, height);
  if (pixels.size() != picture.Bytes().size()) throw Error("The video has another size.");
  std::ranges::copy(pixels, picture.Bytes().begin());
  return picture;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename());
  }
  return names;
}

// A file that cannot be opened gives an empty string, not an exception.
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
  // A sine of amplitude A adds A/2 per sample to the sum, hence the doubling. This holds over
  // whole cycles, as with 600 Hz for 1/6 second, which is 100 cycles. No samples give NaN, which
  // EXPECT_NEAR rejects.
  return 2 * std::abs(sum) / samples;
}

FullDisk::FullDisk(size_t room) {
  // By default this signal ends the process. Ignored, it lets the write fail with an error that
  // the code under test can report.
  std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &_before);
  // The hard limit stays as it was, since an ordinary process could not raise it again in the
  // destructor.
  const rlimit limit{room, _before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk() { setrlimit(RLIMIT_FSIZE, &_before); }

std::vector<float> Tone(float hertz, float amplitude, Seconds length) {
  std::vector<float> sound(ToSamples(length) * kChannels);
  for (size_t at = 0; at < sound.size(); at += kChannels) {
    sound[at] = amplitude * std::sin(2 * std::numbers::pi * hertz * at / kChannels / kSampleRate);
  }
  return sound;
}

void RunInStep(int count, Seconds each) {
  for (int frame = 0; frame < count; ++frame) {
    // Waiting comes before the frame, so the frame finds the results of earlier work. Work that
    // the last frame starts may still run on return.
    AppWide<Workers>().WaitUntilIdle();
    AppWide<FrameLoop>().RunFrame(each);
  }
}

Listener::Listener() {
  AppWide<AudioOutput>().OnMixed.Add(this, [this](std::span<const float> sound) {
    _heard.insert(_heard.end(), sound.begin(), sound.end());
  });
}

}  // namespace miravo
