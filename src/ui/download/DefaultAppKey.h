/*
 * Gives names to the localisation keys that the download views pass to ShowStatus and ShowDialog,
 * which look the text up at each call. The constants are views of string literals, which live as
 * long as the program, so a key can be kept without copying it. Some names share one key string,
 * so one text can serve several situations.
 */
#pragma once

#include <string_view>

namespace miravo {

/// The localisation keys of the texts shown while the module starts, before any storybook text
/// has been downloaded; the built-in fallback tables hold them all.
struct DefaultAppKey {
  static constexpr std::string_view Init = "APP_INIT";
  static constexpr std::string_view UpdateData = "APP_UPDATE_DATA";
  static constexpr std::string_view DownloadingPatch = "APP_DOWNLOADING_PATCH";
  static constexpr std::string_view NetworkErrorTitle = "APP_NETWORK_ERROR_TITLE";
  static constexpr std::string_view NetworkErrorContent = "APP_NETWORK_ERROR_CONTENT";
  static constexpr std::string_view GetAppVersion = "APP_GET_APP_VERSION";
  // Shown by the pre-download view each time progress arrives.
  static constexpr std::string_view Downloading = "ASSET_DOWNLOAD_ASSET_DOWNLOADING";
  static constexpr std::string_view HotupdateTitle = "APP_HOTUPDATE_TITLE";
  static constexpr std::string_view HotupdateContent = "APP_HOTUPDATE_CONTENT";
  // The same two key strings as HttpErrorTitle and HttpErrorContent, so changing the text behind
  // one pair changes the other.
  static constexpr std::string_view ServerInfoErrorTitle = "ERROR_RETRY_TITLE";
  static constexpr std::string_view ServerInfoErrorContent = "ERROR_RETRY_CONTENT";
  static constexpr std::string_view AssetbundleErrorTitle = "ERROR_ASSETBUNDLE_RETRY_TITLE";
  static constexpr std::string_view AssetbundleErrorContent = "ERROR_ASSETBUNDLE_RETRY_CONTENT";
  static constexpr std::string_view UserAbortedDownloadErrorTitle =
      "ERROR_USER_ABORTED_DOWNLOAD_RETRY_TITLE";
  static constexpr std::string_view UserAbortedDownloadErrorContent =
      "ERROR_USER_ABORTED_DOWNLOAD_RETRY_CONTENT";
  static constexpr std::string_view StaticDataErrorTitle = "ERROR_HTTP_RETRY_TITLE";
  static constexpr std::string_view StaticDataErrorContent = "ERROR_HTTP_RETRY_CONTENT";
  static constexpr std::string_view HttpErrorTitle = "ERROR_RETRY_TITLE";
  // The app-init view uses it as the body of its dialog, the pre-download view as its status line,
  // so the text has to read well in both places.
  static constexpr std::string_view HttpErrorContent = "ERROR_RETRY_CONTENT";
  static constexpr std::string_view Download = "APP_DOWNLOAD";
  static constexpr std::string_view Cancel = "APP_CANCEL";
  static constexpr std::string_view GettingDataFromNative = "GENERAL_LOADING";
};

}  // namespace miravo
