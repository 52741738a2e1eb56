/*
 * Polls the phone's orientation and two keys each frame, and activates one group of objects while
 * deactivating the other. It also lists the fields of a small data component that has no behaviour
 * of its own.
 */
#include "ui/controls/FadeInHandler.h"

#include "platform/device/Phone.h"
#include "platform/motion/tweens/TweenAnimation.h"
#include "platform/widgets/input/Input.h"

namespace miravo {
namespace {

void SetShown(const Ref<SceneObject>& object, bool isShown) {
  if (!object) return;
  object->SetActive(isShown);
  if (const auto tween = object->GetComponent<TweenAnimation>()) {
    if (isShown) {
      tween->PlayForward();
    } else {
      tween->PlayBackwards();
    }
  }
}

}  // namespace

void FadeInHandler::OnUpdate() {
  const DeviceOrientation orientation = AppWide<Phone>().orientation;
  const Input& input = AppWide<Input>();
  // The orientation counts for as long as it holds, the key only in the frame it goes down.
  if (orientation == DeviceOrientation::LandscapeLeft || input.KeyWentDown(Key::Q)) {
    Show(portraitSpecifics, landscapeSpecific);
  }
  // Checked second, so when both conditions hold in one frame the portrait group ends up active.
  if (orientation == DeviceOrientation::Portrait || input.KeyWentDown(Key::E)) {
    Show(landscapeSpecific, portraitSpecifics);
  }
}

void FadeInHandler::Show(const std::vector<Ref<SceneObject>>& shown,
                         const std::vector<Ref<SceneObject>>& hidden) {
  // The hidden group comes last: an object listed in both groups ends inactive.
  for (const auto& object : shown) SetShown(object, true);
  for (const auto& object : hidden) SetShown(object, false);
}

void FadeInHandler::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("portraitSpecifics", portraitSpecifics);
  fields("landscapeSpecific", landscapeSpecific);
}

void PelkoUserData::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("stringData", stringData);
  fields("boolData", boolData);
}

}  // namespace miravo
