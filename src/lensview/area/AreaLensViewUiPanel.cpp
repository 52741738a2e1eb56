/*
 * Hands the field list a name for each widget reference of the shared holder, and for one plain
 * number, so that stored templates can set them. Each string matches its member's name. The
 * strings are the link to the stored data, so renaming one without the templates would cut that
 * link.
 */
#include "lensview/area/AreaLensViewUiPanel.h"

#include "platform/motion/animator/Animator.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"

namespace miravo {

void AreaLensViewUiPanel::Fields(FieldList& fields) {
  // The base lists its own fields first. A view's own holder that overrides this has to call it in
  // the same way, or the shared widgets drop out of its list.
  Component::Fields(fields);
  fields("rootRt", rootRt);
  fields("tapAreaBtn", tapAreaBtn);
  fields("focusFrameRt", focusFrameRt);
  // The only value here that is not a reference; it stays at 1 second unless something sets it.
  fields("focusFrameStayTime", focusFrameStayTime);
  fields("backgroundRt", backgroundRt);
  fields("topRt", topRt);
  fields("topUtilityGroupRt", topUtilityGroupRt);
  fields("topCameraControlGroupRt", topCameraControlGroupRt);
  fields("topCameraControlGroupAnimator", topCameraControlGroupAnimator);
  fields("topRecordingGroupRt", topRecordingGroupRt);
  fields("backBtn", backBtn);
  fields("flashlightBtn", flashlightBtn);
  fields("audioBtn", audioBtn);
  fields("helpBtn", helpBtn);
  fields("topScanningGroupParent", topScanningGroupParent);
  fields("topScanningGroupRt", topScanningGroupRt);
  fields("topScanningTipGroupRt", topScanningTipGroupRt);
  fields("topToastGroupRt", topToastGroupRt);
  fields("recordingTimeText", recordingTimeText);
  fields("recordingButtonGroupRt", recordingButtonGroupRt);
  fields("recordingStopBtn", recordingStopBtn);
  fields("recordingClockImage", recordingClockImage);
  fields("bottomRt", bottomRt);
  fields("filterControlRt", filterControlRt);
  fields("cameraToggleRt", cameraToggleRt);
  fields("captureToggle", captureToggle);
  fields("recordingToggle", recordingToggle);
  fields("cameraCaptureCircleRt", cameraCaptureCircleRt);
  fields("scanningGroupRt", scanningGroupRt);
  fields("trackingGroupRt", trackingGroupRt);
  // A reference may stay empty as far as the state tables go: `WidgetOf` then gives null and
  // `ApplyColumn` passes over that row.
  fields("leftAnchorRt", leftAnchorRt);
  fields("rightAnchorRt", rightAnchorRt);
  fields("leftAnchorImage", leftAnchorImage);
  fields("rightAnchorImage", rightAnchorImage);
  fields("scanningFailureGroupRt", scanningFailureGroupRt);
  fields("scanningFailureHowToFindButton", scanningFailureHowToFindButton);
  fields("scanningFailureBrightToggle", scanningFailureBrightToggle);
  fields("scanningFailureBrightOn", scanningFailureBrightOn);
  fields("scanningFailureBrightOff", scanningFailureBrightOff);
  fields("scanningFailureTryAgain", scanningFailureTryAgain);
  fields("lightAdjustmentScrollbar", lightAdjustmentScrollbar);
  fields("lightAdjustmentText", lightAdjustmentText);
}

}  // namespace miravo
