#include "foundation/scene/RoutineHandler.h"

#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"
#include "platform/scene/SceneObject.h"

namespace miravo {
namespace {

struct CurrentHost {
  Ref<RoutineHandler> _instance;
};

}  // namespace

Ref<RoutineHandler> RoutineHandler::instance() {
  Ref<RoutineHandler>& host = AppWide<CurrentHost>()._instance;
  // A disabled host lasts until the frame ends, but would run nothing.
  if (!host || !host->IsActiveAndEnabled()) {
    const auto object = SceneObject::Create("CoroutineHandler");
    object->KeepAcrossScenes();
    host = object->AddComponent<RoutineHandler>();
  }
  return host;
}

Task<> RoutineHandler::StartStaticCoroutine(Task<> routine) {
  const auto host = instance();
  return host->HostRoutine(host->Carry(std::move(routine)));
}

void RoutineHandler::OnDisable() {
  if (const auto& host = AppWide<CurrentHost>()._instance) host->Owner().Destroy();
}

/// A routine without an owner is dropped with its scene, unless one that lives on awaits it.
Task<> RoutineHandler::Carry(Task<> routine) {
  const Finally stop([&] { routine.Stop(); });
  co_await routine;
}

}  // namespace miravo
