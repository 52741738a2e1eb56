#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/localisation/Language.h"
#include "content/localisation/LocalizationModel.h"
#include "platform/core/base/Math.h"
#include "platform/core/base/OrderedMap.h"

// The configuration files that tune the application and its screens. Keys match the fields'
// names exactly, or else in any case; absent keys keep the values set here, and maps are keyed
// exactly.

namespace miravo {

template <class T>
using OptionalList = std::optional<std::vector<T>>;
template <class T>
using OptionalMap = std::optional<OrderedMap<std::string, T>>;

/// A place where the AR experience may start.
struct AvailableLocationModel {
  std::optional<std::string> Name;
  double Lat = 0;
  double Long = 0;
  /// Metres.
  int32_t Range = 0;

  MIRAVO_FIELDS(Name, Lat, Long, Range)
};

struct FeatureFlagItemModel {
  std::optional<std::string> Id;
  bool Enabled = false;

  MIRAVO_FIELDS(Id, Enabled)
};

/// One link in each language.
struct ExtraLinkPathJsonModel {
  std::optional<std::string> enUS;
  std::optional<std::string> zhHK;
  std::optional<std::string> zhCN;
  std::optional<std::string> ja;
  std::optional<std::string> ko;

  /// The language's own link, even when that is none; English for any language without a column.
  const std::optional<std::string>& GetLocalizedPath(Language language) const;

  MIRAVO_FIELDS(enUS, zhHK, zhCN, ja, ko)
};

struct AppGeneralSettingModel {
  /// The gallery album of photos and videos.
  std::optional<std::string> AlbumName;
  /// None means anywhere.
  OptionalList<AvailableLocationModel> AvailableLocations;
  OptionalMap<ExtraLinkPathJsonModel> UrlMapping;
  bool RequireLocationPermission = true;
  bool RequireCameraPermission = true;
  bool RequireInteractiveMapPermission = true;
  OptionalList<FeatureFlagItemModel> FeatureFlags;

  MIRAVO_FIELDS(AlbumName, AvailableLocations, UrlMapping, RequireLocationPermission,
                RequireCameraPermission, RequireInteractiveMapPermission, FeatureFlags)
};

/// The texts of the error panel, as localisation keys, and the analytics names of its buttons.
struct ErrorMessageItemModel {
  std::optional<std::string> Title;
  std::optional<std::string> Message;
  std::optional<std::string> YesButtonText;
  std::optional<std::string> NoButtonText;
  std::optional<std::string> YesAAId;
  std::optional<std::string> NoAAId;

  MIRAVO_FIELDS(Title, Message, YesButtonText, NoButtonText, YesAAId, NoAAId)
};

struct ErrorMessageErrorCodeModel {
  OptionalMap<ErrorMessageItemModel> ErrorCodes;

  MIRAVO_FIELDS(ErrorCodes)
};

struct ErrorStatusCodeModel {
  OptionalMap<ErrorMessageErrorCodeModel> ErrorStatusCodes;

  MIRAVO_FIELDS(ErrorStatusCodes)
};

/// Messages by endpoint, then status code, then error code. A file holds at least the default
/// message of `UnexpectedErrorKey` and of `ConfirmationKey`; a lookup does not fall back.
struct ErrorMessageMapping {
  static constexpr std::string_view UnexpectedErrorKey = "UnexpectedError";
  /// Of the panel that confirms a leave to the host.
  static constexpr std::string_view ConfirmationKey = "Confirmation";
  static constexpr std::string_view DefaultErrorStatusKey = "Default";
  static constexpr std::string_view DefaultErrorCodeKey = "Default";

  OptionalMap<ErrorStatusCodeModel> Endpoints;

  MIRAVO_FIELDS(Endpoints)
};

struct HowToPlayJsonModel {
  std::optional<std::string> TextContentKey;
  std::optional<std::string> ImagePath;

  MIRAVO_FIELDS(TextContentKey, ImagePath)
};

struct IntroductionPageSettingDataModel {
  OptionalList<HowToPlayJsonModel> HowToPlays;
  /// Paths of localised images, which take the language's name.
  OptionalList<LocalizationJsonData> LocalisedResourcesPath;

  MIRAVO_FIELDS(HowToPlays, LocalisedResourcesPath)
};

/// Do and don't tips, as localisation keys in display order.
struct IntroductionPageV3Tips {
  OptionalList<std::string> RecommendKeys;
  OptionalList<std::string> AvoidKeys;

  MIRAVO_FIELDS(RecommendKeys, AvoidKeys)
};

struct IntroductionPageRududAvurSettingDataModel {
  std::optional<IntroductionPageV3Tips> LocationTips;
  std::optional<IntroductionPageV3Tips> ScanningTips;

  MIRAVO_FIELDS(LocationTips, ScanningTips)
};

struct PermissionStepJsonModel {
  int32_t Step = 0;
  std::optional<std::string> ImagePath;
  std::optional<std::string> TextContentKey;

  MIRAVO_FIELDS(Step, ImagePath, TextContentKey)
};

/// The steps that show how to allow a permission in the phone's settings.
struct PermissionSettingPageSettingDataModel {
  OptionalList<PermissionStepJsonModel> iOSCameraPermissionPopup;
  OptionalList<PermissionStepJsonModel> AndroidCameraPermissionPopup;
  OptionalList<PermissionStepJsonModel> iOSLocationPermissionPopup;
  OptionalList<PermissionStepJsonModel> AndroidLocationPermissionPopup;

  MIRAVO_FIELDS(iOSCameraPermissionPopup, AndroidCameraPermissionPopup, iOSLocationPermissionPopup,
                AndroidLocationPermissionPopup)
};

enum class LensOrientationType { Portrait, Landscape };

struct VideoRecordingSettingJsonModel {
  bool EnableVideoRecording = false;
  int32_t VideoRecordingMaxDurationInSecond = 0;
  float ButtonHoldingTimeInSecond = 0;
  float XDisplacementThreshold = 0;

  MIRAVO_FIELDS(EnableVideoRecording, VideoRecordingMaxDurationInSecond, ButtonHoldingTimeInSecond,
                XDisplacementThreshold)
};

/// The accepted range of the camera image's average luminance, and for how many seconds it may be
/// left.
struct LuminanceDetection {
  bool Enabled = false;
  float MinLuminance = 0.5F;
  float MaxLuminance = 2;
  float TimeThreshold = 3;

  MIRAVO_FIELDS(Enabled, MinLuminance, MaxLuminance, TimeThreshold)
};

/// The range of the lens view's brightness slider.
struct LuminanceAdjustment {
  bool Enabled = false;
  float MinLuminance = -5;
  float MaxLuminance = 5;

  MIRAVO_FIELDS(Enabled, MinLuminance, MaxLuminance)
};

struct AudioSetting {
  float BgmVolume = 0;
  float SfxVolume = 0;

  MIRAVO_FIELDS(BgmVolume, SfxVolume)
};

struct WatermarkSettings {
  bool ShowWatermark = true;
  std::optional<std::string> AssetPath;
  /// Takes the language's name for {0}; used instead of `AssetPath` when not empty.
  std::optional<std::string> LocalizedAssetPath;
  /// From the anchor corner, in canvas units.
  Vec2 PaddingFromCorner{20, 20};
  /// Shares of the capture canvas.
  float MaxWidthPercent = 0.25F;
  float MaxHeightPercent = 0.15F;
  float WatermarkAlpha = 1;
  /// 0 is left or bottom, 1 right or top.
  Vec2 WatermarkAlignmentPivot{0, 0};

  MIRAVO_FIELDS(ShowWatermark, AssetPath, LocalizedAssetPath, PaddingFromCorner, MaxWidthPercent,
                MaxHeightPercent, WatermarkAlpha, WatermarkAlignmentPivot)
};

struct LensViewSettingDataModel {
  std::optional<std::string> InitStateName;
  /// Applied the first time a storybook is played.
  bool DefaultFlashLightOn = false;
  bool DefaultSoundOn = false;
  float ImageGrabberInterval = 0;
  LensOrientationType LensOrientation = LensOrientationType::Portrait;
  float FlashlightPrewarmTimeSecond = 0;
  float FlashlightHoldingTimeSecond = 0;
  std::optional<VideoRecordingSettingJsonModel> VideoRecordSetting;
  std::optional<miravo::LuminanceDetection> LuminanceDetection;
  std::optional<miravo::LuminanceAdjustment> LuminanceAdjustment;
  /// None means full volume for both.
  std::optional<miravo::AudioSetting> AudioSetting;
  std::optional<std::string> CameraCatpureType;
  float MinVideoRecordDuration = 0;
  /// None means no watermark.
  std::optional<miravo::WatermarkSettings> WatermarkSettings;
  std::optional<std::string> PostProcessProfilePath;

  MIRAVO_FIELDS(InitStateName, DefaultFlashLightOn, DefaultSoundOn, ImageGrabberInterval,
                LensOrientation, FlashlightPrewarmTimeSecond, FlashlightHoldingTimeSecond,
                VideoRecordSetting, LuminanceDetection, LuminanceAdjustment, AudioSetting,
                CameraCatpureType, MinVideoRecordDuration, WatermarkSettings,
                PostProcessProfilePath)
};

}  // namespace miravo
