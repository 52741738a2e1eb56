#pragma once

#include "lensview/halfdeck/HalfDeckMotion.h"
#include "platform/scene/Component.h"

namespace miravo {

class Animator;
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;

/// The widgets that the magic and the venue lens views share, set on their stored templates. A
/// holder has no behaviour: each view's own holder derives from it and adds its own widgets, and
/// the view finds it on its object when it opens.
class AreaLensViewUiPanel : public Component {
 public:
  /// A slide of the information sheet.
  using HalfDeckDoAnimation = miravo::HalfDeckDoAnimation;

  // Root and focus.
  Ref<RectTransform> rootRt;
  Ref<Button> tapAreaBtn;
  Ref<RectTransform> focusFrameRt;
  /// Seconds the focus frame stays after a tap.
  float focusFrameStayTime = 1;
  /// The backdrop while no area is tracked.
  Ref<RectTransform> backgroundRt;

  // Top bar.
  Ref<RectTransform> topRt;
  Ref<RectTransform> topUtilityGroupRt;
  Ref<RectTransform> topCameraControlGroupRt;
  /// Its boolean parameters "FlashlightOn" and "AudioOn" show the torch and sound icons.
  Ref<Animator> topCameraControlGroupAnimator;
  Ref<RectTransform> topRecordingGroupRt;
  Ref<Button> backBtn;
  Ref<Button> flashlightBtn;
  Ref<Button> audioBtn;
  Ref<Button> helpBtn;

  // Scanning hints.
  Ref<RectTransform> topScanningGroupParent;
  Ref<RectTransform> topScanningGroupRt;
  Ref<RectTransform> topScanningTipGroupRt;
  Ref<RectTransform> topToastGroupRt;

  // Recording.
  Ref<Text> recordingTimeText;
  Ref<RectTransform> recordingButtonGroupRt;
  Ref<Button> recordingStopBtn;
  Ref<Image> recordingClockImage;

  // Bottom.
  Ref<RectTransform> bottomRt;
  Ref<RectTransform> filterControlRt;
  Ref<RectTransform> cameraToggleRt;
  Ref<Toggle> captureToggle;
  Ref<Toggle> recordingToggle;
  Ref<RectTransform> cameraCaptureCircleRt;

  // Scanning and tracking.
  Ref<RectTransform> scanningGroupRt;
  Ref<RectTransform> trackingGroupRt;
  Ref<RectTransform> leftAnchorRt;
  Ref<RectTransform> rightAnchorRt;
  Ref<Image> leftAnchorImage;
  Ref<Image> rightAnchorImage;

  // Scan failure.
  Ref<RectTransform> scanningFailureGroupRt;
  Ref<Button> scanningFailureHowToFindButton;
  Ref<Toggle> scanningFailureBrightToggle;
  Ref<RectTransform> scanningFailureBrightOn;
  Ref<RectTransform> scanningFailureBrightOff;
  Ref<Button> scanningFailureTryAgain;

  // Brightness.
  Ref<Slider> lightAdjustmentScrollbar;
  Ref<Text> lightAdjustmentText;

  void Fields(FieldList& fields) override;
};

}  // namespace miravo
