/*
 * Finds which layouts must run again and runs them. A mark climbs from the object through parents
 * that place their children and queues the topmost one, since a changed child can alter the size
 * of each group above it. The flush then walks every queued tree from the top down, one full pass
 * for each axis.
 */
#include "platform/widgets/layout/Layout.h"

#include "platform/core/loop/FrameLoop.h"

namespace miravo {
namespace {

/// One layout can disturb another. Those that never agree carry on in the next frame.
constexpr int kMostRounds = 8;

bool PlacesChildren(const SceneObject& object) {
  bool places = false;
  ForEachRunning<LayoutController>(
      object, [&](const LayoutController& controller) { places |= controller.PlacesChildren(); });
  return places;
}

void ArrangeTree(const SceneObject& object, Axis axis) {
  if (!object.IsActiveInHierarchy()) return;
  // Sizing controllers go first because groups divide up the size that these leave. Children
  // follow last, when their own rectangles are set.
  for (const bool placesChildren : {false, true}) {
    ForEachRunning<LayoutController>(object, [&](LayoutController& controller) {
      if (controller.PlacesChildren() == placesChildren) controller.Arrange(axis);
    });
  }
  ForEachChild(object, [&](const SceneObject& child) { ArrangeTree(child, axis); });
}

}  // namespace

void LayoutController::OnEnable() { MarkLayoutDirty(Owner()); }

void LayoutController::OnRectChanged() { MarkLayoutDirty(Owner()); }

LayoutSize MeasureLayout(const SceneObject& object, Axis axis) {
  // For each part, the priority and the value that lead so far.
  using Claim = std::pair<int, float>;
  // Pairs compare priority first and then value, so 10 at priority 2 beats 30 at priority 1, and
  // equal priorities take the larger value. With no claim a part stays 0.
  Claim min(INT32_MIN, 0);
  Claim preferred = min;
  Claim flexible = min;
  ForEachRunning<ILayoutElement>(object, [&](ILayoutElement& element) {
    const auto raise = [&](Claim& claim, float value) {
      if (value >= 0) claim = std::max(claim, Claim(element.LayoutPriority(), value));
    };
    const LayoutSize size = element.Measure(axis);
    raise(min, size.min);
    raise(preferred, size.preferred);
    raise(flexible, size.flexible);
  });
  return {min.second, std::max(min.second, preferred.second), flexible.second};
}

void MarkLayoutDirty(SceneObject& object) {
  Ref<SceneObject> root = object;
  while (root->Parent() && PlacesChildren(*root->Parent())) root = root->Parent();
  if (FindRunning<LayoutController>(*root)) AppWide<LayoutQueue>().Add(*root);
}

void RebuildLayoutNow(SceneObject& object) {
  for (const Axis axis : kAxes) ArrangeTree(object, axis);
}

LayoutQueue::LayoutQueue() {
  AppWide<FrameLoop>().On(Stage::Layout).Add(this, &LayoutQueue::Flush);
}

void LayoutQueue::Add(SceneObject& root) {
  if (std::ranges::find(_due, Ref(&root)) == _due.end()) _due.emplace_back(root);
}

void LayoutQueue::Flush() {
  for (int round = 0; round < kMostRounds && !_due.empty(); ++round) {
    // Roots marked during this round land in the emptied _due, so the list being walked never
    // changes. They run in the next round.
    _running.swap(_due);
    for (const auto& root : _running) {
      if (root) LogFailureOf([&] { RebuildLayoutNow(*root); });
      ++_rebuildCount;
    }
    _running.clear();
  }
}

}  // namespace miravo
