#pragma once

#include <vector>

#include "platform/core/loop/AppWide.h"
#include "platform/widgets/Widget.h"

namespace miravo {

/// What a widget asks of a layout along one axis. A negative part says nothing.
struct LayoutSize {
  float min = -1;
  float preferred = -1;
  /// Its share of the room that is left when all have what they prefer.
  float flexible = -1;
};

/// A component that knows how large its object wants to be. Widths are settled before heights are
/// asked for, so a height may depend on the rectangle's width. It calls `MarkLayoutDirty` when its
/// answer changes for any other reason.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;

  virtual LayoutSize Measure(Axis axis) = 0;
  /// Of an object's elements, the highest that says something about a part decides it.
  virtual int LayoutPriority() const { return 0; }
};

/// A widget that sizes its own rectangle or places its children's.
class LayoutController : public Widget {
 public:
  virtual void Arrange(Axis axis) = 0;
  /// If so, it runs after those that size the object itself.
  virtual bool PlacesChildren() const { return false; }

 protected:
  void OnEnable() override;
  void OnRectChanged() override;
};

/// What the object's running elements ask for together. No part is negative.
LayoutSize MeasureLayout(const SceneObject& object, Axis axis);

/// Has the layouts that depend on the object run again before the frame is drawn.
void MarkLayoutDirty(SceneObject& object);

/// Lays out the object and all that is active below it before it returns.
void RebuildLayoutNow(SceneObject& object);

/// The layouts that are due: `AppWide<LayoutQueue>()`. It runs them at `Stage::Layout`.
class LayoutQueue : public Object {
 public:
  LayoutQueue();

  void Add(SceneObject& root);
  void Flush();
  /// How many layouts it has run so far.
  int64_t RebuildCount() const { return _rebuildCount; }

 private:
  std::vector<Ref<SceneObject>> _due;
  std::vector<Ref<SceneObject>> _running;
  int64_t _rebuildCount = 0;
};

}  // namespace miravo
