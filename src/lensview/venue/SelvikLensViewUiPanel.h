#pragma once

#include "platform/widgets/layout/RectTransform.h"

namespace miravo {

/// The widgets of the venue lens view, set on its stored template. It has no behaviour.
class SelvikLensViewUiPanel : public Component {
 public:
  /// The guide to the selected lens's signage; the signage controller finds its tagged parts
  /// below it.
  Ref<RectTransform> findTheSignageGroupRt;

  void Fields(FieldList& fields) override {
    Component::Fields(fields);
    fields("findTheSignageGroupRt", findTheSignageGroupRt);
  }
};

}  // namespace miravo
