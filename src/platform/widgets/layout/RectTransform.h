#pragma once

#include <optional>

#include "platform/scene/SceneObject.h"
#include "platform/widgets/layout/Geometry.h"

namespace miravo {

/// A rectangle that hangs on anchors in the nearest rectangle above it. By default it fills that.
///
/// It sets the x and y of its object's local position, which is where its pivot is, and follows
/// when code moves the object instead. Every change takes effect at once, awake or not.
class RectTransform final : public Component {
 public:
  /// The object's rectangle, which it gets now if it has none.
  static RectTransform& Of(SceneObject& object);

  /// In the object's own space, where the pivot is at the origin.
  const Rect& GetRect() const { return _rect; }
  Vec2 Size() const { return _rect.Size(); }
  /// The nearest rectangle above; null if there is none.
  RectTransform* Above() const;

  /// Fractions of the rectangle above.
  Vec2 AnchorMin() const { return _placement.anchorMin; }
  Vec2 AnchorMax() const { return _placement.anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  /// A fraction of the own rectangle.
  Vec2 Pivot() const { return _placement.pivot; }
  void SetPivot(Vec2 pivot);
  /// From the anchors to the pivot; the local position while a layout places the rectangle.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  /// The size less the distance between the anchors.
  Vec2 SizeDelta() const { return _placement.sizeDelta; }
  void SetSizeDelta(Vec2 sizeDelta);

  /// From the lower anchor to the lower left corner, and from the upper to the upper right.
  void SetOffsets(Vec2 min, Vec2 max);
  /// Reaches the size with the anchors as they are.
  void SetSize(Axis axis, float size);
  /// Fixes the size of each axis whose part is not zero, and there joins anchors that are apart.
  void SetFixedSize(Vec2 size);
  /// The size of an axis whose anchors are together, unless it is zero.
  std::optional<float> FixedSize(Axis axis) const;

  // A layout or a canvas overrules the fields and leaves them as they are.

  /// `start` counts from the left or the bottom of the rectangle above.
  void Drive(Axis axis, float start, float size);
  /// Also leaves the transform to the caller.
  void DriveSize(Vec2 size);
  void StopDriving();

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  void AddRequiredComponents() override { Resolve(); }
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnTransformChanged() override;

 private:
  struct Placement {
    Vec2 anchorMin{0};
    Vec2 anchorMax{1};
    Vec2 pivot{0.5f};
    Vec2 position;
    Vec2 sizeDelta;

    bool operator==(const Placement&) const = default;
  };

  struct Span {
    float start;
    float size;
  };

  /// A key of a file that stands for several fields. It is read, and never written.
  template <class Value>
  struct Shorthand {
    using ShorthandValue = Value;

    Placement& placement;
    void (*apply)(Placement&, Value);
  };

  static void Anchor(Placement& placement, Alignment alignment);
  static void Fix(Placement& placement, Vec2 size);
  static void Inset(Placement& placement, Insets margin);
  static void ResolveBelow(const SceneObject& object);

  Rect RectAbove() const;
  void Resolve();

  Placement _placement;
  Placement _resolvedPlacement;
  Shorthand<Alignment> _anchor{_placement, &Anchor};
  Shorthand<Vec2> _size{_placement, &Fix};
  Shorthand<Insets> _margin{_placement, &Inset};

  std::optional<Span> _drivenSpans[2];
  std::optional<Vec2> _drivenSize;
  /// Whose child it was when it was last resolved.
  Ref<SceneObject> _parent;
  Rect _rect;
  /// What the transform was last set to. Anything else there is somebody's wish.
  Vec2 _localPosition;
};

template <class T>
  requires requires { typename T::ShorthandValue; }
struct Codec<T> {
  static void Read(const JsonReader& json, T& key) {
    if (!json.IsNull()) key.apply(key.placement, ReadJson<typename T::ShorthandValue>(json));
  }
  static void Write(JsonWriter, const T&) {}
};

}  // namespace miravo
