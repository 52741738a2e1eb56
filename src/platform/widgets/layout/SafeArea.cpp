/*
 * Converts the safe area to anchor fractions on enabling and at each screen change until disabled:
 * pixels 100 to 1900 of 2000 become 0.05 and 0.95.
 */
#include "platform/widgets/layout/SafeArea.h"

#include "platform/render/Screen.h"

namespace miravo {

void SafeArea::OnEnable() {
  AppWide<Screen>().OnChanged.Add(this, &SafeArea::Fit);
  Fit();
}

void SafeArea::OnDisable() { AppWide<Screen>().OnChanged.Remove(this, &SafeArea::Fit); }

void SafeArea::Fit() {
  const Screen& screen = AppWide<Screen>();
  const Rect safe = screen.SafeArea();
  GetRectTransform().SetAnchors(safe.Min() / screen.Size(), safe.Max() / screen.Size());
}

}  // namespace miravo
