/*
 * Drives a ring's fill amount from the position of a playing timeline. Show starts the timeline,
 * derives the two phase lengths and picks the starting state; OnUpdate then reads the timeline and
 * steps through Increasing, Full, Decreasing and Empty. Empty waits until the timeline is near its
 * start again, so a timeline that starts over refills the ring without another Show.
 */
#include "lensview/playperiod/RududAvurInvokePeriodIndicator.h"

#include <algorithm>

#include "platform/core/base/Log.h"
#include "platform/motion/animator/Animator.h"
#include "platform/motion/timeline/TimelineDirector.h"
#include "platform/scene/SceneObject.h"

namespace miravo {
namespace {

constexpr std::string_view kFillAmount = "FillAmount";
/// A timeline at most this far in counts as started over.
constexpr float kRestartTime = 0.2F;

}  // namespace

void RududAvurInvokePeriodIndicator::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_animator", _animator);
  fields("_decreasingCurve", _decreasingCurve);
}

void RududAvurInvokePeriodIndicator::Show(Ref<TimelineDirector> director, float emptyTime) {
  Owner().SetActive(true);
  if (!director) {
    Log::Error("PlayableDirector is null");
    return;
  }
  _playableDirector = std::move(director);
  _playableDirector->Play();
  _fillTime = HardcodeFillTime;
  _emptyTime = emptyTime - HardcodeFillTime;
  // A period of 3 s gives phases of 0.25 and 2.75. A short period is split in half instead: 0.4
  // would leave 0.15 for emptying, so both become 0.2.
  if (_emptyTime < HardcodeFillTime) _fillTime = _emptyTime = emptyTime / 2;
  _currentState = _playableDirector->Time() <= _fillTime ? State::Increasing : State::Decreasing;
  if (_animator) _animator->Owner().SetActive(true);
}

void RududAvurInvokePeriodIndicator::Hide() {
  _currentState = State::Empty;
  _currentFillAmount = 0;
  if (_animator) _animator->Owner().SetActive(false);
  if (_playableDirector) _playableDirector->Stop();
  Owner().SetActive(false);
}

void RududAvurInvokePeriodIndicator::OnUpdate() {
  if (!_playableDirector) return;
  const auto time = static_cast<float>(_playableDirector->Time());
  // A phase of no length is over as soon as the timeline has moved at all.
  const auto progress = [time](float length) {
    return length > 0 ? time / length : (time > 0 ? 1.0F : 0.0F);
  };
  switch (_currentState) {
    case State::Full:
      _currentState = State::Decreasing;
      break;
    case State::Empty:
      if (time <= kRestartTime) _currentState = State::Increasing;
      break;
    case State::Increasing: {
      const float fill = progress(_fillTime);
      _currentFillAmount = std::clamp(fill, 0.0F, 1.0F);
      if (_animator) _animator->SetFloat(kFillAmount, _currentFillAmount);
      if (fill >= 1) _currentState = State::Full;
      break;
    }
    case State::Decreasing: {
      // Progress counts from the start of the timeline, not from the end of the fill: with a
      // length of 2.75 and the default line, 1.1 s gives 0.4 and a fill of 0.6.
      _currentFillAmount = _decreasingCurve.Evaluate(std::clamp(progress(_emptyTime), 0.0F, 1.0F));
      if (_animator) _animator->SetFloat(kFillAmount, _currentFillAmount);
      if (_currentFillAmount <= 0) _currentState = State::Empty;
      break;
    }
  }
}

}  // namespace miravo
