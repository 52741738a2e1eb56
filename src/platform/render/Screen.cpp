/*
 * Stores what the host reports about the surface and raises the change event when a stored value
 * really becomes another. The setters store before they raise, so handlers already read the new
 * values.
 */
#include "platform/render/Screen.h"

#include "platform/render/pictures/Bitmap.h"

namespace miravo {

void Screen::SetSize(int width, int height, std::optional<Rect> safeArea) {
  CheckPictureSize(width, height);
  const Rect safe = safeArea.value_or(Rect::Between({}, {width, height}));
  if (width == _width && height == _height && safe == _safeArea) return;
  _width = width;
  _height = height;
  _safeArea = safe;
  OnChanged.RaiseAndLogErrors();
}

void Screen::SetDpi(float dpi) {
  if (std::exchange(_dpi, dpi) != dpi) OnChanged.RaiseAndLogErrors();
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  if (std::exchange(_orientation, orientation) != orientation) OnChanged.RaiseAndLogErrors();
}

}  // namespace miravo
