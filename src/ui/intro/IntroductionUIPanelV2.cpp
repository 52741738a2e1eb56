/*
 * Adds the map page's icon tweens and a scrubbable demonstration to the shared introduction. The
 * animator's speed is the switch between two directions of control: at 1 each tick copies the
 * animation's time to the slider, and at 0 the slider's value sets the animation's time. Pressing
 * and releasing the slider flip that speed. Page changes arrive through the base class's event and
 * restart what the page shows.
 */
#include "ui/intro/IntroductionUIPanelV2.h"

#include <cmath>

#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "platform/motion/animator/Animator.h"
#include "platform/motion/tweens/Tween.h"
#include "platform/motion/tweens/TweenAnimation.h"
#include "platform/widgets/layout/RectTransform.h"
#include "ui/controls/ClickableSlider.h"
#include "ui/intro/InstructionCellCreator.h"

namespace miravo {

void IntroductionUIPanelV2::Inject(const Injector& inject) {
  IntroductionUIPanel::Inject(inject);
  inject(_instructionCellCreator);
}

void IntroductionUIPanelV2::Fields(FieldList& fields) {
  IntroductionUIPanel::Fields(fields);
  fields("_introAnimationName", _introAnimationName);
  fields("_sliderHeightMin", _sliderHeightMin);
  fields("_sliderHeightMax", _sliderHeightMax);
  fields("_sliderTransformDuration", _sliderTransformDuration);
}

void IntroductionUIPanelV2::BindVariant() {
  // Without the icons' object the list is left as it is, and the replay simply finds no tweens to
  // restart on a first opening.
  if (const auto icons = BindPageObj<RectTransform>(MapIconsPath)) {
    _mapIconDoAnimations = icons->Owner().GetComponentsInChildren<TweenAnimation>();
  }
  _introductionContentCellRefRt = BindPageObj<RectTransform>(CellTemplatePath);
  _introAnimator = BindPageObj<Animator>(AnimatorPath);
  _introSlider = BindPageObj<ClickableSlider>(SliderPath);
  // The same object as the slider, bound a second time because `ResizeSlider` changes its
  // rectangle.
  _introSliderRt = BindPageObj<RectTransform>(SliderPath);

  // These listeners are added at every opening, so `TearDown` has to remove each of them;
  // otherwise a second opening would call them twice.
  _onCenteredPanelChanged.Add(this, &IntroductionUIPanelV2::ReplayIntroAnimation);
  _onCenteredPanelChanged.Add(this, &IntroductionUIPanelV2::ReplayMapIconAnimation);
  if (_introSlider) {
    _introSlider->OnPointerDownAction.Add(this, &IntroductionUIPanelV2::OnSliderDown);
    _introSlider->OnPointerUpAction.Add(this, &IntroductionUIPanelV2::OnSliderUp);
    _introSlider->OnValueChanged.Add(this, &IntroductionUIPanelV2::OnSliderValueChanged);
  }
}

Task<> IntroductionUIPanelV2::BuildContent() {
  _introductionPageModel =
      co_await _configLoader->GetAsync<IntroductionPageSettingDataModel>(false);
  if (!_introductionContentCellRefRt) co_return;
  // The cells become siblings of their template, so they land in the list that the template sits
  // in.
  const Ref<SceneObject> parent = _introductionContentCellRefRt->Owner().Parent();
  _instructionCells = _instructionCellCreator->Instantiate(
      _introductionContentCellRefRt, parent ? parent->GetComponent<RectTransform>() : nullptr,
      _introductionPageModel->HowToPlays.value_or(std::vector<HowToPlayJsonModel>()));
}

void IntroductionUIPanelV2::Tick() {
  // While it plays, the slider follows the looping demonstration.
  if (!_introAnimator || !_introSlider || _introAnimator->Speed() < 1) return;
  const float time = _introAnimator->CurrentState(0).normalizedTime;
  // The normalised time keeps counting over the loops: 2.35 is the third pass, and the slider gets
  // 0.35.
  _introSlider->SetValue(time - std::floor(time));
}

void IntroductionUIPanelV2::ReplayIntroAnimation(int page) {
  // Playing from 0 restarts the demonstration each time page 1 is centred; its speed is left as it
  // is.
  if (page == 1 && _introAnimator) _introAnimator->Play(_introAnimationName, 0);
}

void IntroductionUIPanelV2::ReplayMapIconAnimation(int page) {
  if (page != 0) return;
  for (const auto& animation : _mapIconDoAnimations) {
    if (animation) animation->Restart();
  }
}

// Speed 0 stops `Tick` from moving the slider and lets `OnSliderValueChanged` act. `Play` then
// jumps to the value under the pointer, as a press need not change the value.
void IntroductionUIPanelV2::OnSliderDown() {
  ResizeSlider(_sliderHeightMax);
  if (!_introAnimator) return;
  _introAnimator->SetSpeed(0);
  _introAnimator->Play(_introAnimationName, _introSlider->Value());
}

void IntroductionUIPanelV2::OnSliderUp() {
  ResizeSlider(_sliderHeightMin);
  // Playing goes on from the position that the last `Play` call set, and `Tick` drives the slider
  // again.
  if (_introAnimator) _introAnimator->SetSpeed(1);
}

void IntroductionUIPanelV2::OnSliderValueChanged(float value) {
  // Only a scrub moves the demonstration: the values that follow it while it plays do not.
  if (_introAnimator && _introAnimator->Speed() == 0) {
    _introAnimator->Play(_introAnimationName, value);
  }
}

// Only the height is animated; the width is read now and kept. With the default fields a press
// goes from 8 to 16 and a release back to 8.
void IntroductionUIPanelV2::ResizeSlider(float height) {
  if (!_introSliderRt) return;
  RectTransform& slider = *_introSliderRt;
  Tween::To(slider, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta,
            Vec2(slider.SizeDelta().x, height), {_sliderTransformDuration, Ease::OutExpo});
}

void IntroductionUIPanelV2::TearDown() {
  _onCenteredPanelChanged.Remove(this, &IntroductionUIPanelV2::ReplayIntroAnimation);
  _onCenteredPanelChanged.Remove(this, &IntroductionUIPanelV2::ReplayMapIconAnimation);
  if (_introSlider) {
    _introSlider->OnPointerDownAction.RemoveAll(this);
    _introSlider->OnPointerUpAction.RemoveAll(this);
    _introSlider->OnValueChanged.RemoveAll(this);
  }
  for (const auto& cell : _instructionCells) cell->Destroy();
  // Emptied so that `Cells` gives no destroyed cells and a later teardown does not destroy them
  // twice.
  _instructionCells.clear();
}

}  // namespace miravo
