#pragma once

#include "platform/scene/Component.h"

namespace miravo {

/// A button target for trying the emulator by hand; it does nothing by itself.
class TestNativeAPI : public Component {
 public:
  void OnBtnClick() {}

  void Methods(MethodList& methods) override;
};

}  // namespace miravo
