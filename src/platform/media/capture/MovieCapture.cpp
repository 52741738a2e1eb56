#include "platform/media/capture/MovieCapture.h"

#include "platform/core/loop/Workers.h"
#include "platform/media/audio/AudioOutput.h"
#include "platform/media/capture/Recording.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/pictures/ReadBack.h"

namespace miravo {

/// The main thread's side of one capture. The sound is its clock.
class MovieCapture::Take {
 public:
  Take(Camera& camera, const std::filesystem::path& file, const MovieSettings& settings)
      : _camera(camera),
        _target(Make<RenderTexture>(settings.width, settings.height)),
        _frameRate(settings.frameRate),
        _recording(std::make_shared<Recording>(file, settings)) {
    // Even a capture that is stopped at once has a picture.
    Shoot(0);
  }

  bool HasFailed() const { return _recording->Failure().has_value(); }

  void AddSound(std::span<const float> sound) {
    _recording->AddSound(sound);
    _frameStart = _length;
    _length += std::ssize(sound) / kChannels;
  }

  void EndFrame() {
    CollectPicture();
    if (_encoding.IsDone()) _encoding = RunOnWorker([movie = _recording] { movie->Encode(); });
    const int64_t due = _frameStart * _frameRate / kSampleRate;
    if (due > _shotFrame && _recording->HasRoom()) Shoot(due);
  }

  /// Ends with the reason for which there is no file, if there is one.
  Task<std::optional<std::string>> Finish() {
    LogFailureOf([this] { CollectPicture(); });
    _recording->End();
    return RunOnWorker([movie = _recording] {
      movie->Encode();
      return movie->Failure();
    });
  }

 private:
  void Shoot(int64_t frame) {
    _shotFrame = frame;
    if (!_camera) return;
    _camera->RenderInto(*_target);
    const PixelRect whole{0, 0, _target->Width(), _target->Height()};
    if (_readBack) {
      _readBack->Read(*_target, whole);
    } else {
      _readBack = std::make_unique<ReadBack>(*_target, whole);
    }
    _hasPicture = true;
  }

  /// A frame after it was shot, by when the GPU is done with it.
  void CollectPicture() {
    if (!std::exchange(_hasPicture, false)) return;
    Bitmap picture = _recording->SparePicture();
    // The movie drops alpha, so its pictures show over black.
    _readBack->TakeOverBlack(picture);
    _recording->AddPicture(std::move(picture), Seconds(_shotFrame) / _frameRate);
  }

  Ref<Camera> _camera;
  Ref<RenderTexture> _target;
  int _frameRate;
  std::shared_ptr<Recording> _recording;
  Task<> _encoding;

  /// Its memory serves every picture of the capture.
  std::unique_ptr<ReadBack> _readBack;
  bool _hasPicture = false;
  /// Counted in the movie's frames.
  int64_t _shotFrame = 0;
  /// In samples.
  int64_t _frameStart = 0;
  int64_t _length = 0;
};

MovieCapture::MovieCapture() = default;

MovieCapture::~MovieCapture() = default;

void MovieCapture::StartCapture() {
  if (_take) return;
  const auto camera = Owner().GetComponent<Camera>();
  if (!IsActiveAndEnabled() || !camera) {
    throw InvalidOperationError("A movie capture must be enabled, and on a camera's object.");
  }

  const glm::ivec2 size = camera->PixelSize();
  const auto file = AppWide<CaptureStorage>().NewFile(outputFolder, outputSubFolder);
  _take =
      std::make_unique<Take>(*camera, file, MovieSettings{size.x, size.y, frameRate, quarterTurns});
  _lastFilePath = file;
  AppWide<AudioOutput>().OnMixed.Add(this, &MovieCapture::RecordSound);
  AppWide<FrameLoop>().On(Stage::EndOfFrame).Add(this, &MovieCapture::RecordFrame);
}

void MovieCapture::StopCapture() {
  const auto take = std::move(_take);
  if (!take) return;
  AppWide<AudioOutput>().OnMixed.Remove(this, &MovieCapture::RecordSound);
  AppWide<FrameLoop>().On(Stage::EndOfFrame).Remove(this, &MovieCapture::RecordFrame);
  Report(take->Finish(), _lastFilePath).Forget();
}

void MovieCapture::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("outputFolder", outputFolder);
  fields("outputSubFolder", outputSubFolder);
  fields("frameRate", frameRate);
  fields("quarterTurns", quarterTurns);
}

// An earlier handler of the same event may have stopped the capture, here and below.
void MovieCapture::RecordSound(std::span<const float> sound) {
  if (_take) _take->AddSound(sound);
}

void MovieCapture::RecordFrame() {
  if (!_take) return;
  _take->HasFailed() ? StopCapture() : _take->EndFrame();
}

Task<> MovieCapture::Report(Task<std::optional<std::string>> failure, std::filesystem::path file) {
  co_await OutliveScope();
  OnCompleted.Raise({std::move(file), co_await failure});
}

}  // namespace miravo
