/*
 * Sends the effect's analytics event on enable, throttled by the time of the last event sent, and
 * sets on wake whether the timeline plays by itself.
 */
#include "ar/effects/ArEffectDirector.h"

#include "foundation/utilities/Logger.h"
#include "hostbridge/analytics/IAAManager.h"
#include "platform/core/loop/Clock.h"
#include "platform/motion/timeline/TimelineDirector.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

// Optional, so a scene without the manager still works: OnEnable then returns before touching the
// time.
void ArEffectDirector::Inject(const Injector& inject) { inject.Optional(_aaManager); }

void ArEffectDirector::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_aaTrackingValue", _aaTrackingValue);
  fields("_fireInterval", _fireInterval);
  fields("_playableDirector", _playableDirector);
  fields("_directorPlayOnAwake", _directorPlayOnAwake);
}

void ArEffectDirector::OnWake() {
  if (_playableDirector) _playableDirector->playOnAwake = _directorPlayOnAwake;
}

void ArEffectDirector::OnEnable() {
  if (!_aaManager) return;
  const DateTime now = AppWide<Clock>().LocalNow();
  // The first showing always counts: the minimum time lies further back than any interval.
  if (_lastFireTime != DateTime::min() &&
      std::chrono::duration<double>(now - _lastFireTime).count() < _fireInterval) {
    // A dropped showing leaves the time alone: at an interval of 0.25, showings at 0, 0.2 and 0.3
    // seconds send the first and third.
    return;
  }
  _aaManager->FireAnalyticEvent(_aaTrackingValue);
  _lastFireTime = now;
  Logger::Log("########## FireAA ##########" + Owner().Name());
}

}  // namespace miravo
