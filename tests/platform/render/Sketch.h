#pragma once

#include "support/PictureTest.h"

namespace miravo {

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};

/// A drawable that a test describes on the spot.
class Sketch : public Drawable {
 public:
  Sketch(DrawPlace place, std::function<void(DrawContext&)> draw)
      : _place(place), _draw(std::move(draw)) {
    Show();
  }

  DrawPlace Place() const override { return _place; }
  void Draw(DrawContext& context) override { _draw(context); }

 private:
  DrawPlace _place;
  std::function<void(DrawContext&)> _draw;
};

inline Ref<Mesh> RectMesh(Rect rect, Color color = kWhite) {
  const auto mesh = Make<Mesh>();
  mesh->Edit().AddRect(rect, {0, 0, 1, 1}, color);
  return mesh;
}

/// Two pixels by two: red and green at the top, blue and white below.
inline Bitmap Quarters(PixelFormat format = PixelFormat::Rgba8) {
  Bitmap bitmap(2, 2, format);
  bitmap.Set(0, 1, kRed);
  bitmap.Set(1, 1, kGreen);
  bitmap.Set(0, 0, kBlue);
  bitmap.Set(1, 0, kWhite);
  return bitmap;
}

/// Matches a picture by its top left, top right, bottom left and bottom right pixels.
inline auto HasCorners(Color a, Color b, Color c, Color d) {
  const auto corners = [](const Bitmap& bitmap) {
    const int right = bitmap.Width() - 1;
    const int top = bitmap.Height() - 1;
    return std::array{bitmap.At(0, top), bitmap.At(right, top), bitmap.At(0, 0),
                      bitmap.At(right, 0)};
  };
  return testing::ResultOf(corners, ElementsAre(IsColor(a), IsColor(b), IsColor(c), IsColor(d)));
}

}  // namespace miravo
