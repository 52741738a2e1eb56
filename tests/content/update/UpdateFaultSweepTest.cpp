/*
 * Spoils one request or blocks one written path per round of an update from edition 1 to edition
 * 2, then checks what is left on the device. A round builds a new scene, installs edition 1, arms
 * one obstacle, runs Update() and runs it again with the obstacle gone. Edition 2 stays published
 * throughout, so both runs of a round want the same files.
 */
#include "UpdateTest.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {
namespace {

using Files = std::map<std::string, std::string>;

class UpdateFaultSweepTest : public UpdateTest {
 protected:
  /// Every file on the device is the old one or the new one, whole, and none is missing.
  void ExpectNoGoodFileLost(const std::string& when) {
    // Both editions use the same device paths, as scene.bundle keeps its name there, so
    // after.at(path) finds each path of the old edition. A mix of old and new files passes; a file
    // that is neither does not.
    const Files before = ExpectedFiles(1);
    const Files after = ExpectedFiles(2);
    const Files device = DeviceFiles();
    for (const auto& [path, bytes] : before) {
      const auto found = device.find(path);
      if (found == device.end()) {
        ADD_FAILURE() << when << ": " << path << " is gone";
      } else if (found->second != bytes && found->second != after.at(path)) {
        ADD_FAILURE() << when << ": " << path << " holds " << found->second.substr(0, 40);
      }
    }
    for (const auto& [path, bytes] : device) {
      // Leftovers below an .incoming folder are accepted.
      if (!before.contains(path) && path.find("/.incoming/") == std::string::npos) {
        ADD_FAILURE() << when << ": " << path << " was left behind";
      }
    }
  }

  void ExpectRetryCompletes(const std::string& when) {
    // Retries on the same manager, without NewScene(), so a failed update must leave it able to
    // start again.
    _fault = nullptr;
    _signals->heard.clear();
    EXPECT_TRUE(Update()) << when;
    EXPECT_EQ(_signals->heard.back(), "Finish") << when;
    EXPECT_EQ(DeviceFiles(), ExpectedFiles(2)) << when;
    TakeErrors();
  }
};

TEST_F(UpdateFaultSweepTest, AFirstUpdateFetchesEachFileOnceAndASecondOnlyTheCatalogues) {
  Publish(2);
  EXPECT_TRUE(Update());
  EXPECT_EQ(DeviceFiles(), ExpectedFiles(2));
  const auto first = TakeRequests();
  // Park gives init.json, two locale files, three config files and four for bundles, and lake
  // gives three for bundles: 1 + 2 + 3 + 4 + 3 = 13.
  EXPECT_EQ(first.size(), 13U);
  EXPECT_EQ(std::set(first.begin(), first.end()).size(), first.size());
  EXPECT_THAT(first, testing::Not(Contains(HasSubstr("ja"))));
  EXPECT_THAT(_signals->heard, ElementsAre("Start", "FetchInit", testing::StartsWith("Total "),
                                           "ConfigReady", "EndPreDownload", "Finish"));
  EXPECT_EQ(_localization->loads, 1);
  EXPECT_EQ(_systemState->CurrentState(), SystemState::Loading);

  // The bundle catalogues are kept for the scene.
  EXPECT_TRUE(Update());
  EXPECT_EQ(TakeRequests(),
            std::vector<std::string>({ServerPath("park") + "/init.json",
                                      ServerPath("park") + "/locale/_hash.json",
                                      ServerPath("park") + "/config/_confighash.json"}));
}

/// For each request of an update from the old edition to the new one in turn, each way a request
/// can go wrong.
TEST_F(UpdateFaultSweepTest, EachRequestFailingInEachWayFailsTheUpdateAndKeepsTheGoodFiles) {
  // Wrong bytes keep the length of the body, so a size check alone cannot catch them.
  const std::vector<std::pair<std::string, std::function<void(ServedResponse&)>>> faults = {
      {"a 404", [](ServedResponse& answer) { answer = {.status = 404, .body = "Not found"}; }},
      {"a cut connection", [](ServedResponse& answer) { answer.breakAfter = 0; }},
      {"a truncated body",
       [](ServedResponse& answer) { answer.breakAfter = answer.body.size() / 2; }},
      {"wrong bytes",
       [](ServedResponse& answer) { answer.body = std::string(answer.body.size(), 'x'); }},
  };
  Publish(2);
  Install(1);
  // A clean run records the order of requests that index counts through below. With 13 requests,
  // as on an empty device, the four faults give 52 rounds.
  ASSERT_TRUE(Update());
  const std::vector<std::string> requests = TakeRequests();
  const std::string localeCatalogue = ServerPath("park") + "/locale/_hash.json";

  for (const auto& [fault, spoil] : faults) {
    for (size_t index = 0; index < requests.size(); ++index) {
      const std::string when = fault + " on " + requests[index];
      SCOPED_TRACE(when);
      NewScene();
      Install(1);
      TakeRequests();
      size_t seen = 0;
      // Counts requests instead of matching paths: for index 3 the first three pass, the fourth is
      // spoiled and later ones pass. The lambda refers to seen and index, so it must be gone
      // before the round ends; ExpectRetryCompletes() clears it.
      _fault = [&, spoil](const std::string&, const ServedResponse& answer) {
        std::optional<ServedResponse> changed;
        if (seen++ == index) spoil(changed.emplace(answer));
        return changed;
      };
      _signals->heard.clear();
      const bool updated = Update();
      // Confirms that the spoiled request is the one the trace names.
      EXPECT_EQ(TakeRequests().at(index), requests[index]);

      // A locale catalogue that does not arrive counts as empty: the stored texts stay.
      const bool isTolerated = requests[index] == localeCatalogue && fault != "wrong bytes";
      EXPECT_EQ(updated, isTolerated);
      EXPECT_EQ(std::ranges::count(_signals->heard, "ShowError"), isTolerated ? 0 : 1);
      EXPECT_EQ(std::ranges::count(_signals->heard, "Finish"), isTolerated ? 1 : 0);
      // Has to precede the retry, which would replace a damaged file.
      ExpectNoGoodFileLost(when);
      TakeErrors();
      ExpectRetryCompletes(when);
    }
  }
}

/// Each place the update writes, blocked in turn by something in the way.
TEST_F(UpdateFaultSweepTest, EachWriteFailingInTurnFailsTheUpdateAndARetryCompletes) {
  Publish(2);
  std::vector<std::string> obstacles;
  for (const auto& [path, bytes] : ExpectedFiles(2)) obstacles.push_back(path);
  // A file where a folder must be.
  const std::set<std::string> folders = {"Download/lake", "Download/park/Asset",
                                         "8.17.0/park/Table"};
  obstacles.insert(obstacles.end(), folders.begin(), folders.end());

  for (const std::string& obstacle : obstacles) {
    SCOPED_TRACE(obstacle);
    NewScene();
    Install(1);
    // A folder with something in it blocks a file path, and a file blocks a folder path. The old
    // content there is removed to make room, so the check below skips paths that begin with the
    // obstacle.
    const std::filesystem::path blocked = Persistent() / obstacle;
    std::filesystem::remove_all(blocked);
    if (folders.contains(obstacle)) {
      WriteFileAtomically(blocked, "in the way");
    } else {
      std::filesystem::create_directories(blocked / "in the way");
    }
    _signals->heard.clear();

    EXPECT_FALSE(Update());
    EXPECT_EQ(std::ranges::count(_signals->heard, "ShowError"), 1);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Patch update failed: ")));
    for (const auto& [path, bytes] : ExpectedFiles(1)) {
      if (path.starts_with(obstacle)) continue;
      EXPECT_TRUE(DeviceFiles().contains(path)) << path;
    }

    std::filesystem::remove_all(blocked);
    ExpectRetryCompletes(obstacle);
  }
}

}  // namespace
}  // namespace miravo
