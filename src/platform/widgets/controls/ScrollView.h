#pragma once

#include <optional>

#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/input/PointerHandlers.h"

namespace miravo {

/// What happens at the ends of the content.
enum class ScrollMovement { Elastic, Clamped, Unrestricted };

/// Lets a finger move a content rectangle within the rectangle above that, the viewport, and lets
/// it glide on. Its whole rectangle catches fingers. Clipping is a mask's job.
class ScrollView : public Widget, public IDragHandler {
 public:
  /// The normalised position, in each frame in which the content has moved.
  WiredEvent<Vec2> OnValueChanged;

  const Ref<RectTransform>& Content() const { return _content; }
  /// Throws without content.
  RectTransform& Viewport() const;
  void SetScrolls(Axis axis, bool scrolls) { _scrolls[axis] = scrolls; }

  /// 0 shows the content's left or bottom end, and 1 the other. Overscrolling goes beyond.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  bool IsDragging() const { return _drag.has_value(); }
  /// Of the content, in its units a second.
  Vec2 Velocity() const { return _velocity; }
  void StopMovement() { _velocity = {}; }
  /// False leaves the content to the caller whenever no finger holds it.
  void SetGlides(bool glides) { _glides = glides; }

  bool CatchesTouchAt(Vec2 point) const override { return GetRect().Contains(point); }
  DragClaim ClaimDrag(Vec2 way) const override;
  void OnDragPossible(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  struct Drag {
    int finger;
    /// From the finger to the content's anchored position, were nothing to hold that back.
    Vec2 grip;
  };

  /// The anchored positions at which the content covers the viewport.
  Rect Range() const;
  void Glide(Axis axis, float seconds);

  Ref<RectTransform> _content;
  std::array<bool, 2> _scrolls{false, true};
  ScrollMovement _movement = ScrollMovement::Elastic;
  bool _hasInertia = true;

  bool _glides = true;
  std::optional<Drag> _drag;
  Vec2 _velocity;
  std::optional<Vec2> _lastPosition;
};

}  // namespace miravo
