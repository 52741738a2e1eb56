/*
 * Turns the command line into an Options value and hands it to one of three kinds of run: a
 * scripted tour, seeded random input, or a Player whose frames go on until its window is closed.
 * DeclareOptions ties the options to fields or small callbacks, so parsing itself fills Options,
 * and a value that a check refuses ends the program before Play opens anything. Play then picks
 * the run, and main turns a failed run or an exception into exit status 1.
 */
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/core/base/Enums.h"
#include "platform/core/base/Errors.h"
#include "platform/core/base/Strings.h"
#include "player/Player.h"
#include "player/camera/CameraSource.h"
#include "player/tour/Monkey.h"
#include "player/tour/TourRunner.h"

namespace miravo {
namespace {

// A raw string, so its line breaks and columns are kept as typed, and it ends at the first closing
// parenthesis followed by a quote. The steps are read by Tour, so a change to them there needs one
// here too.
constexpr auto kTourHelp = R"(A tour is one step a line; NAME is the end of an active object's path:
  wait NAME [SECONDS]   wait-log TEXT [SECONDS]   frames N   screenshot FILE   tree
  tap NAME              drag NAME DX DY           key KEY    type TEXT
  touches N             N fingers down at once along the screen's top edge, then lifted
  host JSON             pause    resume           stand X Y Z YAW PITCH
  open-module [ID]      the host's start messages again, for another world if one is given
  switch ID             leaves the storybook for the one of another entry id
  collect NAME          posts the badge, as the module does once its lens was captured
  server serve|fail|stall [PATH-PART]   how the player's content server answers from now on
  phone COMMAND...      sets the simulated phone's state; docs/player.md lists the commands
--monkey SEED STEPS plays random taps, drags, keys, pauses and host messages instead of a tour.)";

// Only a text of exactly two parts counts: "540x1170" gives 540 and 1170, while "540", "1x2x3" or
// a part that is no number falls back to 0 and fails the same range test. Both 64 and 4096 are
// allowed.
PixelSize ParseSize(const std::string& text) {
  const auto sides = Split(text, 'x');
  const auto side = [&](size_t index) {
    const int pixels = sides.size() == 2 ? ParseNumber<int>(sides[index]).value_or(0) : 0;
    if (pixels >= 64 && pixels <= 4096) return pixels;
    throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, each from 64 to 4096");
  };
  return {side(0), side(1)};
}

// Joins the names as "A, B, C": the separator goes in front of a name only once the text holds an
// earlier one.
std::string SwitchList() {
  std::string text;
  for (const auto& name : BuildSwitchNames()) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The callbacks keep a reference to `options` and run during parsing, so it must outlive the
// parse. The library runs an option's checks before its callback, which is why the callbacks can
// rely on values of the checked form.
void DeclareOptions(CLI::App& commandLine, Options& options) {
  commandLine
      .add_option_function<std::string>(
          "--size", [&](const std::string& text) { options.size = ParseSize(text); },
          "The phone's screen in pixels (default: 540x1170)")
      ->option_text("WxH");
  auto* script = commandLine
                     .add_option("--script", options.script,
                                 "Run a tour, then exit: 0 if every step held, else 1")
                     ->check(CLI::ExistingFile)
                     ->option_text("FILE");
  auto* monkey =
      commandLine
          .add_option_function<std::vector<std::string>>(
              "--monkey",
              [&](const std::vector<std::string>& words) {
                // The check below has already proved both words to be 64-bit whole numbers, so the
                // seed's value() cannot throw. The steps must also fit an int: 3000000000 passes
                // the check and is refused here.
                const auto steps = ParseNumber<int>(words[1]);
                if (!steps) throw CLI::ValidationError("--monkey", "too many steps");
                options.monkey =
                    MonkeyChoice{.seed = ParseNumber<uint64_t>(words[0]).value(), .steps = *steps};
              },
              "Random input from SEED for STEPS steps once the landing page shows, then back to "
              "it: 0 if nothing went wrong, else 1 with the seed and the last steps")
          ->expected(2)
          ->check([](const std::string& word) {
            return ParseNumber<uint64_t>(word) ? "" : "expected a whole number";
          })
          ->excludes(script)
          ->option_text("SEED STEPS");
  auto* headless = commandLine.add_flag(
      "--headless", options.isHeadless,
      "No window: the tour or the random input runs in steps of 1/60 s, as fast as it can");
  // Runs once parsing is done, when the counts are final. It is written by hand because needs()
  // would ask for both options, where either will do. The option pointers are captured by value:
  // the locals are gone by then, but the options belong to the command line.
  commandLine.callback([headless, script, monkey] {
    if (headless->count() && !script->count() && !monkey->count()) {
      throw CLI::ValidationError("--headless", "needs --script or --monkey");
    }
  });
  commandLine
      .add_flag("--real-time", options.isRealTime,
                "With --headless: frames sixty a second by the wall clock, as a phone's display "
                "paces them (for timing a run)")
      ->needs(headless);
  // Player copies the world, the language and the account into the host's start messages as they
  // stand, so these three stay text and their checks match case exactly: "logged_in" is refused.
  commandLine
      .add_option("--world", options.world,
                  "The storybook's world: magic (default), posters, venue, "
                  "collectibles, tundrel1stAnniversary or game")
      ->check(CLI::IsMember(
          {"magic", "posters", "venue", "collectibles", "tundrel1stAnniversary", "game"}))
      ->option_text("ID");
  commandLine
      .add_option("--language", options.language,
                  "The app's language: en-US (default), zh-HK, zh-CN, ja or ko")
      ->check(CLI::IsMember({"en-US", "zh-HK", "zh-CN", "ja", "ko"}))
      ->option_text("CODE");
  commandLine
      .add_option("--account", options.account,
                  "The visitor's account: Logged_In (default) or Guest")
      ->check(CLI::IsMember({"Logged_In", "Guest"}))
      ->option_text("TYPE");
  commandLine.add_option("--scene", options.scene, "A scene to show instead of the module")
      ->check(CLI::ExistingFile)
      ->check([](const std::string& file) {
        return file.ends_with(".scene") ? "" : "expected a *.scene file";
      })
      ->option_text("FILE");
  commandLine
      .add_option_function<std::string>(
          "--platform",
          [&](const std::string& name) {
            // The check lets only two names through, so anything but "ios" is "android" here.
            options.platform = name == "ios" ? PhonePlatform::iOS : PhonePlatform::Android;
          },
          "The phone's system: android (default) or ios")
      ->check(CLI::IsMember({"android", "ios"}))
      ->option_text("NAME");
  commandLine
      .add_option_function<std::string>(
          "--runtime", [&](const std::string& name) { options.isEditor = name == "editor"; },
          "standalone (default), or editor: a run inside the authoring tools")
      ->check(CLI::IsMember({"standalone", "editor"}))
      ->option_text("NAME");
  // Left out, this stays empty, and Player uses the folder miravo-phone in the system's temporary
  // folder.
  commandLine
      .add_option("--data", options.data,
                  "The phone: DIR/files (persistent data), DIR/gallery/ALBUM, DIR/shared")
      ->option_text("DIR");
  // Once this is given, Player starts no content server of its own, and --content has no effect.
  commandLine
      .add_option(
          "--cdn", options.cdn,
          "The content server (default: the content tree, served on loopback by the player)")
      ->option_text("URL");
  commandLine
      .add_option("--resources", options.resources,
                  "The module's resources as the app ships them (default: resources/)")
      ->check(CLI::ExistingDirectory)
      ->option_text("DIR");
  commandLine
      .add_option_function<std::string>(
          "--environment",
          [&](const std::string& name) {
            options.buildSettings.environment = ParseEnum<EnvironmentEnum>(name);
          },
          "The build's environment: DEVELOPMENT or PRODUCTION (default: as the resources' build "
          "settings say)")
      ->check(CLI::IsMember({"DEVELOPMENT", "PRODUCTION"}))
      ->option_text("NAME");
  commandLine
      .add_option_function<std::vector<std::string>>(
          "--switch",
          [&](const std::vector<std::string>& texts) {
            // Appends in the order given, since a later switch wins over an earlier one of the
            // same name.
            for (const auto& text : texts) {
              options.buildSettings.switches.push_back(ParseBuildSwitch(text));
            }
          },
          "Turns a build switch on, or off with =off; may be repeated. The switches: " +
              SwitchList())
      ->check([](const std::string& text) {
        // Parses only to find errors, and drops the result. An ArgumentError that got out of the
        // parse would miss main's try block, which opens later, so it becomes the check's message;
        // an empty text means that the value passes.
        try {
          ParseBuildSwitch(text);
          return std::string();
        } catch (const ArgumentError& error) {
          return std::string(error.what());
        }
      })
      ->option_text("NAME[=on|off]");
  // The check sees only a folder that was typed. The default from main may be missing, which
  // Player meets with a warning instead of an error.
  commandLine
      .add_option("--content", options.content,
                  "The content tree that the player serves (default: build/content)")
      ->check(CLI::ExistingDirectory)
      ->option_text("DIR");
  commandLine
      .add_option("--camera", options.camera,
                  "What the phone's camera sees: park (default), a picture or video file, or a "
                  "video device such as /dev/video0")
      ->check([](const std::string& source) {
        // A device passes by its path's prefix alone, so one that is not there fails only when the
        // camera is opened. Any other source must be a regular file; a folder is refused.
        const bool isKnown = source == kParkCamera || IsVideoDevice(source) ||
                             std::filesystem::is_regular_file(source);
        return isKnown ? "" : "expected park, an existing file or a video device";
      })
      ->option_text("SOURCE");
  commandLine.footer(kTourHelp);
}

// The script is looked at first, though the command line never lets both through. The last branch
// always has a window, since --headless demands one of the other two, so closing it ends the loop.
int Play(const Options& options) {
  if (options.script) return TourRunner::Run(Tour::Read(*options.script), options) ? 0 : 1;
  if (options.monkey) return Monkey::Run(*options.monkey, options) ? 0 : 1;
  Player player(options);
  while (player.RunFrame()) {
  }
  return 0;
}

}  // namespace
}  // namespace miravo

int main(int argc, char** argv) {
  // Set before parsing, because an option that is left out does not touch its field. The paths are
  // joined as adjacent literals, so MIRAVO_SOURCE_DIR must be a string literal. No option changes
  // `playerAssets`.
  miravo::Options options{.resources = MIRAVO_SOURCE_DIR "/resources",
                          .playerAssets = MIRAVO_SOURCE_DIR "/apps/player/assets",
                          .content = MIRAVO_SOURCE_DIR "/build/content"};
  CLI::App commandLine("Runs Miravo on a desktop, in a phone-shaped window or in none.");
  miravo::DeclareOptions(commandLine, options);
  // The macro returns from main itself, with the library's exit code, for --help as well as for an
  // error.
  CLI11_PARSE(commandLine, argc, argv);

  try {
    return miravo::Play(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
