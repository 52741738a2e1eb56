#pragma once

#include "platform/scene/Component.h"

namespace miravo {

class Button;
class Font;
class RectTransform;

/// The roots of the scene's user interface, set in the project scene and bound in the project
/// container: where panels, toasts and loading screens go, the home button and the font for
/// Chinese texts.
class UiComponent : public Component {
 public:
  Ref<RectTransform> PanelRoot;
  Ref<RectTransform> ToastRoot;
  Ref<RectTransform> LoadingRoot;
  Ref<Button> _homeButton;
  Ref<Font> _chineseFont;

  void Fields(FieldList& fields) override;
};

}  // namespace miravo
