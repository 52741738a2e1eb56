#pragma once

#include "platform/widgets/layout/LayoutGroup.h"

namespace miravo {

/// Puts its children into equal cells, row by row from the top.
class GridLayoutGroup final : public LayoutGroup {
 public:
  LayoutSize Measure(Axis axis) override;
  void Arrange(Axis axis) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 private:
  struct Grid {
    Vec2 cellSize{100};
    Vec2 spacing;
    /// 0 means as many as fit.
    int columns = 0;

    bool operator==(const Grid&) const = default;
  };

  int ColumnsFor(int cellCount) const;
  float Extent(Axis axis, int cellCount) const;

  Grid _grid;
  Grid _seenGrid;
};

}  // namespace miravo
