/*
 * Leaves dragging to the scroll view and does the rest of the movement itself. GoToPanel, the
 * buttons and a released finger merely choose a target; OnLateUpdate then arranges the panels,
 * springs the content towards the target's stop and raises the event. Arrange fills the stops that
 * the other methods index, so it has to run first whenever panels have come, gone or changed size.
 */
#include "platform/widgets/controls/Carousel.h"

#include "platform/core/loop/Clock.h"
#include "platform/widgets/controls/Spring.h"
#include "platform/widgets/controls/Toggle.h"

namespace miravo {
namespace {

/// A released carousel makes for the panel that it would reach in this time.
constexpr float kThrowSeconds = 0.1f;
/// In viewports a second. A finger this fast always moves on to the next panel in its direction.
constexpr float kFlickSpeed = 0.6f;

}  // namespace

RectTransform& Carousel::Panel(int index) const {
  if (index >= 0 && index < PanelCount()) return *Panels()[index];
  throw IndexOutOfRangeError(Format("'{0}' has no panel {1}.", Owner().Path(), index));
}

Ref<SceneObject> Carousel::AddToBack(const Ref<SceneObject>& panel) {
  RectTransform::Of(*panel);
  panel->SetParent(Content().Owner());
  panel->SetAsLastSibling();
  return panel;
}

Ref<SceneObject> Carousel::AddToBack(const Template& panel) {
  return AddToBack(Instantiate(panel, Content().Owner()));
}

void Carousel::RemoveFromBack() {
  if (PanelCount() == 0) return;
  SceneObject& last = Panels().back()->Owner();
  last.Destroy();
  // Panels counts active children, so this takes the panel off the count even while its object
  // still exists.
  last.SetActive(false);
  // With no panel left, the next ones appear in place, as at the start, without a spring or an
  // event.
  if (PanelCount() == 0) _centered.reset();
}

// With 3 panels, 7 becomes 2. With none the upper end is -1, and the outer max turns that into 0.
void Carousel::GoToPanel(int index) { _target = std::max(0, std::min(index, PanelCount() - 1)); }

void Carousel::OnEndDrag(const PointerEvent&) {
  if (_scrollView->IsDragging() || _stops.empty()) return;
  const Axis axis = MovementAxis();
  // Read before the scroll view is stopped; the spring in OnLateUpdate goes on from this speed.
  _speed = _scrollView->Velocity()[axis];
  _scrollView->StopMovement();

  const int nearest = NearestTo(Position() + _speed * kThrowSeconds);
  const bool isFlick = std::abs(_speed) > kFlickSpeed * Viewport().Size()[axis];
  const bool isBehind = (_stops[nearest] - Position()) * _speed < 0;
  const bool isForwards = (_speed < 0) == (axis == kHorizontal);
  // Take a horizontal viewport of 400 and stops at 0 and -400, released at -50 with speed -500.
  // The throw reaches -100, where panel 0 is nearest, but that lies behind the movement. As 500
  // exceeds 240, the flick goes on to panel 1.
  GoToPanel(isFlick && isBehind ? nearest + (isForwards ? 1 : -1) : nearest);
}

void Carousel::Fields(FieldList& fields) {
  Widget::Fields(fields);
  fields("vertical", _isVertical);
  fields("spacing", _spacing);
  fields("startingPanel", _startingPanel);
  fields("previousButton", _previousButton);
  fields("nextButton", _nextButton);
  fields("pagination", _pagination);
  fields("onPanelCentered", OnPanelCentered);
}

void Carousel::Methods(MethodList& methods) {
  Widget::Methods(methods);
  methods("GoToPanel", this, &Carousel::GoToPanel);
  methods("GoToPreviousPanel", this, &Carousel::GoToPreviousPanel);
  methods("GoToNextPanel", this, &Carousel::GoToNextPanel);
}

void Carousel::AddRequiredComponents() {
  Widget::AddRequiredComponents();
  _scrollView = Owner().GetComponent<ScrollView>();
  if (!_scrollView) _scrollView = Owner().AddComponent<ScrollView>();
}

void Carousel::OnWake() {
  for (const Axis axis : kAxes) _scrollView->SetScrolls(axis, axis == MovementAxis());
  if (_previousButton) _previousButton->OnClick.Add(this, &Carousel::GoToPreviousPanel);
  if (_nextButton) _nextButton->OnClick.Add(this, &Carousel::GoToNextPanel);
  if (_scrollView->Content()) Arrange();
}

void Carousel::OnLateUpdate() {
  if (!_scrollView->Content()) return;
  // Read before Arrange overwrites the stops. The target may lie outside them, as when there were
  // no panels yet.
  const std::optional<float> stopBefore = Target() >= 0 && Target() < std::ssize(_stops)
                                              ? std::optional(_stops[Target()])
                                              : std::nullopt;
  Arrange();
  if (_stops.empty()) return _centered.reset();
  // Brings the target back into range in case panels have gone, so that it can index the stops.
  GoToPanel(Target());
  const float stop = _stops[Target()];

  if (!_centered) {
    _centered = Target();
    _speed = 0;
    SetPosition(stop);
  } else if (!_scrollView->IsDragging()) {
    // When the viewport or the panels change their size, the target stays where it is seen.
    float position = Position() + stop - stopBefore.value_or(stop);
    SpringTowards(stop, position, _speed, AppWide<Clock>().UnscaledDeltaTime());
    SetPosition(position);
  }

  const int previous = *_centered;
  const int nearest = NearestTo(Position());
  // Under a finger the target follows the nearest panel, so each one dragged through becomes
  // centred. Otherwise only reaching the target changes the centred panel, and those passed on the
  // way raise nothing.
  if (_scrollView->IsDragging()) _target = nearest;
  if (nearest == Target()) _centered = nearest;
  ShowPagination();
  if (*_centered != previous) OnPanelCentered.Raise(*_centered, previous);
}

void Carousel::OnDisable() {
  // Gives the scroll view back the gliding that OnEnable took from it.
  if (_scrollView) _scrollView->SetGlides(true);
  _speed = 0;
}

const std::vector<RectTransform*>& Carousel::Panels() const {
  // PanelCount and Panel refill this same buffer, so don't call them while going through the
  // result.
  _panels.clear();
  for (const auto& child : Content().Owner().Children()) {
    const auto rect = child->GetComponent<RectTransform>();
    if (rect && child->IsActiveSelf()) _panels.push_back(rect.Get());
  }
  return _panels;
}

void Carousel::Arrange() {
  const Axis along = MovementAxis();
  const Axis across = _isVertical ? kHorizontal : kVertical;
  const Vec2 view = Viewport().Size();
  const auto sizeOf = [&](const RectTransform& panel, Axis axis) {
    return panel.FixedSize(axis).value_or(view[axis]);
  };

  // First as distances from the first panel's middle.
  const auto& panels = Panels();
  _stops.clear();
  for (size_t index = 0; index < panels.size(); ++index) {
    const auto half = [&](size_t at) { return sizeOf(*panels[at], along) / 2; };
    // Panels of 300 and 200 with a spacing of 20 have middles 150 + 20 + 100 = 270 apart.
    _stops.push_back(index == 0 ? 0 : _stops.back() + half(index - 1) + _spacing + half(index));
  }
  const float span = _stops.empty() ? 0 : _stops.back();

  // The content ends half a viewport beyond the middles of the outer panels.
  Vec2 acrossOnly(1);
  acrossOnly[along] = 0;
  Content().SetAnchors({}, acrossOnly);
  Content().SetPivot(acrossOnly / 2.0f);
  Content().SetSizeDelta((1.0f - acrossOnly) * (span + view[along]));

  for (size_t index = 0; index < panels.size(); ++index) {
    RectTransform& panel = *panels[index];
    // Moving on shifts the content left or up. With a span of 270 the stops are 0 and -270 when
    // horizontal, and -270 and 0 when vertical, where the content is placed by its lower edge.
    _stops[index] = _isVertical ? _stops[index] - span : -_stops[index];
    const Vec2 size(sizeOf(panel, kHorizontal), sizeOf(panel, kVertical));
    // In a viewport of 400, a panel of 200 with its stop at -270 begins at 100 + 270 = 370.
    // Content moved by -270 then shows it at 100, in the middle.
    panel.Drive(along, (view - size)[along] / 2 - _stops[index], size[along]);
    panel.Drive(across, (view - size)[across] / 2, size[across]);
  }
}

int Carousel::NearestTo(float position) const {
  const auto distance = [&](float stop) { return std::abs(stop - position); };
  // Of two equally near stops the earlier wins. Without stops this gives 0, which is no panel, so
  // callers check for that first.
  return std::ranges::min_element(_stops, {}, distance) - _stops.begin();
}

void Carousel::SetPosition(float position) {
  Content().SetAnchoredPosition(_isVertical ? Vec2(0, position) : Vec2(position, 0));
}

void Carousel::ShowPagination() const {
  if (!_pagination) return;
  int index = 0;
  ForEachChild(*_pagination, [&](const SceneObject& child) {
    const auto dot = child.IsActiveSelf() ? child.GetComponent<Toggle>() : nullptr;
    // Inactive children and those without a toggle use up no index, so decorations may stand among
    // the dots.
    if (dot) dot->SetIsOnWithoutNotify(index++ == _centered);
  });
}

}  // namespace miravo
