/*
 * Ties the sound to the system state: `Initialize` subscribes, `Dispose` unsubscribes with the
 * same object and method, and each change in between may mute or unmute.
 */
#include "lensview/signals/LensViewStateHandler.h"

#include "shell/sound/SoundManager.h"

namespace miravo {

LensViewStateHandler::LensViewStateHandler(Ref<SoundManager> soundManager,
                                           Ref<ISystemStateManager> systemStateManager)
    : _soundManager(std::move(soundManager)), _systemStateManager(std::move(systemStateManager)) {}

void LensViewStateHandler::Initialize() {
  _systemStateManager->OnSystemStateChanged.Add(this, &LensViewStateHandler::OnSystemStateChanged);
}

void LensViewStateHandler::Dispose() {
  _systemStateManager->OnSystemStateChanged.Remove(this,
                                                   &LensViewStateHandler::OnSystemStateChanged);
}

void LensViewStateHandler::OnSystemStateChanged(SystemState newState,
                                                SystemState /*previousState*/) {
  // `Mute` takes the opposite of the setting: audio on gives `Mute(false)`. States other than
  // these two leave the sound as it is.
  if (newState == SystemState::Active) _soundManager->Mute(!_soundManager->IsAudioOn());
  if (newState == SystemState::Menu) _soundManager->Mute(true);
}

}  // namespace miravo
