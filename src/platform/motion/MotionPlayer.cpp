/*
 * Keeps the enabled players in one intrusive list and advances them all at the animation stage. A
 * second pass at the last update poses, with no time, those that have asked for a pose since, such
 * as a player enabled after the stage.
 */
#include "platform/motion/MotionPlayer.h"

#include "platform/core/loop/FrameLoop.h"

namespace miravo {

/// The players that are enabled.
class MotionPlayers : public Object {
 public:
  MotionPlayers() {
    auto& loop = AppWide<FrameLoop>();
    loop.On(Stage::Animation).Add(this, &MotionPlayers::AdvanceAll);
    loop.On(Stage::LastUpdate).Add(this, &MotionPlayers::PoseLatecomers);
  }

  void Add(MotionPlayer& player) { _players.PushBack(player); }

 private:
  /// A pose may activate objects with players of their own. This ends it where they go in circles.
  static constexpr int kMostRounds = 8;

  static bool IsPoseDue(const MotionPlayer& player) { return player._isPoseDue; }

  static void Advance(MotionPlayer& player, float seconds) {
    // Cleared first, so that a pose requested during the advance stays due, and a player that
    // fails is not tried again in every round.
    player._isPoseDue = false;
    LogFailureOf([&] { player.Advance(seconds); });
  }

  void AdvanceAll() {
    const float seconds = AppWide<Clock>().DeltaTime();
    _players.ForEach([&](MotionPlayer& player) { Advance(player, seconds); });
  }

  void PoseLatecomers() {
    for (int round = 0; round < kMostRounds && _players.Any(IsPoseDue); ++round) {
      _players.ForEach([](MotionPlayer& player) {
        // A round visits all players, also those already posed. Zero seconds keep a player from
        // moving on twice in a frame.
        if (IsPoseDue(player)) Advance(player, 0);
      });
    }
  }

  IntrusiveList<MotionPlayer> _players;
};

void MotionPlayer::OnEnable() {
  AppWide<MotionPlayers>().Add(*this);
  RequestPose();
}

void MotionPlayer::OnDisable() { Unlink(); }

}  // namespace miravo
