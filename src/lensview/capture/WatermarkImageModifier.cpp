/*
 * Picks a watermark path by language, loads the picture once the storybook is in place, and puts
 * it on the capture canvas as an image object of its own. InitializeWatermarkAsync settles the
 * path and decides whether a load is needed, Load fetches the picture and builds the object, and
 * Layout sizes and pins it. Overlapping calls share two things: _isLoading holds the later one
 * back, and a non-null _watermarkSprite tells it that the work is done. Dispose clears that
 * sprite, so a later initialization loads afresh.
 */
#include "lensview/capture/WatermarkImageModifier.h"

#include <fmt/format.h>

#include "ar/state/ISystemStateManager.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/AppConfigModels.h"
#include "platform/core/base/Enums.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/Waits.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/layout/RectTransform.h"

namespace miravo {

WatermarkImageModifier::WatermarkImageModifier(Ref<IAssetLoader> assetLoader,
                                               Ref<miravo::Language> language, Ref<Canvas> canvas,
                                               Ref<ISystemStateManager> systemStateManager)
    : _assetLoader(std::move(assetLoader)),
      _language(std::move(language)),
      _canvas(std::move(canvas)),
      _systemStateManager(std::move(systemStateManager)) {}

Task<> WatermarkImageModifier::InitializeWatermarkAsync(std::optional<WatermarkSettings> settings) {
  if (!settings || !settings->ShowWatermark) {
    _watermarkSprite = nullptr;
    _watermarkPath.clear();
    Log::Info(
        "WatermarkModifier: Watermark settings are null or ShowWatermark is false. Watermark will "
        "not be loaded.");
    co_return;
  }
  // The localized path wins over the plain one and is a fmt pattern: "marks/{}.png" with a
  // language whose EnumName is "En" gives "marks/En.png". A malformed pattern throws here, outside
  // the try block in Load, and so reaches whoever awaits this task.
  const std::string localized = settings->LocalizedAssetPath.value_or("");
  _watermarkPath = localized.empty() ? settings->AssetPath.value_or("")
                                     : fmt::format(fmt::runtime(localized), EnumName(*_language));
  if (_watermarkPath.empty()) {
    Log::Warning("WatermarkModifier: Watermark asset path is empty. Watermark will not be loaded.");
    _watermarkSprite = nullptr;
    co_return;
  }
  // Both capture services set the watermark up; the later call finds the earlier one's picture.
  if (_isLoading) co_await WaitUntil([this] { return !_isLoading; });
  // If the load just waited for has failed, the sprite is null and this call goes on to try with
  // its own settings.
  if (_watermarkSprite) co_return;
  co_await Load(std::move(*settings));
}

Task<> WatermarkImageModifier::Load(WatermarkSettings settings) {
  // Set before the first co_await, so that a call arriving during the waits below sees a load in
  // progress.
  _isLoading = true;
  // Copied, because another call may overwrite _watermarkPath while this one is suspended.
  const std::string path = _watermarkPath;
  try {
    // A leave in the middle of the update pauses the module before the storybook's bundles are
    // there: the picture waits for a state of the storybook's own.
    co_await WaitUntil([this] { return IsStorybookInPlace(_systemStateManager->CurrentState()); });
    _watermarkSprite = co_await _assetLoader->LoadAsset<Sprite>(path);
    if (!_watermarkSprite) {
      Log::Error("WatermarkModifier: Failed to load watermark sprite from path: " + path +
                 ". Sprite is null.");
    } else {
      const Ref<SceneObject> object =
          SceneObject::Create("Watermark", Ref<SceneObject>(_canvas->Owner()));
      object->SetLayer(_canvas->Owner().Layer());
      const Ref<Image> image = object->AddComponent<Image>();
      image->SetSprite(_watermarkSprite);
      Layout(*image, settings);
      _images.push_back(image);
      _watermarkObject = object;
      Log::Info("WatermarkModifier: Watermark loaded successfully from path: " + path);
    }
  } catch (const CanceledError&) {
    // Cancellation passes on to the caller, but the flag has to be cleared first, or later calls
    // would wait on it without end. Other errors are logged and swallowed, with the sprite reset
    // so that a later call can try again.
    _isLoading = false;
    throw;
  } catch (const std::exception& error) {
    Log::Error("WatermarkModifier: Failed to load watermark from path '" + path +
               "': " + error.what());
    _watermarkSprite = nullptr;
  }
  _isLoading = false;
}

void WatermarkImageModifier::Layout(Image& image, const WatermarkSettings& settings) const {
  if (!_watermarkSprite || !_canvas) return;
  _canvas->Fit();
  auto& rect = RectTransform::Of(image.Owner());
  // Anchors and pivot share one point, so the size delta set below is the picture's whole size and
  // the padding is its offset from that point.
  rect.SetAnchors(settings.WatermarkAlignmentPivot, settings.WatermarkAlignmentPivot);
  rect.SetPivot(settings.WatermarkAlignmentPivot);

  const Vec2 canvasSize = RectTransform::Of(_canvas->Owner()).Size();
  const Vec2 box{canvasSize.x * settings.MaxWidthPercent, canvasSize.y * settings.MaxHeightPercent};
  const Vec2 spriteSize = _watermarkSprite->Size();
  const float aspect = spriteSize.x / spriteSize.y;
  // The largest size of the sprite's aspect that fits the box; the percent settings are fractions.
  // On a 1000 by 2000 canvas with both at 0.2 the box is 200 by 400. A 400 by 100 sprite (aspect
  // 4) is bound by the width and becomes 200 by 50; a 100 by 400 sprite (aspect 0.25) would need a
  // height of 800, so the height binds it to 100 by 400.
  rect.SetSizeDelta(box.y < box.x / aspect ? Vec2{box.y * aspect, box.y}
                                           : Vec2{box.x, box.x / aspect});
  image.Owner().GetTransform().SetLocalScale({1, 1, 1});
  rect.SetAnchoredPosition(settings.PaddingFromCorner);

  Color color = image.GetColor();
  color.a = settings.WatermarkAlpha;
  image.SetColor(color);
}

void WatermarkImageModifier::Dispose() {
  Log::Info("WatermarkModifier: Old Watermark exist remove it now.");
  for (const Ref<Image>& image : _images) {
    if (image) image->Owner().Destroy();
  }
  _images.clear();
  _watermarkObject = nullptr;
  _watermarkSprite = nullptr;
}

}  // namespace miravo
