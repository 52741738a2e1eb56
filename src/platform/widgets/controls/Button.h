/*
 * Passes each click that Selectable reports on to the listeners of OnClick, which is listed among
 * the fields.
 */
#pragma once

#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/controls/Selectable.h"

namespace miravo {

class Button : public Selectable {
 public:
  WiredEvent<> OnClick;

  void Fields(FieldList& fields) override {
    Selectable::Fields(fields);
    fields("onClick", OnClick);
  }

 protected:
  void OnClicked() override { OnClick.Raise(); }
};

}  // namespace miravo
