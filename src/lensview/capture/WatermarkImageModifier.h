#pragma once

#include <string>
#include <vector>

#include "content/localisation/Language.h"
#include "lensview/capture/IWatermarkModifier.h"
#include "platform/inject/Service.h"

namespace miravo {

class Canvas;
class IAssetLoader;
class ISystemStateManager;
class Image;
class SceneObject;
class Sprite;

/// Places the watermark picture in a corner of the capture canvas, sized to fit a share of the
/// canvas with its aspect kept. The picture is loaded once the app has left its loading states, and
/// at most once: a call that arrives while another loads waits for it and places nothing more.
class WatermarkImageModifier : public Service<IWatermarkModifier, IDisposable> {
 public:
  WatermarkImageModifier(Ref<IAssetLoader> assetLoader, Ref<miravo::Language> language,
                         Ref<Canvas> canvas, Ref<ISystemStateManager> systemStateManager);

  Task<> InitializeWatermarkAsync(std::optional<WatermarkSettings> settings) override;
  /// Removes every placed watermark and forgets the picture.
  void Dispose() override;

 private:
  Task<> Load(WatermarkSettings settings);
  void Layout(Image& image, const WatermarkSettings& settings) const;

  Ref<IAssetLoader> _assetLoader;
  Ref<miravo::Language> _language;
  Ref<Canvas> _canvas;
  Ref<ISystemStateManager> _systemStateManager;

  std::vector<Ref<Image>> _images;
  Ref<Sprite> _watermarkSprite;
  std::string _watermarkPath;
  Ref<SceneObject> _watermarkObject;
  bool _isLoading = false;
};

}  // namespace miravo
