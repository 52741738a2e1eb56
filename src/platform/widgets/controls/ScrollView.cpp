/*
 * Scrolls by setting the content's anchored position, from the finger during a drag and from a
 * velocity afterwards. Range gives both the limits, which depend on the sizes of content and
 * viewport. While a finger holds the content, the late update measures its velocity, and once the
 * finger is gone, Glide uses that up or springs the content back. Listeners are told from the late
 * update, so several moves within a frame raise one event.
 */
#include "platform/widgets/controls/ScrollView.h"

#include "platform/core/loop/Clock.h"
#include "platform/widgets/canvas/ScreenSpace.h"
#include "platform/widgets/controls/Spring.h"
#include "platform/widgets/layout/Layout.h"

namespace miravo {
namespace {

/// The share of its speed that gliding content keeps over a second.
constexpr float kGlide = 0.135f;
// In the content's units a second. Decay by a factor alone would never reach zero, so slower
// content is stopped.
constexpr float kRestingSpeed = 2;
/// How quickly the measured speed follows the finger's, in seconds.
constexpr float kSpeedLag = 0.04f;
/// How far overscrolled content follows the finger at first.
constexpr float kGive = 0.55f;

/// How far the content follows a finger that is `pull` beyond its end: never by a whole viewport.
float Stretch(float pull, float viewSize) {
  // With a viewport of 200, a pull of 100 moves the content by 55 * 200 / 255, about 43. Greater
  // pulls approach 200 without reaching it.
  return viewSize > 0 ? pull * kGive * viewSize / (std::abs(pull) * kGive + viewSize) : 0;
}

// The inverse of Stretch: 43 in a viewport of 200 gives about 100 again. The lower bound of 1
// keeps the divisor positive for content that is a whole viewport or more beyond its end.
float PullFor(float stretch, float viewSize) {
  return stretch * viewSize / (kGive * std::max(viewSize - std::abs(stretch), 1.0f));
}

}  // namespace

RectTransform& ScrollView::Viewport() const {
  RectTransform* const above = _content->Above();
  return above ? *above : GetRectTransform();
}

Vec2 ScrollView::NormalizedPosition() const {
  const Rect range = Range();
  // Counted down from the greatest position, which shows the left or bottom end. In a range from
  // -300 to 0, content at -75 is at 0.25.
  const Vec2 scrolled = range.Max() - _content->AnchoredPosition();
  return {range.width > 0 ? scrolled.x / range.width : 0,
          range.height > 0 ? scrolled.y / range.height : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  const Vec2 wanted = Lerp(Range(), 1.0f - position);
  _content->SetAnchoredPosition(
      glm::mix(_content->AnchoredPosition(), wanted, glm::bvec2(_scrolls[0], _scrolls[1])));
  StopMovement();
}

DragClaim ScrollView::ClaimDrag(Vec2 way) const {
  if (!_content) return DragClaim::None;
  // The greater part of the way decides, and a tie counts as vertical.
  const Axis axis = std::abs(way.x) > std::abs(way.y) ? kHorizontal : kVertical;
  return _scrolls[axis] ? DragClaim::Wanted : DragClaim::IfUnwanted;
}

void ScrollView::OnDragPossible(const PointerEvent&) {
  // A touch halts gliding content before any drag begins, but a further finger leaves a running
  // drag alone.
  if (!_drag) StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (_drag || !_content) return;
  // From where the finger was before this move, so that the move counts too.
  const auto finger = ScreenToLocal(Viewport(), event.position - event.delta, event.camera);
  if (!finger) return;
  Vec2 position = _content->AnchoredPosition();
  if (_movement == ScrollMovement::Elastic) {
    const Vec2 held = glm::clamp(position, Range().Min(), Range().Max());
    for (const Axis axis : kAxes) {
      // Content caught while overscrolled shows a stretch, not a pull. Turning it back into the
      // pull keeps it from jumping when OnDrag stretches it again.
      position[axis] = held[axis] + PullFor((position - held)[axis], Viewport().Size()[axis]);
    }
  }
  _drag = {event.finger, position - *finger};
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!_drag || _drag->finger != event.finger || !_content) return;
  const auto finger = ScreenToLocal(Viewport(), event.position, event.camera);
  if (!finger) return;

  const Vec2 wanted = *finger + _drag->grip;
  const Vec2 held = glm::clamp(wanted, Range().Min(), Range().Max());
  Vec2 position = _content->AnchoredPosition();
  for (const Axis axis : kAxes) {
    if (!_scrolls[axis]) continue;
    position[axis] = _movement == ScrollMovement::Unrestricted ? wanted[axis] : held[axis];
    if (_movement != ScrollMovement::Elastic) continue;
    // Zero within the range, so content follows the finger exactly there and lags behind it beyond
    // the ends.
    position[axis] += Stretch((wanted - held)[axis], Viewport().Size()[axis]);
  }
  _content->SetAnchoredPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  if (!_drag || _drag->finger != event.finger) return;
  _drag.reset();
  if (event.isCanceled || !_hasInertia) StopMovement();
}

void ScrollView::Fields(FieldList& fields) {
  Widget::Fields(fields);
  fields("content", _content);
  fields("horizontal", _scrolls[kHorizontal]);
  fields("vertical", _scrolls[kVertical]);
  fields("movement", _movement);
  fields("inertia", _hasInertia);
  fields("onValueChanged", OnValueChanged);
}

void ScrollView::OnLateUpdate() {
  const float seconds = AppWide<Clock>().UnscaledDeltaTime();
  if (!_content || seconds <= 0) return;
  // The ends depend on the content's size, which a layout may be about to change.
  AppWide<LayoutQueue>().Flush();

  if (!_drag) {
    for (const Axis axis : kAxes) Glide(axis, seconds);
  } else if (_lastPosition) {
    const Vec2 speed = (_content->AnchoredPosition() - *_lastPosition) / seconds;
    // The older speed keeps a weight that depends on time and not on the number of frames: about
    // 37% after 0.04 seconds. One uneven frame before the release thus does not decide the glide.
    _velocity = glm::mix(speed, _velocity, std::exp(-seconds / kSpeedLag));
  }
  if (Assign(_lastPosition, _content->AnchoredPosition())) {
    OnValueChanged.Raise(NormalizedPosition());
  }
}

// Later events of the finger that held the content are then ignored, as there is no drag for them
// to match.
void ScrollView::OnDisable() {
  _drag.reset();
  StopMovement();
}

Rect ScrollView::Range() const {
  const Transform& placed = _content->GetTransform();
  const Vec2 scale = glm::abs(Vec2(placed.LocalScale()));
  const Rect& view = Viewport().GetRect();
  // Content that is smaller than the viewport rests where its pivot says.
  const Vec2 size = glm::max(_content->Size() * scale, view.Size());
  const Vec2 anchor =
      Lerp(view, glm::mix(_content->AnchorMin(), _content->AnchorMax(), _content->Pivot()));
  // Here the content's left or bottom edge meets the viewport's. For content 300 wide in a
  // viewport from 0 to 100, with pivot and anchor at the left, this is 0, and the range runs from
  // -200 to 0.
  const Vec2 atStart = view.Min() + size * _content->Pivot() - anchor;
  return Rect::Between(atStart - (size - view.Size()), atStart);
}

void ScrollView::Glide(Axis axis, float seconds) {
  if (!_glides || !_scrolls[axis]) return;
  Vec2 position = _content->AnchoredPosition();
  float& at = position[axis];
  float& speed = _velocity[axis];
  const Rect range = Range();
  // Holds `at` by reference, so the call after the step below clamps the new position.
  const auto held = [&] { return std::max(range.Min()[axis], std::min(at, range.Max()[axis])); };

  if (_movement == ScrollMovement::Elastic && held() != at) {
    SpringTowards(held(), at, speed, seconds);
  } else {
    // The power makes the loss independent of the frame rate: 1000 falls to about 367 in half a
    // second and to 135 in a whole one, however many frames that takes.
    speed = std::abs(speed) > kRestingSpeed ? speed * std::pow(kGlide, seconds) : 0;
    at += speed * seconds;
    if (_movement == ScrollMovement::Clamped && Assign(at, held())) speed = 0;
  }
  _content->SetAnchoredPosition(position);
}

}  // namespace miravo
