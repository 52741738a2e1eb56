#pragma once

#include <vector>

#include "platform/render/Screen.h"
#include "platform/widgets/Widget.h"

namespace miravo {

/// Anchors its own rectangle to the screen's safe area, when it is enabled and when its size
/// changes; a safe area that is as it was last time leaves the rectangle alone.
class SafeAreaHandler : public Widget {
 protected:
  void OnEnable() override { Fit(); }
  void OnRectChanged() override { Fit(); }

 private:
  void Fit();

  Rect _lastSafeArea{0, 0, 0, 0};
};

/// Anchors its child "SafeArea", if it has one, to the screen's safe area. The helpers of one
/// application share what they last saw of the screen, and follow its changes together.
class CanvasHelper : public Widget {
 public:
  /// Each records what changed, then tells the helpers: the first two by the event, the third by
  /// fitting every helper, oldest first.
  static void OrientationChanged();
  static void ResolutionChanged();
  static void SafeAreaChanged();

  /// After a change of orientation or resolution.
  static Event<>& OnResolutionOrOrientationChanged();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  struct Shared;
  static Shared& Helpers();

  void FitSafeArea();

  Ref<RectTransform> _safeAreaTransform;
};

}  // namespace miravo
