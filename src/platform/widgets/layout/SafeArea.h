#pragma once

#include "platform/widgets/Widget.h"

namespace miravo {

/// Anchors its rectangle, whose parent covers the screen, to the part that no notch or system bar
/// hides.
class SafeArea final : public Widget {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit();
};

}  // namespace miravo
