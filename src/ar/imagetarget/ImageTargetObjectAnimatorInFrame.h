#pragma once

#include "ar/imagetarget/ImageTargetObject.h"

namespace miravo {

class Animator;

/// Image-target content that plays an animation while its image is tracked: the animator of
/// `_animator` gets "PlayAnimation" when the image is found and "StopAnimation" when it is lost.
///
///     "ImageTargetObjectAnimatorInFrame": { "_animator": "TargetObj/Figure" }
class ImageTargetObjectAnimatorInFrame : public ImageTargetObject {
 public:
  static constexpr std::string_view PlayTrigger = "PlayAnimation";
  static constexpr std::string_view StopTrigger = "StopAnimation";

  void StopArTracking() override;

  void Fields(FieldList& fields) override;

 protected:
  void PlayContent() override;
  void StopContent() override;

 private:
  Ref<Animator> _animator;
};

}  // namespace miravo
