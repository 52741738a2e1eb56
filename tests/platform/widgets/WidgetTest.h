#pragma once

#include "platform/render/RenderComponents.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/canvas/ScreenSpace.h"
#include "platform/widgets/input/Input.h"
#include "support/PictureTest.h"

namespace miravo {

inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << Format("[{0}, {1}, {2}, {3}]", rect.x, rect.y, rect.width, rect.height);
}

MATCHER_P4(IsRect, x, y, width, height, "") {
  const Vec4 off = Vec4(arg.Min(), arg.Size()) - Vec4(x, y, width, height);
  return glm::length(off) < 0.02f;
}

/// Adds a canvas, and fingers to touch it with, to `AppTest` or `PictureTest`.
template <class Base>
class WithWidgets : public Base {
 protected:
  /// One unit of the canvas is one pixel.
  WithWidgets(int width = 400, int height = 400) {
    AppWide<Screen>().SetSize(width, height);
    RegisterRenderComponents();
    RegisterWidgetComponents();
    _canvas = this->Build(R"({"name": "Canvas", "Canvas": {}, "GraphicRaycaster": {}})");
  }

  /// Puts a template on the canvas as the object that `Find` starts from, and runs a frame.
  Ref<SceneObject> Show(std::string_view text) {
    _shown = this->Build(text, _canvas);
    this->RunFrames();
    return _shown;
  }

  Ref<SceneObject> Find(std::string_view path) const { return _shown->Find(path); }

  template <class T>
  Ref<T> Get(std::string_view path = ".") const {
    return Find(path)->template GetComponent<T>();
  }

  Rect OnScreen(std::string_view path) const {
    return ScreenRectOf(*Get<RectTransform>(path)).value();
  }

  static std::string NameAt(Vec2 point) {
    const auto hit = AppWide<Input>().HitTest(point);
    return hit ? hit->Name() : "";
  }

  /// Each of these runs a frame for every step.
  static void Touch(TouchPhase phase, Vec2 point, int finger = 0) {
    AppWide<Input>().Touch(finger, phase, point);
    Base::RunFrames();
  }

  static void Tap(Vec2 point) {
    Touch(TouchPhase::Began, point);
    Touch(TouchPhase::Ended, point);
  }

  void Tap(std::string_view path) const { Tap(OnScreen(path).Center()); }

  /// Leaves the finger down.
  static void Pull(Vec2 from, Vec2 to, int frames = 10) {
    Touch(TouchPhase::Began, from);
    for (int frame = 1; frame <= frames; ++frame) {
      Touch(TouchPhase::Moved, glm::mix(from, to, static_cast<float>(frame) / frames));
    }
  }

  static void Lift() { Touch(TouchPhase::Ended, AppWide<Input>().PointerPosition()); }

  Ref<SceneObject> _canvas;
  Ref<SceneObject> _shown;
  /// Owns the test's event handlers.
  Object _listener;
};

using WidgetTest = WithWidgets<AppTest>;

}  // namespace miravo
