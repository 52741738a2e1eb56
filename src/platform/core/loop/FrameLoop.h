#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/loop/Clock.h"
#include "platform/core/tasks/Event.h"

namespace miravo {

/// The stages of a frame, in order.
enum class Stage {
  Begin,        ///< Posted work and the workers' results arrive; scenes load.
  Start,        ///< Components that are new get their start hook.
  FixedUpdate,  ///< Once for every fixed step that has passed, which may be none.
  Input,
  Tick,  ///< The containers tick their services.
  Update,
  Animation,
  LateUpdate,
  LastUpdate,
  Layout,
  Render,
  EndOfFrame,
  Cleanup,  ///< What was destroyed during the frame goes.
};

class FrameWait;

/// Runs frames for whoever owns the application: `AppWide<FrameLoop>()`.
///
/// In each stage the routines that wait for it go first, and then its handlers. What any of them
/// throws is logged, and the frame goes on.
class FrameLoop {
 public:
  Event<>& On(Stage stage) { return _stages[static_cast<size_t>(stage)].handlers; }
  /// True when the application goes to the background, false when it comes back.
  Event<bool> OnPause;
  Event<> OnQuit;

  /// Must not be called from inside a frame.
  void RunFrame(Seconds elapsed);
  bool IsInFrame() const { return _isInFrame; }

  void SetPaused(bool isPaused);
  bool IsPaused() const { return _isPaused; }

  /// Runs `work` as the next frame begins. Any thread may call this on a loop that it was handed.
  void Post(std::function<void()> work);
  /// The main thread is the one that ran the latest frame. Any thread may ask.
  bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

 private:
  friend class FrameWait;

  struct StageLists {
    IntrusiveList<Wait> waits;
    Event<> handlers;
  };

  void RunPosted();
  void RunStage(Stage stage);

  Clock& _clock = AppWide<Clock>();
  std::array<StageLists, static_cast<size_t>(Stage::Cleanup) + 1> _stages;
  int64_t _fixedSteps = 0;
  bool _isInFrame = false;
  bool _isPaused = false;

  std::atomic<std::thread::id> _mainThread = std::this_thread::get_id();
  std::mutex _postedMutex;
  std::vector<std::function<void()>> _posted;
};

}  // namespace miravo
