/*
 * Lays the children out in equal cells, row after row. `ColumnsFor` settles the number of columns,
 * either fixed or as many as fit in the width, and both `Extent` and `Arrange` build on it, so
 * that the measured size matches the placing. With free columns the height therefore depends on
 * the width.
 */
#include "platform/widgets/layout/GridLayoutGroup.h"

namespace miravo {

LayoutSize GridLayoutGroup::Measure(Axis axis) {
  const float padding = Padding().Total()[axis];
  const auto count = static_cast<int>(PlacedChildren().size());
  if (axis == kHorizontal && _grid.columns <= 0) {
    // The columns follow from the width, so the width must not follow from them.
    const float oneRow = count * (_grid.cellSize.x + _grid.spacing.x) - _grid.spacing.x;
    // At least one column, at best all in one row: three cells of 100 with a spacing of 10 prefer
    // 3 * 110 - 10 = 320, plus the padding.
    return {.min = _grid.cellSize.x + padding, .preferred = oneRow + padding};
  }
  const float size = Extent(axis, count) + padding;
  return {.min = size, .preferred = size};
}

void GridLayoutGroup::Arrange(Axis axis) {
  const auto children = PlacedChildren();
  const auto count = static_cast<int>(children.size());
  const int columns = ColumnsFor(count);
  const float first = AlignedOffset(axis, Extent(axis, count));
  const float step = (_grid.cellSize + _grid.spacing)[axis];
  for (int index = 0; index < count; ++index) {
    // With 3 columns, index 7 lands in column 1 of row 2, both counted from 0.
    const int cell = axis == kHorizontal ? index % columns : index / columns;
    Place(*children[index], axis, first + cell * step, _grid.cellSize[axis]);
  }
}

void GridLayoutGroup::Fields(FieldList& fields) {
  LayoutGroup::Fields(fields);
  fields("cellSize", _grid.cellSize);
  fields("spacing", _grid.spacing);
  fields("columns", _grid.columns);
}

void GridLayoutGroup::OnFieldsChanged() {
  LayoutGroup::OnFieldsChanged();
  if (Assign(_seenGrid, _grid)) MarkLayoutDirty(Owner());
}

int GridLayoutGroup::ColumnsFor(int cellCount) const {
  if (_grid.columns > 0) return _grid.columns;
  constexpr float kRoundingSlack = 0.001f;
  // Keeps the division below from meeting a zero or negative step.
  const float step = std::max(_grid.cellSize.x + _grid.spacing.x, kRoundingSlack);
  // The last column needs no spacing after it, so one is added to the room: 320 wide with cells of
  // 100 and a spacing of 10 gives 330 / 110 = 3. The slack keeps a rounding error from losing that
  // third column.
  const float fitting = (Room(kHorizontal) + _grid.spacing.x + kRoundingSlack) / step;
  // Never below 1, even without children, since `Arrange` and `Extent` divide by it.
  return static_cast<int>(std::max(1.0f, std::min<float>(fitting, cellCount)));
}

float GridLayoutGroup::Extent(Axis axis, int cellCount) const {
  // Otherwise the formula below would still count a column for an empty grid.
  if (cellCount == 0) return 0;
  const int columns = ColumnsFor(cellCount);
  // Rows are rounded up: 7 cells in 3 columns make 6 / 3 + 1 = 3.
  const int cells = axis == kHorizontal ? columns : (cellCount - 1) / columns + 1;
  return cells * (_grid.cellSize + _grid.spacing)[axis] - _grid.spacing[axis];
}

}  // namespace miravo
