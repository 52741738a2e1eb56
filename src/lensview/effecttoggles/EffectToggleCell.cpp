/*
 * Fills one toggle cell with its effect's name, index and icon, and turns switching it on into a
 * change-effect signal that carries the index. ShowCell waits for the icon, then has the subclass
 * add its listener through ListenToToggle, which leads back to SendChangeEffect.
 */
#include "lensview/effecttoggles/EffectToggleCell.h"

#include <filesystem>

#include "content/bundles/IAssetLoader.h"
#include "lensview/signals/IUiSignalBus.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {

void EffectToggleCell::Inject(const Injector& inject) { inject(_assetLoader, _uiSignalBus); }

Task<> EffectToggleCell::ShowCell(int index, AreaTargetEffectJsonModel model,
                                  Ref<ToggleGroup> toggleGroup, std::optional<bool> isEnabled) {
  _index = index;
  _model = std::move(model);
  // Named after its effect's template, so that the row reads as the effects it offers.
  if (const std::string effect = std::filesystem::path(_model.EffectPath.value_or("")).stem();
      !effect.empty()) {
    Owner().SetName(effect);
  }
  // A later call on the same cell refreshes the index, model and icon, but keeps the toggle, its
  // group and the image object found the first time.
  if (!_isInited) {
    _toggle = Owner().GetComponent<Toggle>();
    if (_toggle) _toggle->SetGroup(toggleGroup);
    _imageTransform = Owner().Find(ImageName);
    _isInited = true;
  }
  _image = _imageTransform ? _imageTransform->GetComponent<Image>() : nullptr;
  if (_image) {
    _image->SetSprite(co_await _assetLoader->LoadAsset<Sprite>(_model.IconPath.value_or("")));
  }
  if (_toggle) {
    // Listening comes before the switch, so that switching the toggle on here already sends the
    // index.
    ListenToToggle();
    if (isEnabled) _toggle->SetIsOn(*isEnabled);
  }
  Owner().SetActive(true);
}

void EffectToggleCell::SendChangeEffect(bool isOn) {
  if (isOn) _uiSignalBus->FireOnChangeEffectSignal(_index);
}

void EffectToggleCell::Retire() {
  if (_toggle) {
    _toggle->OnValueChanged.Clear();
    _toggle->SetGroup(nullptr);
  }
  Owner().SetActive(false);
  Owner().Destroy();
}

}  // namespace miravo
