#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace miravo {

class Animator;
class Image;

/// A badge inside a collectible screen, which shows whether the visitor holds it. `CollectibleId`
/// is matched exactly, letter case included, against the names of the visitor's collectibles.
class ICollectibleView {
 public:
  virtual ~ICollectibleView() = default;
  virtual const std::string& CollectibleId() const = 0;
  virtual void SetCollected(bool isCollected) = 0;
};

/// A badge of the collection page and the loading page: its icon shows only once it is collected.
/// Its background and name are the template's own, and stay as they are.
class CollectibleItemView : public Component, public ICollectibleView {
 public:
  const std::string& CollectibleId() const override { return _collectibleId; }
  /// Shows or hides the icon.
  void SetCollected(bool isCollected) override;

  void Fields(FieldList& fields) override;

 private:
  std::string _collectibleId;
  Ref<Image> _icon;
};

/// A badge on the sticker toast, whose animator on the same object holds the states "Idle_On"
/// (collected), "Idle_Off" (not yet) and "stick" (being stuck on as it is announced).
class CollectibleItemToastView : public Component, public ICollectibleView {
 public:
  static constexpr std::string_view COLLECTIBLE_ANIMATION_NAME = "Idle_On";
  static constexpr std::string_view NO_COLLECTIBLE_ANIMATION_NAME = "Idle_Off";
  static constexpr std::string_view STICK_ANIMATION_NAME = "stick";

  /// The length of the stick animation, once it has been played.
  float animationDuration = 0;

  const std::string& CollectibleId() const override { return _collectibleId; }
  void SetCollected(bool isCollected) override;
  void PlayAnimation(std::string_view animationName);
  void PlayStickAnimation();
  /// Seconds; 0, with an error, when the animator has no clip of that name.
  float GetAnimationLength(std::string_view animationName) const;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;

 private:
  std::string _collectibleId;
  Ref<Animator> _animator;
};

}  // namespace miravo
