#pragma once

#include <span>
#include <vector>

#include "platform/widgets/layout/Layout.h"

namespace miravo {

/// Places its active children that have a rectangle, and asks for the room that they need.
class LayoutGroup : public LayoutController, public ILayoutElement {
 public:
  bool PlacesChildren() const override { return true; }
  int LayoutPriority() const override { return 1; }

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  /// Good until the next call.
  std::span<RectTransform* const> PlacedChildren();

  const Insets& Padding() const { return _frame.padding; }
  /// The size inside the padding.
  float Room(Axis axis) const { return (GetRect().Size() - Padding().Total())[axis]; }
  /// Where content of this size starts. Offsets count from the left and the top of the room.
  float AlignedOffset(Axis axis, float size) const;
  void Place(RectTransform& child, Axis axis, float offset, float size) const;

  void OnDisable() override;
  void OnChildrenChanged() override { MarkLayoutDirty(Owner()); }

 private:
  struct Frame {
    Insets padding;
    Alignment alignment = Alignment::TopLeft;

    bool operator==(const Frame&) const = default;
  };

  Frame _frame;
  Frame _seenFrame;
  std::vector<RectTransform*> _placed;
};

}  // namespace miravo
