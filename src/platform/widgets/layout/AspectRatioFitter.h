#pragma once

#include "platform/widgets/layout/Layout.h"

namespace miravo {

enum class AspectMode {
  None,
  WidthControlsHeight,
  HeightControlsWidth,
  FitInParent,
  EnvelopeParent
};

/// Keeps its rectangle's width over its height. In a group, a width that controls the height asks
/// for that height.
class AspectRatioFitter final : public LayoutController, public ILayoutElement {
 public:
  float AspectRatio() const { return _aspect.ratio; }
  /// One that is not a positive number leaves the rectangle as it is.
  void SetAspectRatio(float ratio);

  LayoutSize Measure(Axis axis) override;
  int LayoutPriority() const override { return 1; }
  void Arrange(Axis axis) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 private:
  struct Aspect {
    AspectMode mode = AspectMode::FitInParent;
    float ratio = 1;

    bool operator==(const Aspect&) const = default;
  };

  AspectMode UsableMode() const;
  void FitToParent();

  Aspect _aspect;
  Aspect _seenAspect;
};

}  // namespace miravo
