/*
 * Small, independent components for scene content: they pass on an animation event, start a video,
 * turn objects towards the camera or with the device, and restart particles. Fields and Methods
 * register members under fixed strings that can differ from the member names, such as
 * "m_refWorldUp" for _refWorldUp, so renaming a member leaves its registered name alone. Objects
 * looked up in OnStart are kept and checked for null before use.
 */
#include "ar/behaviours/ContentBehaviours.h"

#include <deque>

#include "platform/core/base/Log.h"
#include "platform/media/video/MediaReference.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/motion/tweens/Tween.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/particles/ParticleSystem.h"

namespace miravo {

void AnimationEventCallbackHelper::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("TriggerEvent", this, &AnimationEventCallbackHelper::TriggerEvent);
}

void AnimationEventCallbackHelper::TriggerEvent() {
  if (_callback) _callback();
}

void VideoRefAutoPlay::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_mediaReference", _mediaReference);
}

// The reference is tested first, so when both it and the player are missing, the first warning is
// the one logged.
void VideoRefAutoPlay::OnStart() {
  _mediaPlayer = Owner().GetComponent<VideoPlayer>();
  if (!_mediaReference) {
    Log::Warning("MediaReference or MediaPlayer is not set.");
  } else if (_mediaPlayer) {
    _mediaPlayer->OpenMedia(_mediaReference, AutoPlay::Yes);
  } else {
    Log::Warning("MediaPlayer component not found on this GameObject.");
  }
}

void LookAtCamera::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("cameraToLookAt", _cameraToLookAt);
}

void LookAtCamera::OnStart() {
  // A camera set in the field wins. The main camera is looked up once, so a later change of main
  // camera is not followed.
  if (!_cameraToLookAt) _cameraToLookAt = Camera::Main();
}

void LookAtCamera::OnUpdate() {
  if (_cameraToLookAt) GetTransform().LookAt(_cameraToLookAt->GetTransform().Position());
}

void SelfRotate::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("OnChangeStatus", this, &SelfRotate::OnChangeStatus);
}

// Other orientations start no tween, so the object keeps the angle of the last one handled: after
// LandscapeLeft it stays at -90 until Portrait.
void SelfRotate::OnChangeStatus(DeviceOrientation orientation) {
  if (orientation == DeviceOrientation::LandscapeLeft) {
    Tween::Rotate(GetTransform(), {0, 0, -90}, {.duration = kSeconds});
  } else if (orientation == DeviceOrientation::Portrait) {
    Tween::Rotate(GetTransform(), {0, 0, 0}, {.duration = kSeconds});
  }
}

void ObjectBillboardScript::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("m_refWorldUp", _refWorldUp);
}

void ObjectBillboardScript::OnStart() { _refCamera = Camera::Main(); }

void ObjectBillboardScript::OnLateUpdate() {
  if (!_refCamera || !_refWorldUp) return;
  // The up direction is the reference's forward, negated: a forward of (0, 0, 1) gives an up of
  // (0, 0, -1).
  GetTransform().LookAt(_refCamera->GetTransform().Position(), -_refWorldUp->Forward());
}

void ParticleRestarter::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("target", _target);
}

void ParticleRestarter::OnStart() {
  _particles = Owner().GetComponent<ParticleSystem>();
  if (_particles) _particles->OnStopped.Add(this, &ParticleRestarter::Restart);
}

void ParticleRestarter::OnDestroy() {
  if (_particles) _particles->OnStopped.Remove(this, &ParticleRestarter::Restart);
}

// Switching off and on again is what restarts the object; activating one that is already active
// would change nothing. Without a target, the owner restarts itself.
void ParticleRestarter::Restart() {
  SceneObject& restarted = _target ? *_target : Owner();
  restarted.SetActive(false);
  restarted.SetActive(true);
}

// Searches level by level and does not go below an object that has a particle system. If A has one
// and its child B has one too, only A is listed. The owner's own system is not looked at.
void ParticleSystemStateDriver::OnStart() {
  _particleSystems.clear();
  std::deque<Ref<SceneObject>> queue{Ref<SceneObject>(Owner())};
  while (!queue.empty()) {
    const Ref<SceneObject> next = queue.front();
    queue.pop_front();
    for (const auto& child : next->Children()) {
      if (const auto particles = child->GetComponent<ParticleSystem>()) {
        _particleSystems.push_back(particles);
      } else {
        queue.push_back(child);
      }
    }
  }
}

void ParticleSystemStateDriver::SetTime(double seconds) {
  // Restarts the systems only when time runs backwards, as on a loop or a rewind. After 2.0, a
  // call with 0.5 restarts them, and 0.6 after that does not.
  if (seconds < _lastTime) {
    for (const auto& particles : _particleSystems) {
      if (!particles) continue;
      particles->Simulate(0);
      particles->Play();
    }
  }
  _lastTime = seconds;
}

}  // namespace miravo
