#pragma once

#include <optional>

#include "platform/media/video/VideoPlayer.h"
#include "platform/render/materials/Material.h"

namespace miravo {

/// The base of the components that put a player's frames on something.
class VideoPresenter : public Component {
 public:
  Ref<VideoPlayer> player;
  /// Shown while the player has no frame.
  Ref<Texture> defaultTexture;
  /// Takes the place of the video's own hint.
  std::optional<Packing> overrideStereoPacking;

  Packing StereoPacking() const;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override { MarkDirty(); }

 protected:
  /// Called while the component is enabled: after it is marked dirty, and when the player has got
  /// or lost its texture. A new frame in the same texture needs no call.
  virtual void Apply() = 0;
  void MarkDirty() { _isDirty = true; }

  /// The player's current frame; empty if there is none, or no player.
  Ref<Texture> Frame() const { return player ? player->GetTexture() : nullptr; }

  /// Makes the frame, or else the default texture, the main texture, and tells the shaders of
  /// Shaders/Video how it is packed. Of a stereo video they show the left eye's picture.
  void SetUpMaterial(Material& material) const;

  void OnEnable() override { MarkDirty(); }
  void OnLateUpdate() override;

 private:
  Ref<Texture> _appliedFrame;
  bool _isDirty = true;
};

}  // namespace miravo
