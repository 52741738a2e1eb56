#pragma once

#include <vector>

#include "platform/inject/Service.h"
#include "shell/lifecycle/IToBeFixedCleaner.h"

namespace miravo {

/// The project scope's clean-up registry. Its log lines begin with "[ToFixFixer] ".
class ToBeFixedCleaner : public Service<IToBeFixedCleaner> {
 public:
  void RegisterGameObject(const Ref<SceneObject>& gameObject) override;
  void Clean() override;

  size_t Count() const { return _gameObjects.size(); }

 private:
  /// An object destroyed elsewhere reads as empty here.
  std::vector<Ref<SceneObject>> _gameObjects;
};

}  // namespace miravo
