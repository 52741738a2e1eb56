#include "ui/controls/SafeAreaHandlers.h"

#include <algorithm>

namespace miravo {
namespace {

void AnchorToSafeArea(RectTransform& rect) {
  const Screen& screen = AppWide<Screen>();
  const Rect safe = screen.SafeArea();
  rect.SetAnchors(safe.Min() / screen.Size(), safe.Max() / screen.Size());
}

}  // namespace

void SafeAreaHandler::Fit() {
  const Rect safe = AppWide<Screen>().SafeArea();
  if (safe == _lastSafeArea) return;
  _lastSafeArea = safe;
  AnchorToSafeArea(GetRectTransform());
  GetRectTransform().SetOffsets({}, {});
}

/// What the helpers of one application share: the live ones, and the screen as they last saw it.
struct CanvasHelper::Shared {
  std::vector<CanvasHelper*> helpers;
  Event<> onResolutionOrOrientationChanged;
  bool screenChangeVarsInitialized = false;
  ScreenOrientation lastOrientation = ScreenOrientation::Portrait;
  Vec2 lastResolution;
  Rect lastSafeArea{0, 0, 0, 0};
  /// Owns the subscription to the screen's changes.
  Object watcher;

  /// The screen's changes are what the three handlers are for: without this, a turn or a new notch
  /// would leave every safe area fitted to the screen as it first was.
  void Watch() {
    AppWide<Screen>().OnChanged.Add(&watcher, [this] {
      const Screen& screen = AppWide<Screen>();
      if (screen.Orientation() != lastOrientation) {
        OrientationChanged();
      } else if (screen.Size() != lastResolution) {
        ResolutionChanged();
      }
      if (screen.SafeArea() != lastSafeArea) SafeAreaChanged();
    });
  }
};

CanvasHelper::Shared& CanvasHelper::Helpers() { return AppWide<Shared>(); }

Event<>& CanvasHelper::OnResolutionOrOrientationChanged() {
  return Helpers().onResolutionOrOrientationChanged;
}

void CanvasHelper::OrientationChanged() {
  Shared& shared = Helpers();
  shared.lastOrientation = AppWide<Screen>().Orientation();
  shared.lastResolution = AppWide<Screen>().Size();
  shared.onResolutionOrOrientationChanged.Raise();
}

void CanvasHelper::ResolutionChanged() {
  Helpers().lastResolution = AppWide<Screen>().Size();
  Helpers().onResolutionOrOrientationChanged.Raise();
}

void CanvasHelper::SafeAreaChanged() {
  Helpers().lastSafeArea = AppWide<Screen>().SafeArea();
  for (CanvasHelper* helper : std::vector(Helpers().helpers)) helper->FitSafeArea();
}

void CanvasHelper::OnWake() {
  Shared& shared = Helpers();
  if (std::ranges::find(shared.helpers, this) == shared.helpers.end()) {
    shared.helpers.push_back(this);
  }
  if (const auto safeArea = Owner().Find("SafeArea")) {
    _safeAreaTransform = &RectTransform::Of(*safeArea);
  }
  if (!shared.screenChangeVarsInitialized) {
    const Screen& screen = AppWide<Screen>();
    shared.screenChangeVarsInitialized = true;
    shared.lastOrientation = screen.Orientation();
    shared.lastResolution = screen.Size();
    shared.lastSafeArea = screen.SafeArea();
    shared.Watch();
  }
  FitSafeArea();
}

void CanvasHelper::OnDestroy() { std::erase(Helpers().helpers, this); }

void CanvasHelper::FitSafeArea() {
  if (_safeAreaTransform) AnchorToSafeArea(*_safeAreaTransform);
}

}  // namespace miravo
