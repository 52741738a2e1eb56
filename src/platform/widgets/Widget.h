#pragma once

#include "platform/widgets/layout/RectTransform.h"

namespace miravo {

/// A component that has a rectangle. Its object gets a `RectTransform` if it lacks one.
class Widget : public Component {
 public:
  RectTransform& GetRectTransform() const { return *_rectTransform; }
  const Rect& GetRect() const { return _rectTransform->GetRect(); }

  /// Whether a finger at this point of the object's own space lands on the widget.
  virtual bool CatchesTouchAt(Vec2 /*point*/) const { return false; }

 protected:
  void AddRequiredComponents() override { _rectTransform = RectTransform::Of(Owner()); }

  /// The rectangle has another size or pivot. Only a widget that is running is told, and a canvas
  /// takes its size as it is enabled: so first read the rectangle in `OnEnable`, not in `OnWake`.
  virtual void OnRectChanged() {}

 private:
  friend class RectTransform;

  Ref<RectTransform> _rectTransform;
};

/// Sets `target`, and tells whether that changed it.
template <class T>
bool Assign(T& target, const std::type_identity_t<T>& value) {
  if (target == value) return false;
  target = value;
  return true;
}

/// Visits the object's active and enabled components that are a `T`. `visit` may do anything.
template <class T, class Visit>
void ForEachRunning(const SceneObject& object, Visit visit) {
  // NOLINTNEXTLINE(modernize-loop-convert): the list may change.
  for (size_t index = 0; index < object.Components().size(); ++index) {
    Component* const component = object.Components()[index].Get();
    if (!component->IsActiveAndEnabled()) continue;
    if (T* const match = dynamic_cast<T*>(component)) visit(*match);
  }
}

/// The first of those; null if there is none.
template <class T>
T* FindRunning(const SceneObject& object) {
  T* first = nullptr;
  ForEachRunning<T>(object, [&](T& match) { first = first ? first : &match; });
  return first;
}

/// `visit` may do anything.
template <class Visit>
void ForEachChild(const SceneObject& object, Visit visit) {
  // NOLINTNEXTLINE(modernize-loop-convert): the list may change.
  for (size_t index = 0; index < object.Children().size(); ++index) {
    visit(*object.Children()[index]);
  }
}

}  // namespace miravo
