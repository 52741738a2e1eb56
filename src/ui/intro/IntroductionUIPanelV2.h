#pragma once

#include <string>
#include <vector>

#include "ui/intro/IntroductionUIPanel.h"

namespace miravo {

class Animator;
class ClickableSlider;
class InstructionCell;
class InstructionCellCreator;
class TweenAnimation;
struct IntroductionPageSettingDataModel;

/// The introduction of the image-target edition: the map page (page 0), whose icons replay their
/// tweens whenever it comes to the centre, and the how-to-play page (page 1), with a looping
/// demonstration that the visitor scrubs with a slider, and the cells of "introductionPageSetting"
/// below it. Pressing the slider freezes the demonstration at the slider's value and raises the
/// slider; dragging moves the demonstration; releasing plays on from there.
class IntroductionUIPanelV2 : public IntroductionUIPanel {
 public:
  static constexpr std::string_view MapIconsPath =
      "MapContentPage/InnerFrame/Map/Mask/IntroductionMapInner/mapImage/mapIcons";
  static constexpr std::string_view CellTemplatePath =
      "IntroductionContentPage/InnerFrame/ScrollView/Viewport/Content/ReminderList/ReminderCell";
  static constexpr std::string_view AnimatorPath =
      "IntroductionContentPage/InnerFrame/ScrollView/Viewport/Content/HowToPlayVideo/Intro-anim";
  static constexpr std::string_view SliderPath =
      "IntroductionContentPage/InnerFrame/ScrollView/Viewport/Content/VideoControlBar/Slider";

  /// The cells of the last opening.
  const std::vector<Ref<InstructionCell>>& Cells() const { return _instructionCells; }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void BindVariant() override;
  Task<> BuildContent() override;
  void Tick() override;
  void TearDown() override;

 private:
  void ReplayIntroAnimation(int page);
  void ReplayMapIconAnimation(int page);
  void OnSliderDown();
  void OnSliderUp();
  void OnSliderValueChanged(float value);
  void ResizeSlider(float height);

  std::string _introAnimationName;
  float _sliderHeightMin = 8;
  float _sliderHeightMax = 16;
  float _sliderTransformDuration = 0.2F;

  std::vector<Ref<TweenAnimation>> _mapIconDoAnimations;
  Ref<RectTransform> _introductionContentCellRefRt;
  Ref<Animator> _introAnimator;
  Ref<ClickableSlider> _introSlider;
  Ref<RectTransform> _introSliderRt;

  Ref<IntroductionPageSettingDataModel> _introductionPageModel;
  std::vector<Ref<InstructionCell>> _instructionCells;
  Ref<InstructionCellCreator> _instructionCellCreator;
};

}  // namespace miravo
