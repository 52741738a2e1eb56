#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "samplemedia/SampleMedia.h"

int main(int argumentCount, char** arguments) {
  CLI::App commandLine(
      "Draws and synthesises the sample park's videos and sounds: OUT/Videos/*.mp4 and "
      "OUT/Audio/*.m4a");
  std::filesystem::path out;
  commandLine.add_option("OUT", out, "The folder for Videos/ and Audio/")->required();
  CLI11_PARSE(commandLine, argumentCount, arguments);
  try {
    miravo::sample::WriteMedia(out);
    for (const auto& file : miravo::sample::PosterMedia()) {
      std::printf("Wrote %s: %.*s\n", (out / file.path).c_str(),
                  static_cast<int>(file.description.size()), file.description.data());
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "miravo-sample-media: %s\n", error.what());
  }
  return 1;
}
