#pragma once

#include "platform/scene/Component.h"

namespace miravo {

class IStoryBookConfig;
class Image;

/// The plain background behind the start-up scenes, on the host receiver's object, which keeps it
/// across scene loads and exposes it as its `BackgroundController`. It is shown while one scene
/// replaces another and hidden once the storybook scene has started.
///
/// Template fields:
/// - `image`: the background image that a storybook's background setting dresses; may be unset,
///   and then only the object is shown and hidden.
class BlankBgController : public Component {
 public:
  Ref<Image> image;

  /// Shows the background, dressed by the storybook's `ResourcesBgSetting`: its `Image` is the path
  /// of a built-in sprite, its `Type` an image draw type (Simple when it names none), and its
  /// `ColorHex`, when it parses as an HTML colour, tints the image. Without a setting, or without
  /// an image, the picture stays as it was.
  void Activate(const IStoryBookConfig& storyBookConfig);
  void Deactivate();

  void Fields(FieldList& fields) override;
};

}  // namespace miravo
