#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace miravo {

class Text;

/// Says "STAGING" on the debug canvas of every build that is not for production, and keeps the
/// canvas across scene loads in every build.
class DebugUICanvasController final : public Component {
 public:
  static constexpr std::string_view kStagingText = "STAGING";

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;

 private:
  Ref<Text> _text;
};

}  // namespace miravo
