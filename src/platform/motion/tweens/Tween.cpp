/*
 * Runs all tweens from one app-wide list, which moves them on at `Stage::Animation`. A handle and
 * the list share one `State`, so a tween runs on without its handle. A tween is over once its
 * `completion` is done, whether it finished, was killed, lost its target or threw, and
 * `AdvanceAll` drops it after its walk.
 */
#include "platform/motion/tweens/Tween.h"

#include "platform/core/loop/Waits.h"

namespace miravo {

struct Tween::State {
  WeakRef<const Object> target;
  SetterId setter;
  std::function<void(float share)> write;
  TweenTiming timing;

  double elapsed = 0;
  bool hasBegun = false;
  // Set by a later tween on the same target and setter. The time still runs on, so that completion
  // comes when it is due.
  bool isTakenOver = false;
  Callback<void()> onComplete{};
  CompletionSource<> completion{};

  bool IsOver() const { return completion.GetTask().IsDone(); }
};

/// The running tweens, oldest first. What they call may start and kill tweens, so the list is
/// walked by position and only shortened between walks.
class Tweens : public Object {
 public:
  using State = Tween::State;

  Tweens() { AppWide<FrameLoop>().On(Stage::Animation).Add(this, &Tweens::AdvanceAll); }

  void Add(std::shared_ptr<State> tween) { _running.push_back(std::move(tween)); }

  template <class Visit>
  void ForEach(Visit visit) {
    // Tweens added during the walk wait for the next one. Access is by index because adding may
    // move the vector's storage, while the states themselves stay where they are.
    const size_t count = _running.size();
    for (size_t index = 0; index < count; ++index) {
      if (!_running[index]->IsOver()) visit(*_running[index]);
    }
  }

 private:
  void AdvanceAll() {
    const float seconds = AppWide<Clock>().DeltaTime();
    ForEach([&](State& tween) {
      try {
        Advance(tween, seconds);
      } catch (...) {
        Log::Exception(std::current_exception());
        tween.completion.SetCanceled();
      }
    });
    std::erase_if(_running, [](const auto& tween) { return tween->IsOver(); });
  }

  void Advance(State& tween, float seconds) {
    if (!tween.target) return static_cast<void>(tween.completion.SetCanceled());
    tween.elapsed += seconds;
    // With a delay of 0.5 and a duration of 1, an elapsed time of 0.75 gives a time of 0.25 and a
    // progress of 0.25.
    const double time = tween.elapsed - tween.timing.delay;
    if (time < 0) return;
    if (!tween.hasBegun) Begin(tween);

    // The tolerance lets a sum of frame times that falls just short count as the end. A duration
    // of 0 is complete at once, so there is no division by it.
    const bool isComplete = time + kTimeTolerance >= tween.timing.duration;
    const auto progress = isComplete ? 1 : static_cast<float>(time / tween.timing.duration);
    if (!tween.isTakenOver) tween.write(Eased(tween.timing.ease, progress));
    // The setter may have killed the tween, and then `onComplete` must not be called.
    if (!isComplete || tween.IsOver()) return;
    tween.onComplete();
    tween.completion.SetResult();
  }

  void Begin(State& tween) {
    // The new tween does not match itself, because its own `hasBegun` is set only after the walk.
    // Tweens still in their delay are not matched either, and take over in their turn when they
    // begin.
    ForEach([&](State& other) {
      other.isTakenOver |= other.hasBegun && other.target.Get() == tween.target.Get() &&
                           other.setter == tween.setter;
    });
    tween.hasBegun = true;
  }

  std::vector<std::shared_ptr<State>> _running;
};

Tween::Tween(const Object& target, SetterId setter, std::function<void(float)> write,
             TweenTiming timing)
    : _state(std::make_shared<State>(
          State{Ref<const Object>(target), setter, std::move(write), timing})) {
  AppWide<Tweens>().Add(_state);
}

Tween Tween::Scale(Transform& target, Vec3 to, TweenTiming timing) {
  return To(target, &Transform::LocalScale, &Transform::SetLocalScale, to, timing);
}

Tween Tween::Rotate(Transform& target, Vec3 to, TweenTiming timing) {
  return To(target, &Transform::LocalRotation, &Transform::SetLocalRotation, FromEuler(to), timing);
}

void Tween::KillAll(const Object& target) {
  AppWide<Tweens>().ForEach([&](const State& tween) {
    const auto* const component = dynamic_cast<const Component*>(tween.target.Get());
    // A tween may target the object itself or one of its components, so both are compared.
    if (tween.target.Get() == &target || (component && &component->Owner() == &target)) {
      tween.completion.SetCanceled();
    }
  });
}

void Tween::Kill() const {
  if (_state) _state->completion.SetCanceled();
}

Task<> Tween::Completion() const { return _state ? _state->completion.GetTask() : Task<>(); }

void Tween::SetOnComplete(Callback<void()> callback) const {
  if (_state) _state->onComplete = std::move(callback);
}

}  // namespace miravo
