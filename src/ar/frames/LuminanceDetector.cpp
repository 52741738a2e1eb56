/*
 * Turns the calculator's stream of luminance values into a delayed signal for leaving the
 * configured band and an immediate one for returning to it. The calculator's callback just stores
 * the latest value; Tick does the timing and raises the event, and only on a change.
 * AutoToggleCallback subscribes to the calculator once the settings allow it and someone needs the
 * result.
 */
#include "ar/frames/LuminanceDetector.h"

#include "platform/core/loop/Clock.h"

namespace miravo {

Task<> LuminanceDetector::InitLuminance() {
  const auto settings = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
  if (settings && settings->LuminanceDetection && settings->LuminanceDetection->Enabled) {
    _luminanceDetection = settings->LuminanceDetection;
    hasInit = true;
    AutoToggleCallback();
  }
}

void LuminanceDetector::SetEnabled(bool value) {
  enabled = value;
  AutoToggleCallback();
}

void LuminanceDetector::AddLuminanceOutOfRange(Callback<void(bool)> listener) {
  onLuminanceOutOfRange.Add(std::move(listener));
  AutoToggleCallback();
}

void LuminanceDetector::RemoveLuminanceOutOfRange(const Object* owner) {
  onLuminanceOutOfRange.RemoveAll(owner);
  AutoToggleCallback();
}

void LuminanceDetector::AutoToggleCallback() {
  // Before the settings are in, callers only leave their wish in the fields; InitLuminance calls
  // this again to act on it.
  if (!hasInit) return;
  const bool wanted = enabled || onLuminanceOutOfRange.HasHandlers();
  if (wanted && !hasRegistered) {
    _calculator->AddLuminanceCalculated({this, &LuminanceDetector::LuminanceUpdated});
  } else if (!wanted && hasRegistered) {
    _calculator->RemoveLuminanceCalculated(this);
  }
  hasRegistered = wanted;
}

void LuminanceDetector::Tick() {
  if (!hasInit || !hasRegistered) return;
  const LuminanceDetection& band = *_luminanceDetection;
  bool isOut = false;
  if (luminance < band.MinLuminance || luminance > band.MaxLuminance) {
    currentInterval += AppWide<Clock>().DeltaTime();
    // With a threshold of 3 s and ticks of 0.5 s, the sixth tick in a row outside the band brings
    // the sum to 3.0. Once reported, the state holds until the luminance is inside again; the
    // limits themselves count as inside.
    isOut = currentInterval >= band.TimeThreshold - kTimeTolerance || isOutOfRange;
  } else {
    currentInterval = 0;
  }
  if (isOut == isOutOfRange) return;
  // Stored before the event, so that a listener asking IsOutOfRange gets the new state.
  isOutOfRange = isOut;
  onLuminanceOutOfRange.Raise(isOut);
}

void LuminanceDetector::Dispose() {
  if (hasRegistered) _calculator->RemoveLuminanceCalculated(this);
  hasRegistered = false;
  onLuminanceOutOfRange.Clear();
  hasInit = false;
}

}  // namespace miravo
