#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/lifetime/Object.h"
#include "platform/core/tasks/Callback.h"

namespace miravo {

/// Downloads one bundle into a storybook's download folder. Used for one download.
class AssetBundleDownloader : public Object {
 public:
  using ProgressCallback = Callback<void(AssetBundleDownloader&, float)>;

  AssetBundleDownloader(std::string url, std::string path, float size,
                        ProgressCallback onProgressUpdate);

  const std::string URL;
  /// The last segment of `URL`.
  const std::string FileName;
  const std::string SaveFilePath;
  const float Size;

  /// True once the file is whole at `SaveFilePath`.
  Task<bool> AsyncDownload();
  void AbortDownloadProgress();

 private:
  ProgressCallback _onProgressUpdate;
};

}  // namespace miravo
