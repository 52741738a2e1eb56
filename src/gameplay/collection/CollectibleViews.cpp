/*
 * Shows the collected state of a badge in two ways: the page badge switches its icon, the toast
 * badge plays an animator state. The toast badge looks up its animator on waking, and without one
 * it logs an error when asked to play or measure a clip.
 */
#include "gameplay/collection/CollectibleViews.h"

#include "platform/motion/animator/Animator.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {

void CollectibleItemView::SetCollected(bool isCollected) {
  if (_icon) _icon->SetEnabled(isCollected);
}

void CollectibleItemView::Fields(FieldList& fields) {
  Component::Fields(fields);
  // The template field has no underscore, unlike the member, so templates have to spell it this
  // way for the id to be filled.
  fields("CollectibleId", _collectibleId);
  fields("_icon", _icon);
}

void CollectibleItemToastView::OnWake() { _animator = Owner().GetComponent<Animator>(); }

void CollectibleItemToastView::SetCollected(bool isCollected) {
  Log::Info("CollectibleItemToastView" + _collectibleId + (isCollected ? "True" : "False"));
  PlayAnimation(isCollected ? COLLECTIBLE_ANIMATION_NAME : NO_COLLECTIBLE_ANIMATION_NAME);
}

void CollectibleItemToastView::PlayAnimation(std::string_view animationName) {
  if (!_animator) {
    Log::Error("Animator component not found on the GameObject.");
    return;
  }
  _animator->Play(animationName);
}

void CollectibleItemToastView::PlayStickAnimation() {
  // Kept in the public field for the toast, which reads it as its waiting time right after this
  // call.
  animationDuration = GetAnimationLength(STICK_ANIMATION_NAME);
  PlayAnimation(STICK_ANIMATION_NAME);
}

float CollectibleItemToastView::GetAnimationLength(std::string_view animationName) const {
  // Looks for a clip under the same name that Play is given, so the stick state and its clip have
  // to share that name for a length to be found.
  const auto clip = _animator && _animator->Controller()
                        ? _animator->Controller()->FindClip(animationName)
                        : nullptr;
  if (!clip) {
    Log::Error("Animation '" + std::string(animationName) + "' not found.");
    return 0;
  }
  return clip->Length();
}

void CollectibleItemToastView::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("CollectibleId", _collectibleId);
  fields("animationDuration", animationDuration);
}

}  // namespace miravo
