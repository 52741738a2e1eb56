/*
 * Works out how many pixels a unit covers and hands that to the canvas, which asks through Apply;
 * enabling the scaler makes a running canvas fit itself without waiting for the next frame.
 */
#include "platform/widgets/canvas/CanvasScaler.h"

#include "platform/render/Screen.h"

namespace miravo {

void CanvasScaler::Apply(Canvas& canvas) {
  const bool isInWorld = canvas.renderMode == RenderMode::World;
  canvas.SetScaleFactor(isInWorld ? scaleFactor : ScaleFactorFor(canvas.PixelSize()));
}

void CanvasScaler::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("scaleMode", scaleMode);
  fields("referenceSize", referenceSize);
  fields("match", match);
  fields("scaleFactor", scaleFactor);
  fields("unitsPerInch", unitsPerInch);
}

float CanvasScaler::ScaleFactorFor(Vec2 pixelSize) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (scaleMode == ScaleMode::ConstantPhysicalSize) return AppWide<Screen>().Dpi() / unitsPerInch;

  const Vec2 ratio = pixelSize / referenceSize;
  if (match) return std::pow(ratio.x, 1 - *match) * std::pow(ratio.y, *match);
  // On 1050 by 780 pixels a reference of 390 by 700 fits 1.11 times upright and 1.5 times turned,
  // so 1.5 wins.
  const Vec2 turned = pixelSize / Vec2(referenceSize.y, referenceSize.x);
  return std::max(std::min(ratio.x, ratio.y), std::min(turned.x, turned.y));
}

void CanvasScaler::OnEnable() {
  if (auto* const canvas = FindRunning<Canvas>(Owner())) canvas->Fit();
}

}  // namespace miravo
