#pragma once

#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class ICollectibleService;
class IFeatureFlagService;
class Text;

/// A label of collected over all badges, "2/3", as it stands once the visitor's collectibles have
/// come; its loading object shows until then, and for good when the feature is off.
class CollectibleProgress : public Component, public IInjectable {
 public:
  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;

 private:
  Task<> Load();

  Ref<ICollectibleService> _collectibleService;
  Ref<IFeatureFlagService> _featureFlagService;
  Ref<Text> _text;
  Ref<SceneObject> _loading;
  Ref<SceneObject> _content;
};

}  // namespace miravo
