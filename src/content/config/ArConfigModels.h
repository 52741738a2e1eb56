#pragma once

#include "content/config/AppConfigModels.h"
#include "foundation/collections/dictionaries/InheritedWrappedDictionary.h"
#include "gameplay/porta/IPortaConfig.h"

// The configuration files of a storybook's AR content, by the same rules as the application's.

namespace miravo {

/// The direction in which a signage arrow points.
enum class SignageDirection { None, Forward, Left, Right, Backward };

/// What the lens views show of any kind of filter. Get and Set accessors, since each record holds
/// a public field of the bare name.
class IArFilter : public virtual IPortaConfig {
 public:
  virtual const std::optional<std::string>& GetFilterName() const = 0;
  virtual void SetFilterName(std::optional<std::string> name) = 0;
  virtual const std::optional<std::string>& GetIconImagePath() const = 0;
  virtual void SetIconImagePath(std::optional<std::string> path) = 0;
};

/// Get and Set accessors, as with `IArFilter`.
class IHasPreview {
 public:
  virtual ~IHasPreview() = default;
  virtual const std::optional<std::string>& GetPreviewImagePath() const = 0;
  virtual void SetPreviewImagePath(std::optional<std::string> path) = 0;
  virtual const std::optional<std::string>& GetPreviewVideoPath() const = 0;
  virtual void SetPreviewVideoPath(std::optional<std::string> path) = 0;
};

/// The filters of a configuration by id, in the file's order. They point into the model, and are
/// good as long as it lives unchanged.
using ArFilterMap = OrderedMap<std::string, IArFilter*>;
using ArFilterTable = IReadOnlyDictionary<std::string, IArFilter*>;

class IArFilterRepositoryModel {
 public:
  virtual ~IArFilterRepositoryModel() = default;
  /// A table that reads the model, which must outlive it.
  virtual std::shared_ptr<const ArFilterTable> Filters() = 0;
};

/// The condition list of a configuration record, under the key "Conditions".
class Conditioned : public virtual IPortaConfig {
 public:
  const std::optional<std::vector<JsonTree>>& Conditions() const override { return _conditions; }
  void SetConditions(std::optional<std::vector<JsonTree>> conditions) override {
    _conditions = std::move(conditions);
  }

 protected:
  std::optional<std::vector<JsonTree>> _conditions;
};

/// A filter's name and icon, with the accessors of `IArFilter`.
class NamedFilter : public Conditioned, public IArFilter {
 public:
  std::optional<std::string> FilterName;
  std::optional<std::string> IconImagePath;

  const std::optional<std::string>& GetFilterName() const override { return FilterName; }
  void SetFilterName(std::optional<std::string> name) override { FilterName = std::move(name); }
  const std::optional<std::string>& GetIconImagePath() const override { return IconImagePath; }
  void SetIconImagePath(std::optional<std::string> path) override {
    IconImagePath = std::move(path);
  }
};

/// A filter with a preview picture and video.
class PreviewedFilter : public NamedFilter, public IHasPreview {
 public:
  std::optional<std::string> PreviewImagePath;
  std::optional<std::string> PreviewVideoPath;

  const std::optional<std::string>& GetPreviewImagePath() const override {
    return PreviewImagePath;
  }
  void SetPreviewImagePath(std::optional<std::string> path) override {
    PreviewImagePath = std::move(path);
  }
  const std::optional<std::string>& GetPreviewVideoPath() const override {
    return PreviewVideoPath;
  }
  void SetPreviewVideoPath(std::optional<std::string> path) override {
    PreviewVideoPath = std::move(path);
  }
};

/// Lists a record's own fields and then its condition list.
#define MIRAVO_CONDITIONED_FIELDS(...)                              \
  void Fields(auto& visit) {                                        \
    ::miravo::detail::VisitNamed(visit, #__VA_ARGS__, __VA_ARGS__); \
    visit("Conditions", _conditions);                               \
  }

/// The filters of a repository, built on the first read and kept. A copy of the model builds its
/// own, as it points into its own filters.
class FilterCache {
 public:
  FilterCache() = default;
  FilterCache(const FilterCache& /*other*/) {}
  FilterCache& operator=(const FilterCache& other) {
    if (this != &other) {
      _filters.reset();
      _table.reset();
    }
    return *this;
  }

  template <class Build>
  std::shared_ptr<const ArFilterTable> Get(Build build) {
    if (!_filters) {
      _filters = build();
      _table = std::make_shared<MapView<ArFilterMap>>(*_filters);
    }
    return _table;
  }

 private:
  std::optional<ArFilterMap> _filters;
  std::shared_ptr<const ArFilterTable> _table;
};

// Image targets.

struct StoryDetailJsonModel {
  std::optional<std::string> StoryImageLinkKey;
  std::optional<std::string> StoryImagePath;
  std::optional<std::string> StoryTitleKey;
  std::optional<std::string> StorySubTitleKey;
  OptionalList<HowToPlayJsonModel> HowToPlays;

  MIRAVO_FIELDS(StoryImageLinkKey, StoryImagePath, StoryTitleKey, StorySubTitleKey, HowToPlays)
};

/// A filter's place on the location map.
struct MapDetailJsonModel {
  bool EnableLocationInstruction = false;
  std::optional<std::string> IconPath;
  Vec2 MapPosition{0, 0};
  std::optional<std::string> MapDescriptionTextKey;

  MIRAVO_FIELDS(EnableLocationInstruction, IconPath, MapPosition, MapDescriptionTextKey)
};

class ImageTargetArFilterJsonModel : public NamedFilter {
 public:
  std::optional<std::string> Id;
  std::optional<std::string> InstructionMarkerImagePath;
  std::optional<std::string> InstructionTipKey;
  /// The template put on the image target.
  std::optional<std::string> ARContentPath;
  std::optional<StoryDetailJsonModel> StoryDetail;
  std::optional<MapDetailJsonModel> MapDetail;

  MIRAVO_CONDITIONED_FIELDS(Id, InstructionMarkerImagePath, InstructionTipKey, ARContentPath,
                            StoryDetail, MapDetail, FilterName, IconImagePath)
};

class ImageTrackingArFilterRepositorySettingDataModel : public IArFilterRepositoryModel {
 public:
  /// In carousel order.
  OptionalList<ImageTargetArFilterJsonModel> ArFilters;
  /// Degrees.
  float ARVideoMaxAngle = 0;
  float ARVideoMinDistance = 0;

  /// By `Id`. Throws `InvalidDataError` without `ArFilters`, or for two filters with one id.
  std::shared_ptr<const ArFilterTable> Filters() override;

  MIRAVO_FIELDS(ArFilters, ARVideoMaxAngle, ARVideoMinDistance)

 private:
  FilterCache _filters;
};

// Area targets.

class AreaTargetModel : public Conditioned {
 public:
  /// The dataset below the storybook's asset folder, without its ".xml".
  std::optional<std::string> XmlPath;
  std::optional<std::string> TargetName;
  std::optional<std::string> BaseModelPrefabPath;
  OptionalList<std::string> SupportedArFilterIds;
  std::optional<float> DefaultExposure;
  /// True for an area without sound; none is not the same as false.
  std::optional<bool> NoAudio;

  MIRAVO_CONDITIONED_FIELDS(XmlPath, TargetName, BaseModelPrefabPath, SupportedArFilterIds,
                            DefaultExposure, NoAudio)
};

struct AreaTargetEffectJsonModel {
  std::optional<std::string> IconPath;
  /// Its last segment, without the extension, is the effect's name.
  std::optional<std::string> EffectPath;
  std::optional<std::string> EffectRootTag;
  /// Seconds.
  float InvokeTimeSpend = 0;
  std::optional<std::string> LookAtCameraTag;
  float CameraAngleBoundHorizontal = 0;
  float CameraAngleBoundVertical = 0;

  MIRAVO_FIELDS(IconPath, EffectPath, EffectRootTag, InvokeTimeSpend, LookAtCameraTag,
                CameraAngleBoundHorizontal, CameraAngleBoundVertical)
};

/// A magic of the area targets.
class RududAvurArFilterData : public PreviewedFilter {
 public:
  std::optional<std::string> InfoThumbnailPath;
  std::optional<std::string> InfoDescriptionKey;
  std::optional<std::string> LocationNameKey;
  /// The scene tag of the anchor of the filter's effects.
  std::optional<std::string> PositionTag;
  bool ArEffectSelectionEnable = false;
  OptionalList<AreaTargetEffectJsonModel> ArEffects;
  std::optional<bool> NoAudio;
  /// None means anywhere.
  OptionalList<std::string> ValidViewAreas;
  std::optional<std::string> SignagePositionTag;
  std::optional<std::string> SignageIconTag;
  std::optional<std::string> SignageGuideMessageTag;

  MIRAVO_CONDITIONED_FIELDS(PreviewImagePath, PreviewVideoPath, InfoThumbnailPath,
                            InfoDescriptionKey, LocationNameKey, PositionTag,
                            ArEffectSelectionEnable, ArEffects, FilterName, IconImagePath, NoAudio,
                            ValidViewAreas, SignagePositionTag, SignageIconTag,
                            SignageGuideMessageTag)
};

/// The signed horizontal angle, in degrees and both ends included, that counts as a direction.
struct SignageDirectionSetting {
  float MinAngle = 0;
  float MaxAngle = 0;
  std::optional<std::string> GameObjectTag;

  MIRAVO_FIELDS(MinAngle, MaxAngle, GameObjectTag)
};

struct SignageSetting {
  /// Empty, not none, when the file leaves it out; none only for an explicit null.
  std::optional<OrderedMap<SignageDirection, SignageDirectionSetting>> SignageDirectionMapping{
      std::in_place};

  MIRAVO_FIELDS(SignageDirectionMapping)
};

class RududAvurSettingDataRepositoryModel : public IArFilterRepositoryModel {
 public:
  /// The first whose conditions hold is the default.
  OptionalMap<AreaTargetModel> AreaTargets;
  OptionalMap<RududAvurArFilterData> ArFilters;
  int32_t DefaultSelectedArFilterIndex = 0;
  float ScanningTipTriggerTimeInSeconds = 0;
  float ScanningErrorTriggerTimeInSeconds = 0;
  std::optional<miravo::SignageSetting> SignageSetting;

  /// Throws `InvalidDataError` without `ArFilters`.
  std::shared_ptr<const ArFilterTable> Filters() override;

  MIRAVO_FIELDS(AreaTargets, ArFilters, DefaultSelectedArFilterIndex,
                ScanningTipTriggerTimeInSeconds, ScanningErrorTriggerTimeInSeconds, SignageSetting)

 private:
  FilterCache _filters;
};

// Model targets.

struct BoundXtraEffectModel {
  std::optional<std::string> PrefabPath;
  OptionalList<std::string> ExceptTrackedState;

  MIRAVO_FIELDS(PrefabPath, ExceptTrackedState)
};

class BoundModelTargetModel : public PreviewedFilter {
 public:
  std::optional<std::string> XmlPath;
  std::optional<std::string> TargetName;
  float OffsetX = 0;
  float OffsetY = 0;
  float OffsetZ = 0;
  float RotationX = 0;
  float RotationY = 0;
  float RotationZ = 0;
  OptionalList<std::string> Effects;
  /// Seconds.
  float UntrackedTimeThreshold = 0.5F;

  MIRAVO_CONDITIONED_FIELDS(XmlPath, TargetName, OffsetX, OffsetY, OffsetZ, RotationX, RotationY,
                            RotationZ, Effects, UntrackedTimeThreshold, FilterName, IconImagePath,
                            PreviewImagePath, PreviewVideoPath)
};

struct MediaPipeModel {
  std::optional<std::string> Name;

  MIRAVO_FIELDS(Name)
};

struct CameraControlConfig {
  std::optional<std::string> DeviceOrientation;
  std::optional<std::string> CameraOrientation;
  bool FlipX = false;
  bool FlipY = false;

  MIRAVO_FIELDS(DeviceOrientation, CameraOrientation, FlipX, FlipY)
};

/// Only an explicit null clears the three defaults.
struct DetectionTriggerConfig {
  std::optional<std::string> TriggerEvent;
  OptionalList<std::string> TrackIds;
  std::optional<float> SampleDuration = 1;
  std::optional<float> SampleNextInterval = 1;
  std::optional<float> SuccessRatio = 0.5F;
  OptionalList<std::string> CustomConditions;

  MIRAVO_FIELDS(TriggerEvent, TrackIds, SampleDuration, SampleNextInterval, SuccessRatio,
                CustomConditions)
};

class BoundTrackingFilterSettingDataModel : public IArFilterRepositoryModel {
 public:
  OptionalMap<BoundXtraEffectModel> Effects;
  /// The filters.
  OptionalMap<BoundModelTargetModel> ModelTargets;
  OptionalMap<MediaPipeModel> MediaPipeModels;
  std::optional<CameraControlConfig> CameraControl;
  float ObjectDetectionThreshold = 0;
  /// Seconds.
  float FaceUntrackedTimeThreshold = 0.5F;
  OptionalList<DetectionTriggerConfig> DetectionTriggers;

  /// A new view of `ModelTargets` on every read, so that it shows their current entries.
  std::shared_ptr<const ArFilterTable> Filters() override;

  MIRAVO_FIELDS(Effects, ModelTargets, MediaPipeModels, CameraControl, ObjectDetectionThreshold,
                FaceUntrackedTimeThreshold, DetectionTriggers)
};

// Sunrise and sunset.

/// "HH:mm", the park's local time.
struct SunConditionData {
  std::optional<std::string> SunriseTime;
  std::optional<std::string> SunsetTime;

  MIRAVO_FIELDS(SunriseTime, SunsetTime)
};

struct SunConditionConfig {
  /// Seconds taken from the park's local time before it is compared.
  int32_t Offset = 0;
  /// By date, "MM-dd".
  OptionalMap<SunConditionData> Data;

  MIRAVO_FIELDS(Offset, Data)
};

}  // namespace miravo
