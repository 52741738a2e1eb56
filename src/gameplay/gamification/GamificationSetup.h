#pragma once

#include <string_view>

#include "platform/inject/Service.h"
#include "platform/scene/Component.h"

namespace miravo {

class Camera;
class PatchUpdateSignalBus;
class SubSceneObjectManager;

/// The base of a touch preset: the fingers' part of the touch game, which needs the camera that
/// turns touches into rays. Once enabled, it stops the blank background of the host receiver's
/// canvas from catching touches, so that they reach the game.
class TouchPresetBase : public Component {
 public:
  static constexpr std::string_view BlankBackgroundPath =
      "NativeMessageReceiver/Canvas/BlankBgSwitcher/Image";

  virtual void AssignRayCamera(const Ref<Camera>& /*rayCamera*/) {}

 protected:
  void OnEnable() override;
};

/// Gives the camera to every active `SelectByFinger` on its object and below it.
class TransformRelatedTouchPreset : public TouchPresetBase {
 public:
  void AssignRayCamera(const Ref<Camera>& rayCamera) override;
};

/// The base of a game setup: the objects of the touch game, which need the ray camera too.
class GamificationSetupBase : public Component {
 public:
  virtual void AssignRayCamera(const Ref<Camera>& /*rayCamera*/) {}
};

/// Gives the camera to every active `DragToTranslate` on its object and below it.
class GamificationSetupTransformRelated : public GamificationSetupBase {
 public:
  void AssignRayCamera(const Ref<Camera>& rayCamera) override;
};

/// Sets up the touch game of a storybook with the gamification module: once the storybook's
/// content is up to date it makes the ray camera, the touch preset and the game setup from their
/// templates, in that order, and hands the camera to the other two. Its templates come with that
/// content, which is why it waits for the end of the patch update that the storybook scene starts
/// with; it sets up the game once for each storybook scene. A template that is missing is logged,
/// and the others still get the camera.
class GamificationManager : public Service<IInitializable, IDisposable> {
 public:
  static constexpr std::string_view CameraPath =
      "Assets/GameDataBundle/KELGamification/_prefabs/GamificationCamera.prefab";
  static constexpr std::string_view TouchPresetPath =
      "Assets/GameDataBundle/KELGamification/_prefabs/TouchPresets/Preset_TransformRelated.prefab";
  static constexpr std::string_view GameSetupPath =
      "Assets/GameDataBundle/KELGamification/_prefabs/GameSetup/GameSetup_TransformRelated.prefab";

  GamificationManager(Ref<SubSceneObjectManager> sceneObjectManager,
                      Ref<PatchUpdateSignalBus> signalBus);

  void Initialize() override;
  void Dispose() override;

 private:
  Task<> OnContentReady();
  Task<> Spawn();

  Ref<SubSceneObjectManager> _sceneObjectManager;
  Ref<PatchUpdateSignalBus> _signalBus;
};

}  // namespace miravo
