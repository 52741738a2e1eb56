#pragma once

#include <vector>

#include "platform/core/json/JsonTree.h"
#include "platform/scene/templates/References.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {

// Components without behaviour, kept so that templates which carry them still load.

class BaseItem : public Component {};

class WindowCell : public Component {
 public:
  void Init(const std::vector<JsonTree>& /*paramList*/) {}
};

class EventButtonRenderer : public Component {
 public:
  Ref<Image> ButtonImage;
  Ref<Sprite> NormalSprite;
  Ref<Sprite> PressSprite;

  void Fields(FieldList& fields) override {
    Component::Fields(fields);
    fields("ButtonImage", ButtonImage);
    fields("NormalSprite", NormalSprite);
    fields("PressSprite", PressSprite);
  }
};

}  // namespace miravo
