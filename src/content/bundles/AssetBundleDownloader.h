#pragma once

#include <optional>
#include <string>

#include "platform/core/tasks/Callback.h"
#include "platform/core/tasks/Task.h"
#include "platform/io/http/Http.h"

namespace miravo {

/// Downloads one bundle into a storybook's folder. Used for one download; main thread only.
class AssetBundleDownloader : public Object {
 public:
  static constexpr Seconds kTimeout{30};
  static constexpr Seconds kProgressInterval{0.5};

  using ProgressCallback = Callback<void(AssetBundleDownloader&, float)>;

  /// `path` is the folder, which must exist when the download starts. Throws
  /// `KeyOutsideRootError` when the URL's last segment would name a file outside it.
  AssetBundleDownloader(std::string url, std::string path, float size,
                        ProgressCallback onProgressUpdate = {});

  const std::string URL;
  /// The URL's last path segment.
  const std::string FileName;
  const std::string SaveFilePath;
  /// The size that the catalogue gives, in bytes.
  const float Size;

  /// True once the whole body is in `SaveFilePath`. It streams into a temporary file beside it,
  /// which replaces the file only when whole, so a failure leaves what was there before. Any
  /// failure (the server, the connection, the time-out, writing the file) gives false and logs
  /// "Download Error: ..." and "Error Download Url: ..."; an abort gives false and logs nothing.
  Task<bool> AsyncDownload();
  /// Aborts the download under way, if any.
  void AbortDownloadProgress();

 private:
  Task<> MonitorProgress();

  ProgressCallback _onProgressUpdate;
  std::optional<Task<HttpResponse>> _webRequest;
  float _progress = 0;
  bool _isAborted = false;
};

}  // namespace miravo
