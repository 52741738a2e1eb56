#pragma once

#include "platform/widgets/layout/LayoutGroup.h"

namespace miravo {

/// Lines its children up. A child with a fixed size keeps it. Any other gets what it asks for along
/// the line, less when room is short and more when it is flexible, and is stretched across it.
class LinearLayoutGroup : public LayoutGroup {
 public:
  LayoutSize Measure(Axis axis) override;
  void Arrange(Axis axis) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  explicit LinearLayoutGroup(Axis along) : _along(along) {}

 private:
  struct Line {
    float spacing = 0;
    /// Children without a fixed size share the line evenly.
    bool evenly = false;
    /// Children without a fixed size take the whole room across the line.
    bool stretch = true;

    bool operator==(const Line&) const = default;
  };

  LayoutSize MeasureChild(const RectTransform& child, Axis axis) const;
  /// The children together, without the padding.
  LayoutSize MeasureChildren(Axis axis);
  void ArrangeAlong();
  void ArrangeAcross(Axis axis);

  Axis _along;
  Line _line;
  Line _seenLine;
};

/// From left to right.
class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(kHorizontal) {}
};

/// From top to bottom.
class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(kVertical) {}
};

}  // namespace miravo
