#pragma once

#include <vector>

#include "platform/core/json/Fields.h"

namespace miravo {

/// What the module remembers of the visitor's device. Storybooks with the same device-settings
/// prefix share one.
struct UserInfoModel {
  /// The last known outcome of a permission request. Its numbers are those of the stored files.
  enum class PermissionStatus : int32_t {
    UNKNOWN = 0,
    ALLOW = 1,
    NOT_ALLOW = 2,
    NOT_ALLOW_AND_DONT_ASK_AGAIN = 3,
  };

  /// The visitor wants the torch on while capturing.
  bool isFlashLightOn = true;
  bool isAudioOn = true;
  /// Kept in the file; nothing uses it.
  bool isUsingFrontCamera = true;
  PermissionStatus locationPermissionStatus = PermissionStatus::UNKNOWN;
  PermissionStatus cameraPermissionStatus = PermissionStatus::UNKNOWN;

  MIRAVO_FIELDS(isFlashLightOn, isAudioOn, isUsingFrontCamera, locationPermissionStatus,
                cameraPermissionStatus)
};

/// What the module remembers of one storybook.
struct StoryInfoModel {
  /// No run of the storybook has set up the user settings yet.
  bool isFirstTimePlayer = true;
  bool isAcceptedTAndC = false;

  MIRAVO_FIELDS(isFirstTimePlayer, isAcceptedTAndC)
};

/// Several devices' records in one. Nothing stores it.
struct LocalDbModel {
  std::vector<UserInfoModel> userInfo;

  MIRAVO_FIELDS(userInfo)
};

}  // namespace miravo
