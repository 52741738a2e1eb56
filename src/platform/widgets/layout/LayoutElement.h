#pragma once

#include "platform/widgets/layout/Layout.h"

namespace miravo {

/// Says how large its object wants to be, in place of its text, image or group. A negative part
/// leaves that to them.
class LayoutElement final : public Widget, public ILayoutElement {
 public:
  /// Whether a group above leaves the object where its own fields put it.
  bool IgnoresLayout() const { return _wishes.ignoreLayout; }

  LayoutSize Measure(Axis axis) override;
  int LayoutPriority() const override { return 2; }

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  void OnEnable() override { MarkLayoutDirty(Owner()); }
  void OnDisable() override { MarkLayoutDirty(Owner()); }

 private:
  struct Wishes {
    Vec2 min{-1};
    Vec2 preferred{-1};
    Vec2 flexible{-1};
    bool ignoreLayout = false;

    bool operator==(const Wishes&) const = default;
  };

  Wishes _wishes;
  Wishes _seenWishes;
};

}  // namespace miravo
