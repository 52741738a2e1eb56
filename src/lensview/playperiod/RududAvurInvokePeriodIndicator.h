#pragma once

#include "platform/motion/curves/Curve.h"
#include "platform/scene/Component.h"

namespace miravo {

class Animator;
class TimelineDirector;

/// The ring of the magic lens view that shows how an activated effect plays out: it fills quickly
/// when the effect's timeline starts and empties over the effect's play period, following the
/// timeline's own time, and fills again when the timeline starts over. It drives the float
/// "FillAmount" of its animator; the looks are the template's.
class RududAvurInvokePeriodIndicator final : public Component {
 public:
  enum class State { Full = 0, Empty = 1, Increasing = 2, Decreasing = 3 };

  static constexpr float HardcodeFillTime = 0.25F;

  /// Shows the ring for an effect whose timeline `director` plays; `emptyTime` is its play
  /// period in seconds, 0 for none. Starts the timeline. Without a director it logs and keeps
  /// the one of an earlier show.
  void Show(Ref<TimelineDirector> director, float emptyTime);
  /// Empties and hides the ring and stops the effect's timeline.
  void Hide();

  State CurrentState() const { return _currentState; }
  float CurrentFillAmount() const { return _currentFillAmount; }
  float FillTime() const { return _fillTime; }
  float EmptyTime() const { return _emptyTime; }

  void Fields(FieldList& fields) override;

 protected:
  void OnUpdate() override;

 private:
  Ref<Animator> _animator;
  Curve _decreasingCurve = Curve::Linear(0, 1, 1, 0);
  State _currentState = State::Empty;
  float _currentFillAmount = 0;
  float _fillTime = 0;
  float _emptyTime = 0;
  Ref<TimelineDirector> _playableDirector;
};

}  // namespace miravo
