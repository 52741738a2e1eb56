/*
 * Reads the command line, has the chosen world's media written and then prints a line for each
 * file in that world's list, which also supplies the writers with their paths. The lines come only
 * after all the writing, so a failure half way prints none of them. The exit status is 0 on
 * success, 2 when the magic world lacks its second folder and 1 when an exception stops the work.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "samplemedia/SampleMedia.h"

int main(int argumentCount, char** arguments) {
  CLI::App commandLine(
      "Draws and synthesises the sample park's videos and sounds: for the posters world "
      "OUT/Videos/*.mp4 and OUT/Audio/*.m4a, for the magic world OUT/Audio/*.m4a and its cards' "
      "preview videos in FILES, for the venue OUT/Audio/*.m4a");
  std::filesystem::path out;
  std::string world = "posters";
  std::filesystem::path files;
  commandLine.add_option("OUT", out, "The world's asset folder")->required();
  commandLine.add_option("--world", world, "posters (the default), magic or venue")
      ->check(CLI::IsMember({"posters", "magic", "venue"}));
  commandLine.add_option("--files", files, "The folder for the magic world's loose files");
  CLI11_PARSE(commandLine, argumentCount, arguments);
  if (world == "magic" && files.empty()) {
    std::fprintf(stderr, "miravo-sample-media: the magic world needs --files\n");
    return 2;
  }
  try {
    using namespace miravo::sample;
    const auto* media = &PosterMedia();
    if (world == "posters") WriteMedia(out);
    if (world == "magic") {
      WriteMagicMedia(out, files);
      media = &MagicMedia();
    }
    if (world == "venue") {
      WriteVenueMedia(out);
      media = &VenueMedia();
    }
    // The path's prefix picks the folder: Audio/Orbit.m4a goes under `out`, the bare
    // OwlOrbitPreview.mp4 under `files`.
    for (const auto& file : *media) {
      const auto folder =
          file.path.starts_with("Audio/") || file.path.starts_with("Videos/") ? out : files;
      std::printf("Wrote %s: %.*s\n", (folder / file.path).c_str(),
                  static_cast<int>(file.description.size()), file.description.data());
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "miravo-sample-media: %s\n", error.what());
  }
  return 1;
}
