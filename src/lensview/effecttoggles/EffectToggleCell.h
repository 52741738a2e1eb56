#pragma once

#include <optional>

#include "content/config/ArConfigModels.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class IAssetLoader;
class Image;
class IUiSignalBus;
class Toggle;
class ToggleGroup;

/// What the effect rows' cells share: a toggle in the row's group with the effect's icon on its
/// child "Image"; switched on, it sends the change-effect signal with its index. Switched off,
/// it sends nothing.
class EffectToggleCell : public Component, public IInjectable {
 public:
  int Index() const { return _index; }
  const Ref<Toggle>& GetToggle() const { return _toggle; }

  void Inject(const Injector& inject) override;

 protected:
  /// Binds once, loads the icon, listens to the toggle, sets it to `isEnabled` when given, and
  /// shows the cell. A failing icon load ends it before the listener is added.
  Task<> ShowCell(int index, AreaTargetEffectJsonModel model, Ref<ToggleGroup> toggleGroup,
                  std::optional<bool> isEnabled);
  void OnToggleChanged(bool isOn);
  /// The icon's image; the magic cell looks for it on every show, the venue cell once.
  virtual Ref<Image> IconImage() = 0;

  int _index = 0;
  AreaTargetEffectJsonModel _model;
  Ref<Toggle> _toggle;
  Ref<SceneObject> _imageTransform;
  Ref<Image> _image;
  bool _isInited = false;

  Ref<IAssetLoader> _assetLoader;
  Ref<IUiSignalBus> _uiSignalBus;
};

}  // namespace miravo
