#pragma once

#include "ui/framework/UIPanel.h"

namespace miravo {

/// A panel with no behaviour of its own, for templates that need none.
class BlankUIPanel : public UIPanel {
 public:
  void SetEvent() {}
};

/// The loading panel, which the stack shows outside the stack; it needs no behaviour of its own.
class LoadingPageUIPanel : public UIPanel {
 public:
  void SetEvent() {}
};

}  // namespace miravo
