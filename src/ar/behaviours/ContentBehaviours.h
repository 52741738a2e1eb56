#pragma once

#include <vector>

#include "platform/core/tasks/Callback.h"
#include "platform/device/Phone.h"
#include "platform/motion/timeline/ITimeControl.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class Camera;
class MediaReference;
class ParticleSystem;
class VideoPlayer;

/// Lets an animation clip's event reach code: `TriggerEvent` calls what `Init` gave.
class AnimationEventCallbackHelper : public Component {
 public:
  void Init(Callback<void()> callback) { _callback = std::move(callback); }
  void TriggerEvent();

  void Methods(MethodList& methods) override;

 private:
  Callback<void()> _callback;
};

/// Opens a video on the player of its own object as it starts, and plays it.
class VideoRefAutoPlay : public Component {
 public:
  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;

 private:
  Ref<MediaReference> _mediaReference;
  Ref<VideoPlayer> _mediaPlayer;
};

/// Turns its object toward a camera every frame: the main one unless another is set.
class LookAtCamera : public Component {
 public:
  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<Camera> _cameraToLookAt;
};

/// Turns content to follow the phone: landscape left lies it on its side, portrait stands it up.
class SelfRotate : public Component {
 public:
  static constexpr float kSeconds = 0.5F;

  void OnChangeStatus(DeviceOrientation orientation);

  void Methods(MethodList& methods) override;
};

/// Faces the main camera after every update, its up taken against the forward of `m_refWorldUp`.
class ObjectBillboardScript : public Component {
 public:
  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  Ref<Camera> _refCamera;
  Ref<Transform> _refWorldUp;
};

/// Plays particles again once they have stopped, by turning the target (or its own object) off
/// and on.
class ParticleRestarter : public Component {
 public:
  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Restart();

  Ref<SceneObject> _target;
  Ref<ParticleSystem> _particles;
};

/// Starts the particle systems below it afresh whenever a timeline's time goes back, so that a
/// looped or rewound effect does not keep its old particles. It takes the topmost systems below
/// its object, not its own.
class ParticleSystemStateDriver : public Component, public ITimeControl {
 public:
  void SetTime(double seconds) override;

  const std::vector<Ref<ParticleSystem>>& ParticleSystems() const { return _particleSystems; }

 protected:
  void OnStart() override;

 private:
  std::vector<Ref<ParticleSystem>> _particleSystems;
  double _lastTime = 0;
};

}  // namespace miravo
