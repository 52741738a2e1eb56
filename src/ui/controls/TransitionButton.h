#pragma once

#include <vector>

#include "platform/motion/tweens/TweenAnimation.h"
#include "platform/widgets/controls/Button.h"

namespace miravo {

/// Plays its tween animations, in order, forwards each time the button on its object is clicked,
/// or backwards when it is set to reverse.
class TransitionButton : public Component {
 public:
  std::vector<Ref<TweenAnimation>> _animations;
  bool _reverse = false;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;

 private:
  void OnClick();

  Ref<Button> _button;
};

}  // namespace miravo
