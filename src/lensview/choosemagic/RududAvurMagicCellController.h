#pragma once

#include <string>
#include <string_view>

#include "lensview/areacarousel/IAreaFilterCellController.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class Button;
class IArStatusManager;
class IAssetLoader;
class IHasPreview;
class Image;
class IStoryBookConfig;
class ISystemStateManager;
class VideoPlayer;

/// One card of the choose-magic panel: a still preview, and, while its magic is the selected one,
/// the magic's preview video in its place. A tap chooses the magic (`IFilterController`).
///
/// What the template holds, below the card: the paths below; the button is the whole card.
class RududAvurMagicCellController final : public Component,
                                           public IInjectable,
                                           public IRududAvurFilterCellController {
 public:
  static constexpr std::string_view ContainerPath = "Container";
  static constexpr std::string_view PreviewImagePath = "Container/PreviewImage";
  static constexpr std::string_view PreviewVideoGroupPath = "Container/PreviewVideoGroup";
  static constexpr std::string_view PreviewVideoPath = "Container/PreviewVideoGroup/PreviewVideo";

  void Init(const std::string& filterId, Ref<RududAvurArFilterData> arFilterData,
            Ref<IFilterController> filterController) override;
  /// Removes the button's listeners and the selection handler. A preview wait ends with the card.
  void OnClose() override;

  bool HasVideo() const { return _hasVideo; }
  bool IsShowingVideo() const;

  void Inject(const Injector& inject) override;

 protected:
  void OnEnable() override;

 private:
  Task<> Setup();
  void ChangeFilter();
  void UpdateRunTimeFilter();
  void OnSelectedFilterChanged(const std::string& newFilterId, const std::string& prevFilterId);
  /// Shows the video while the card's magic is selected, the still image otherwise; it waits
  /// for the card to know whether there is a video at all.
  Task<> TogglePreviewMedia();

  std::string _filterId;
  Ref<IHasPreview> _model;
  Ref<IFilterController> _controller;
  Ref<Image> _previewImage;
  Ref<SceneObject> _previewVideoGpRt;
  Ref<VideoPlayer> _previewVideo;
  Ref<Button> _chooseBtn;
  bool _hasVideo = false;
  bool _isInitialized = false;
  bool _isSetUp = false;
  bool _isClosed = false;

  Ref<IAssetLoader> _assetLoader;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<IArStatusManager> _arStatusManager;
  Ref<ISystemStateManager> _systemStateManager;
};

}  // namespace miravo
