#pragma once

#include <vector>

#include "content/bundles/IAssetLoader.h"
#include "content/config/AppConfigModels.h"
#include "content/localisation/ILocalizationService.h"
#include "platform/inject/Service.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class Container;
class Image;
class RectTransform;
class Text;

/// One how-to-play cell: its text, and its icon when the model names a picture. The cell's
/// template keeps its own icon otherwise, and when the picture cannot be loaded.
class InstructionCell : public Object {
 public:
  /// Finds "Icon" and "Text Panel/Content" below the cell.
  InstructionCell(Ref<RectTransform> rt, HowToPlayJsonModel howToPlayJson,
                  Ref<ILocalizationService> localizationService, Ref<IAssetLoader> assetLoader);

  const Ref<RectTransform>& Rt() const { return _rt; }
  /// Destroys the cell's object.
  void Destroy() const;
  /// Fills the text, and then the icon once its picture is loaded.
  Task<> SetUp();

 private:
  Ref<RectTransform> _rt;
  Ref<Image> _icon;
  Ref<Text> _msg;
  HowToPlayJsonModel _howToPlayJson;
  Ref<ILocalizationService> _localizationService;
  Ref<IAssetLoader> _assetLoader;
};

/// Makes the how-to-play cells of the image-target introduction from a hidden template, with
/// injection. The cells are revealed a frame later, once their list's layout has settled, so the
/// template carries a `CanvasGroup`. A singleton of AR storybooks.
class InstructionCellCreator : public Service<> {
 public:
  InstructionCellCreator(Ref<Container> container, Ref<ILocalizationService> localizationService,
                         Ref<IAssetLoader> assetLoader);

  /// The cells, in the models' order, below `parent`.
  std::vector<Ref<InstructionCell>> Instantiate(const Ref<RectTransform>& cellTemplate,
                                                const Ref<RectTransform>& parent,
                                                const std::vector<HowToPlayJsonModel>& models);

 private:
  Ref<Container> _container;
  Ref<ILocalizationService> _localizationService;
  Ref<IAssetLoader> _assetLoader;
};

}  // namespace miravo
