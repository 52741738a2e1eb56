#pragma once

#include "ar/state/ISystemStateManager.h"
#include "lensview/signals/CameraOperationType.h"
#include "platform/inject/Service.h"

namespace miravo {

class SoundManager;

/// The photo or video mode and the half-deck flag of the area editions' lens views, which outlive
/// a visit to a lens view; and the sound while the storybook scene lives, from `Initialize` to
/// `Dispose`: entering `Active` plays it as the visitor's audio setting says, and entering `Menu`
/// mutes it. A single instance of the storybook scene.
class LensViewStateHandler : public Service<IInitializable, IDisposable> {
 public:
  LensViewStateHandler(Ref<SoundManager> soundManager, Ref<ISystemStateManager> systemStateManager);

  CameraOperationType SelectedCameraOperationType = CameraOperationType::TAKE_PHOTO;
  /// The magic lens view's information half deck is open.
  bool IsShowingHalfDeck = false;

  void SetCameraOperationType(CameraOperationType type) { SelectedCameraOperationType = type; }

  void Initialize() override;
  void Dispose() override;

 private:
  void OnSystemStateChanged(SystemState newState, SystemState previousState);

  Ref<SoundManager> _soundManager;
  Ref<ISystemStateManager> _systemStateManager;
};

}  // namespace miravo
