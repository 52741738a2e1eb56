#pragma once

#include <string>

#include "content/config/ArConfigModels.h"

namespace miravo {

enum class ArTrackingState {
  /// AR is not running.
  None = 0,
  /// AR runs, and the target has not been found.
  Scanning = 1,
  Tracked = 2,
  /// A photo or video was taken, and its preview is being prepared.
  LoadingPreview = 3,
  Preview = 4,
  /// The app is paused, or the visitor is out of range.
  Paused = 5,
};

enum class ArEffectState {
  None = 0,
  Loading = 1,
  Ready = 2,
  Visible = 3,
  Hidden = 4,
};

/// The AR experience as it stands: one live record, which the lens view reads directly.
struct ArStatusData {
  ArTrackingState TrackingState = ArTrackingState::None;
  ArEffectState EffectState = ArEffectState::None;
  /// The selected lens; empty before the first selection.
  std::string SelectedFilterId;
  /// Where the signage target lies from the AR camera.
  miravo::SignageDirection SignageDirection = miravo::SignageDirection::None;
  /// Where the effect target lies from the AR camera.
  miravo::SignageDirection EffectDirection = miravo::SignageDirection::None;
  /// Set and cleared by the venue's area target while its effect plays.
  bool IsPlayingEffect = false;

  /// For the log: "AR Status: Tracking=Tracked, Effect=Visible, Filter=..., SignageDirection=...".
  std::string ToString() const;
};

}  // namespace miravo
