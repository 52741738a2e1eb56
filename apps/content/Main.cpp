/*
 * Turns a command line into one call of the content tool. Run declares the subcommands with CLI11,
 * which writes the parsed values into Run's local variables, and then hands them to the one small
 * function that belongs to the chosen subcommand. Those functions call the content library or the
 * folder server, print results to standard output and return 0. Failures travel as exceptions back
 * to Run, which prints them to standard error and returns 1.
 */
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>

#include "apps/content/ContentBuild.h"
#include "apps/content/Rasteriser.h"
#include "apps/content/TrackingTargets.h"
#include "platform/core/base/Log.h"
#include "platform/io/server/FolderServer.h"

namespace miravo {
namespace {

int Build(const std::filesystem::path& source, const std::filesystem::path& out,
          const std::filesystem::path& generatedFiles) {
  content::BuildContent(
      source, out, MIRAVO_BUILT_IN_ASSETS,
      [](int done, int total, std::string_view step) {
        // The step counter starts at 0, so the first of 12 steps prints as [1/12]. The length goes
        // along with the text because a string_view need not end with a null byte.
        std::printf("[%d/%d] %.*s\n", done + 1, total, static_cast<int>(step.size()), step.data());
        // Output to a pipe or file is buffered in blocks, so without the flush a program that
        // reads the progress would get it late.
        std::fflush(stdout);
      },
      generatedFiles);
  std::printf("Built %s\n", out.string().c_str());
  return 0;
}

int Draw(const std::filesystem::path& folder) {
  for (const auto& file : content::DrawSvgsBeside(folder)) {
    std::printf("Drew %s\n", file.string().c_str());
  }
  return 0;
}

/// Serves until the user interrupts it.
int Serve(const std::filesystem::path& folder, int port) {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  // Blocked before the server's threads start, so that they inherit it and only `sigwait` sees it.
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);

  LoopbackServer server;
  ServeFolder(server, folder);
  // The routes are set up before the server starts, and the address is printed only after it,
  // since port 0 leaves the choice of the port to the start.
  server.Start(port);
  std::printf("Serving %s at %s\n", folder.string().c_str(), server.Url().c_str());
  std::fflush(stdout);
  int stop = 0;
  // Sleeps until SIGINT or SIGTERM arrives. As both are blocked, they do not end the process, and
  // the server is stopped in an orderly way below.
  sigwait(&stops, &stop);
  server.Stop();
  return 0;
}

// The width is in metres; the target's size printed afterwards shows the height that goes with it.
int MakeImageTarget(const std::filesystem::path& picture, const std::string& name, double width,
                    const std::filesystem::path& out) {
  const auto target = content::MakeImageTargetDataset(picture, name, width, out);
  std::printf("Made image target %s (%zu features, %.3f × %.3f m) in %s\n", target.name.c_str(),
              target.features.size(), target.size.x, target.size.y, out.string().c_str());
  return 0;
}

int MakeAreaTarget(const std::filesystem::path& photos, const std::string& name, TargetKind kind,
                   const std::filesystem::path& out) {
  const auto target = content::MakeAreaTargetDataset(photos, name, out, kind);
  std::printf("Made %s target %s (%zu features, %.1f × %.1f × %.1f m) in %s\n",
              std::string(TargetKindName(kind)).c_str(), target.name.c_str(),
              target.features.size(), target.size.x, target.size.y, target.size.z,
              out.string().c_str());
  return 0;
}

int Locate(const std::filesystem::path& dataset, const std::vector<std::filesystem::path>& photos,
           const std::vector<double>& intrinsics) {
  // Reads four intrinsics without testing the count. Run guarantees it, as the option is required
  // and expects exactly 4 values; a new caller has to do the same.
  content::Locate(dataset, photos,
                  {intrinsics[0], intrinsics[1], intrinsics[2], intrinsics[3], 0, 0},
                  [](std::string_view line) {
                    std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
                    std::fflush(stdout);
                  });
  return 0;
}

// The variables below are bound to options by reference and filled during parsing, so they have to
// live until the dispatch at the end.
int Run(int argumentCount, char** arguments) {
  CLI::App commandLine("Builds a content source folder into the tree a content server serves");
  // Exactly one subcommand must be given. That is also why two subcommands can share the variables
  // targetName and targetOut.
  commandLine.require_subcommand(1);

  std::filesystem::path source;
  std::filesystem::path out;
  auto* build = commandLine.add_subcommand("build", "Build the server tree of a source folder");
  build->add_option("SOURCE", source, "The content source folder (see docs/content.md)")
      ->required()
      ->check(CLI::ExistingDirectory);
  // Unlike the source, the output need not exist yet, so only its presence on the command line is
  // checked.
  build->add_option("OUT", out, "The folder to put the tree in; what it held is replaced")
      ->required();
  // Stays empty when --files is not given, which ReadContentSource takes to mean that there are no
  // generated files.
  std::filesystem::path generatedFiles;
  build
      ->add_option("--files", generatedFiles,
                   "A folder of generated loose files, DIR/WORLD/NAME, such as tracking datasets")
      ->check(CLI::ExistingDirectory)
      ->option_text("DIR");

  std::filesystem::path served;
  int port = 8080;
  auto* serve = commandLine.add_subcommand("serve", "Serve a built tree on this machine only");
  serve->add_option("DIR", served, "The folder to serve")
      ->required()
      ->check(CLI::ExistingDirectory);
  serve->add_option("--port", port, "The port, or 0 for any free one (default: 8080)")
      ->check(CLI::Range(0, 65535));

  std::filesystem::path pictures;
  auto* draw = commandLine.add_subcommand(
      "draw", "Draw each SVG picture below a folder into the PNG file beside it");
  draw->add_option("FOLDER", pictures, "The folder, such as the app's resources")
      ->required()
      ->check(CLI::ExistingDirectory);

  std::filesystem::path picture;
  std::string targetName;
  // The zero is never used by image-target: the option is required, and PositiveNumber refuses 0
  // and below.
  double targetWidth = 0;
  std::filesystem::path targetOut;
  auto* imageTarget = commandLine.add_subcommand(
      "image-target", "Make a tracking dataset of one image target from a picture");
  imageTarget->add_option("PICTURE", picture, "A PNG or JPEG picture of the printed target")
      ->required()
      ->check(CLI::ExistingFile);
  imageTarget->add_option("--name", targetName, "The target's name")->required();
  imageTarget->add_option("--width", targetWidth, "The printed width in metres")
      ->required()
      ->check(CLI::PositiveNumber);
  imageTarget->add_option("--out", targetOut, "The dataset's description, FILE.xml")->required();

  std::filesystem::path posedPhotos;
  auto* areaTarget = commandLine.add_subcommand(
      "area-target", "Make a tracking dataset of one area from posed photos");
  areaTarget
      ->add_option("PHOTOS", posedPhotos,
                   "A folder of posed photos in COLMAP's text layout: cameras.txt, images.txt, "
                   "images/")
      ->required()
      ->check(CLI::ExistingDirectory);
  areaTarget->add_option("--name", targetName, "The target's name")->required();
  areaTarget->add_option("--out", targetOut, "The dataset's description, FILE.xml")->required();
  TargetKind spatialKind = TargetKind::Area;
  const std::map<std::string, TargetKind> spatialKinds = {
      {"area", TargetKind::Area}, {"model", TargetKind::Model}, {"multi", TargetKind::Multi}};
  // The transformer replaces the word with the value from the map before it is stored, so "model"
  // becomes TargetKind::Model. Without the option, the initial value Area stays.
  areaTarget
      ->add_option("--kind", spatialKind,
                   "What the photos show: area (default), model (an object) or multi (pictures "
                   "fixed to one another)")
      ->transform(CLI::CheckedTransformer(spatialKinds))
      ->option_text("KIND");

  std::filesystem::path located;
  std::vector<std::filesystem::path> photos;
  std::vector<double> intrinsics;
  auto* locate = commandLine.add_subcommand(
      "locate", "Find a dataset's target in each photo alone, one JSON line a photo");
  locate->add_option("FILE", located, "The dataset's description, FILE.xml")
      ->required()
      ->check(CLI::ExistingFile);
  // Takes one or more photos, each of which must be an existing file when the command line is
  // parsed.
  locate->add_option("PHOTO", photos, "Photos to look in")->required()->check(CLI::ExistingFile);
  // Written as one list with commas, such as 1500,1500,960,540; fewer or more than four numbers
  // are refused while parsing.
  locate->add_option("--intrinsics", intrinsics, "The camera's FX,FY,CX,CY in pixels")
      ->required()
      ->delimiter(',')
      ->expected(4);

  // This macro returns from Run itself when parsing ends early, for a wrong argument as well as
  // for --help, with the exit code that CLI11 chooses.
  CLI11_PARSE(commandLine, argumentCount, arguments);
  // The module's readers tell what they read; the tool shows its own progress instead.
  Log::SetSink([](LogLevel level, std::string_view message) {
    // Info messages are dropped, and the other levels go to standard error, which keeps them apart
    // from the results on standard output, such as the JSON lines of locate.
    if (level != LogLevel::Info) Log::WriteToStandardError(level, message);
  });
  // Covers the whole dispatch, so an exception from a subcommand ends as one line on standard
  // error and not as an abort of the process.
  try {
    if (build->parsed()) return Build(source, out, generatedFiles);
    if (serve->parsed()) return Serve(served, port);
    if (draw->parsed()) return Draw(pictures);
    if (imageTarget->parsed()) return MakeImageTarget(picture, targetName, targetWidth, targetOut);
    if (areaTarget->parsed()) {
      return MakeAreaTarget(posedPhotos, targetName, spatialKind, targetOut);
    }
    if (locate->parsed()) return Locate(located, photos, intrinsics);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "miravo-content: %s\n", error.what());
  }
  // Reached after an error has been printed; a subcommand that succeeds has returned its 0 before.
  return 1;
}

}  // namespace
}  // namespace miravo

int main(int argumentCount, char** arguments) { return miravo::Run(argumentCount, arguments); }
