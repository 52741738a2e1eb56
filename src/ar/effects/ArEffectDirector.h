#pragma once

#include "hostbridge/analytics/ValueContent.h"
#include "platform/core/base/DateTime.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class IAAManager;
class TimelineDirector;

/// Sits on every effect template: it holds the effect's timeline and sends the effect's analytics
/// event each time the effect is shown, at most once per `_fireInterval`. Made with its effect and
/// destroyed with it.
class ArEffectDirector : public Component, public IInjectable {
 public:
  /// None for an effect without a timeline.
  const Ref<TimelineDirector>& PlayableDirector() const { return _playableDirector; }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnEnable() override;

 private:
  ValueContent _aaTrackingValue;
  float _fireInterval = 0.25F;
  Ref<TimelineDirector> _playableDirector;
  bool _directorPlayOnAwake = true;
  Ref<IAAManager> _aaManager;
  DateTime _lastFireTime = DateTime::min();
};

}  // namespace miravo
