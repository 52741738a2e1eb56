#pragma once

#include <string_view>

#include "ar/ArComponents.h"
#include "ar/camera/ICameraProvider.h"
#include "ar/state/ArStatusManager.h"
#include "ar/state/SystemStateManager.h"
#include "ar/zones/SelvikValidViewAreaManager.h"
#include "ar/zones/ValidViewArea.h"
#include "content/ContentComponents.h"
#include "content/tags/SceneObjectTag.h"
#include "content/tags/SceneObjectTagService.h"
#include "platform/inject/Container.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/drawing/Camera.h"

namespace miravo {

// The venue's valid viewing zones as its storybook scene composes them, for the tests that walk
// through them.

/// Gives the AR camera that a test makes.
struct VenueCameras : Service<ICameraProvider> {
  Ref<miravo::Camera> Camera() const override { return camera; }
  Ref<miravo::Camera> CaptureCamera() const override { return nullptr; }
  Ref<miravo::Camera> camera;
};

/// Two zones on the ground, two metres wide: "Fountain" around (0, 0, 5) and "Steps" around
/// (0, 0, 10), each still with the mesh it was authored with.
inline constexpr std::string_view kVenueZones = R"({"name": "Venue", "children": [
  {"name": "Fountain", "Transform": {"position": [0, 0, 5], "scale": [2, 2, 2]},
   "BoxCollider": {"isTrigger": true}, "MeshFilter": {"primitive": "Cube"}, "MeshRenderer": {},
   "ValidViewArea": {"Id": "fountain"}, "SceneObjectTag": {"Tags": ["ValidViewArea"]}},
  {"name": "Steps", "Transform": {"position": [0, 0, 10], "scale": [2, 2, 2]},
   "BoxCollider": {"isTrigger": true}, "MeshFilter": {"primitive": "Cube"}, "MeshRenderer": {},
   "ValidViewArea": {"Id": "steps"}, "SceneObjectTag": {"Tags": ["ValidViewArea"]}}]})";

/// Registers the tags of the objects on and below `root`, as the object managers do.
inline void RegisterTags(const SceneObject& root, const Ref<ISceneObjectTagService>& tags) {
  for (const auto& tag : root.GetComponentsInChildren<SceneObjectTag>(Inactive::Included)) {
    tag->InjectTagComponentService(tags);
  }
}

/// Binds the zone manager into `container` with the AR status it listens to; the test binds the
/// direction provider. The camera is made here, at the origin and looking along z; the test moves
/// it as the visitor walks.
inline Ref<VenueCameras> BindVenueZones(Container& c) {
  RegisterRenderComponents();
  RegisterContentComponents();
  RegisterArComponents();
  const auto cameras = Make<VenueCameras>();
  cameras->camera = SceneObject::Create("ARCamera")->AddComponent<Camera>();
  c.BindInstance<ICameraProvider>(cameras);
  c.Bind<SceneObjectTagService>().AsInterfacesAndSelf();
  c.Bind<SystemStateManager>().AsInterfacesAndSelf();
  c.Bind<ArStatusManager>().AsInterfacesAndSelf();
  c.Bind<SelvikValidViewAreaManager>().AsInterfacesAndSelf();
  return cameras;
}

}  // namespace miravo
