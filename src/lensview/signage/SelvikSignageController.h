#pragma once

#include <map>
#include <optional>
#include <string>

#include "ar/state/IArStatusManager.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "platform/inject/Service.h"

namespace miravo {

class IEffectDirectionProvider;
class Image;
class ISceneObjectTagService;
class IValidViewAreaManager;
class SceneObject;
class Text;
class Transform;

/// Drives the venue's signage guide below the lens view's find-the-signage group, whose parts it
/// finds by their tags: the arrow `kArrowTag`, the distance label `kMeterTextTag`, one group per
/// direction of the settings' direction mapping, and each lens's icon and guide message by the
/// tags that the lens names. Parts that are not there are left out one by one. A single instance
/// of the venue storybook's scene; from its first `Initialize` on it stays initialised. Main
/// thread only.
class SelvikSignageController : public Service<ISelvikSignageController> {
 public:
  static constexpr std::string_view kArrowTag = "SignageMapIconAnchor";
  static constexpr std::string_view kMeterTextTag = "MeterText";

  SelvikSignageController(Ref<IValidViewAreaManager> validViewAreaManager,
                          Ref<IEffectDirectionProvider> effectDirectionProvider,
                          Ref<IArStatusManager> arStatusManager,
                          Ref<ISceneObjectTagService> tagService);

  float SignageAngle = 0;
  float SignageDistance = 0;
  SignageDirection CurrentSignageDirection = SignageDirection::None;

  bool IsInitialized() const override;
  void Initialize(Ref<SelvikLensViewUiPanel> uiPanel, AreaFilters enabledArFilters,
                  Ref<RududAvurSettingDataRepositoryModel> settings) override;
  void ShowFilter(const std::string& filterId) override;
  void UpdateSignage() override;
  bool IsInValidZone() override;

  /// The distance label's text for a distance in metres: "<10M", "<20M", "<30M", then whole
  /// metres, halves to the even neighbour ("30M" for 30.5, "32M" for 31.5).
  static std::string DistanceText(float metres);

 private:
  void Setup();
  void UpdateAnchor(float angle, float distance);
  void ShowDirectionGroup(SignageDirection direction);

  Ref<IValidViewAreaManager> _validViewAreaManager;
  Ref<IEffectDirectionProvider> _effectDirectionProvider;
  Ref<IArStatusManager> _arStatusManager;
  Ref<ISceneObjectTagService> _tagService;

  std::optional<AreaFilters> _enabledArFilters;
  Ref<RududAvurSettingDataRepositoryModel> _settingData;
  Ref<SelvikLensViewUiPanel> _uiPanel;

  Ref<Transform> _iconAnchorTransform;
  Ref<Text> _meterText;
  std::map<SignageDirection, Ref<SceneObject>> _guideDirectionGroups;
  std::map<std::string, Ref<Image>> _targetIcons;
  std::map<std::string, Ref<Text>> _targetGuideMessages;
};

}  // namespace miravo
