#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/core/tasks/Event.h"
#include "platform/media/capture/CaptureStorage.h"
#include "platform/scene/Component.h"

namespace miravo {

struct CaptureResult {
  std::filesystem::path file;
  /// Why there is no file. It has been logged.
  std::optional<std::string> failure;
};

/// Records what the camera on its object sees, at the camera's size, and all that is heard, into
/// an MP4 file. The camera need not be enabled: it is drawn for each picture.
///
/// The movie runs by the frame clock. If the encoder falls behind it gets fewer pictures, and keeps
/// its length. Disabling or destroying the component, or ending the application, stops the capture
/// and still completes the file.
class MovieCapture : public Component {
 public:
  // A capture keeps the settings that it started with.
  OutputFolder outputFolder = OutputFolder::RelativeToPersistentData;
  std::string outputSubFolder;
  int frameRate = 30;
  /// Players show the movie turned clockwise this many times.
  int quarterTurns = 0;

  /// Raised once for every capture, in a frame after it has stopped, when its file is whole or
  /// lost. A capture that fails, as on a full disk, stops by itself.
  Event<const CaptureResult&> OnCompleted;

  MovieCapture();
  ~MovieCapture() override;

  /// Does nothing while capturing. Throws when the component is not enabled or has no camera, or
  /// the folder may not be used.
  void StartCapture();
  void StopCapture();
  bool IsCapturing() const { return _take != nullptr; }

  /// Absolute, and known from the start of the latest capture. There is no file until it completes.
  const std::filesystem::path& LastFilePath() const { return _lastFilePath; }

  void Fields(FieldList& fields) override;

 protected:
  void OnDisable() override { StopCapture(); }

 private:
  class Take;

  void RecordSound(std::span<const float> sound);
  void RecordFrame();
  Task<> Report(Task<std::optional<std::string>> failure, std::filesystem::path file);

  std::unique_ptr<Take> _take;
  std::filesystem::path _lastFilePath;
};

}  // namespace miravo
