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
  static constexpr std::string_view ImageName = "Image";

  int Index() const { return _index; }
  const Ref<Toggle>& GetToggle() const { return _toggle; }

  /// Leaves the toggle group at once, so that it no longer switches with the row's new cells,
  /// and destroys the cell.
  void Retire();

  void Inject(const Injector& inject) override;

 protected:
  /// Binds once, loads the icon, listens to the toggle, switches it to `isEnabled` when given,
  /// and shows the cell. A failing icon load ends it before the listener is added.
  Task<> ShowCell(int index, AreaTargetEffectJsonModel model, Ref<ToggleGroup> toggleGroup,
                  std::optional<bool> isEnabled);
  virtual void ListenToToggle() = 0;
  void SendChangeEffect(bool isOn);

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
