#pragma once

#include "platform/widgets/layout/Layout.h"

namespace miravo {

/// Gives its rectangle the size that its text, image or group prefers.
class ContentSizeFitter final : public LayoutController {
 public:
  void Arrange(Axis axis) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 private:
  std::array<bool, 2> _fits{false, true};
  std::array<bool, 2> _seenFits = _fits;
};

}  // namespace miravo
