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

/// Renders what the sample's tracking datasets are made from: the posters as they are printed,
/// and posed photos of the plaza by day, from the spots chosen for mapping.
void Export(const std::filesystem::path& out) {
  SetResources(Make<FolderAssets>(MIRAVO_SOURCE_DIR "/resources"));
  CreateAppWide<HeadlessContext>();
  CreateAppWide<Renderer>();
  // Noon at the park, which is eight hours ahead of UTC, whenever the sample is built.
  AppWide<Clock>().SetUtcNow(*ParseDateTime("2026-06-01T04:00"));

  WritePosters(out / "posters");
  Park park;
  const auto photos = PhotographPark(park, PlazaMappingSpots());
  std::vector<tracking::PosedPhoto> poses;
  std::vector<tracking::CameraImage> pictures;
  for (const ParkPhoto& photo : photos) {
    poses.push_back(photo.pose);
    pictures.push_back(photo.picture);
  }
  tracking::WritePosedPhotos(out / "plaza", poses, pictures);
  std::printf("Wrote %zu posters to %s and %zu photos of the plaza to %s\n", Park::Posters().size(),
              (out / "posters").c_str(), photos.size(), (out / "plaza").c_str());
}

int Run(int argumentCount, char** arguments) {
  CLI::App commandLine(
      "Renders the sample park's posters, and posed photos of its plaza in COLMAP's text layout, "
      "for making the park's tracking datasets");
  std::filesystem::path out;
  commandLine.add_option("OUT", out, "The folder for posters/ and plaza/")->required();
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
