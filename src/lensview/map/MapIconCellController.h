#pragma once

#include "content/config/ArConfigModels.h"
#include "platform/inject/Injector.h"
#include "platform/motion/curves/Ease.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class IAssetLoader;
class Image;
class RectTransform;

/// One lens's icon on the location map: its lens icon at the lens's place on the map, popping in
/// after those above it, then, when the map highlights a lens, growing with a ring (that lens) or
/// shrinking (every other one). On a plain map it shows its plain decoration instead.
///
/// What the icon's template holds below it: "lensIcon" (an image), "highlightRingGroup",
/// "completeGroup" and "completeGroup/Checkbox".
class MapIconCellController : public Component, public IInjectable {
 public:
  /// Starts setting the icon up. `index` is its place in the order of popping in, `totalIndex`
  /// the last place.
  void Init(Ref<ImageTargetArFilterJsonModel> model, bool isHighlightedCell,
            bool isHighlightedModel, int index, int totalIndex);
  /// Stops its motion where it is.
  void OnClose();

  const Ref<ImageTargetArFilterJsonModel>& Model() const { return _model; }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 private:
  void BindUi();
  Task<> Setup();
  void SetupGroupDisplay();
  void SetShown(const Ref<RectTransform>& rect, bool isShown) const;

  float _popupDelay = 0.08F;
  float _popupDuration = 0.3F;
  Ease _popupEase = Ease::OutBack;
  float _highlightScale = 1.3F;
  float _nonHighlightScale = 0.8F;
  float _highlightDuration = 0.25F;
  Ease _highlightEase = Ease::OutQuad;

  Ref<ImageTargetArFilterJsonModel> _model;
  bool _isHighlightedCell = false;
  bool _isHighlightedModel = false;
  int _index = 0;
  int _totalIndex = 0;

  Ref<RectTransform> _rectTransform;
  Ref<Image> _iconImage;
  Ref<RectTransform> _highlightedRect;
  Ref<RectTransform> _completeRect;
  Ref<RectTransform> _completeCheckboxRect;

  Ref<IAssetLoader> _assetLoader;
};

}  // namespace miravo
