#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/core/base/DateTime.h"
#include "platform/core/loop/Application.h"
#include "platform/core/loop/Clock.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/assets/FolderAssets.h"
#include "player/camera/ParkPhotos.h"

namespace miravo {
namespace {

/// Photographs the plaza from the spots chosen for mapping into `folder`, at that UTC time.
size_t WritePlaza(const std::filesystem::path& folder, const char* utc) {
  AppWide<Clock>().SetUtcNow(*ParseDateTime(utc));
  // Made after the clock is set, since a park takes its light from the time it is made at.
  Park park;
  const auto photos = PhotographPark(park, PlazaMappingSpots());
  std::vector<tracking::PosedPhoto> poses;
  std::vector<tracking::CameraImage> pictures;
  for (const ParkPhoto& photo : photos) {
    poses.push_back(photo.pose);
    pictures.push_back(photo.picture);
  }
  tracking::WritePosedPhotos(folder, poses, pictures);
  return photos.size();
}

/// Renders what the sample's tracking datasets are made from: the posters as they are printed,
/// and posed photos of the plaza from the spots chosen for mapping, by day and by night, since the
/// lit windows and lamps of the night change too much of the picture for a map of the day.
void Export(const std::filesystem::path& out) {
  SetResources(Make<FolderAssets>(MIRAVO_SOURCE_DIR "/resources"));
  CreateAppWide<HeadlessContext>();
  CreateAppWide<Renderer>();

  WritePosters(out / "posters");
  // Noon and ten at night at the park, which is eight hours ahead of UTC, whenever the sample is
  // built.
  const size_t day = WritePlaza(out / "plaza", "2026-06-01T04:00");
  const size_t night = WritePlaza(out / "plaza-night", "2026-06-01T14:00");
  std::printf(
      "Wrote %zu posters to %s, and %zu photos of the plaza by day to %s and %zu by night "
      "to %s\n",
      Park::Posters().size(), (out / "posters").c_str(), day, (out / "plaza").c_str(), night,
      (out / "plaza-night").c_str());
}

int Run(int argumentCount, char** arguments) {
  CLI::App commandLine(
      "Renders the sample park's posters, and posed photos of its plaza by day and by night in "
      "COLMAP's text layout, for making the park's tracking datasets");
  std::filesystem::path out;
  commandLine.add_option("OUT", out, "The folder for posters/, plaza/ and plaza-night/")
      ->required();
  CLI11_PARSE(commandLine, argumentCount, arguments);
  try {
    const Application application([](LogLevel level, std::string_view message) {
      if (level != LogLevel::Info) Log::WriteToStandardError(level, message);
    });
    Export(out);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "miravo-park: %s\n", error.what());
  }
  return 1;
}

}  // namespace
}  // namespace miravo

int main(int argumentCount, char** arguments) { return miravo::Run(argumentCount, arguments); }
