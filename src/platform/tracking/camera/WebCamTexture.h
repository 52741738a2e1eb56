#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/pictures/Texture.h"
#include "platform/tracking/camera/ICameraSource.h"

namespace miravo::tracking {

/// A texture that shows a camera live. While it plays, it holds the camera open and takes its
/// camera's newest picture as each frame's input begins, so it shows what the tracker sees;
/// stopped, it keeps the last one. Until the first picture it is one transparent pixel. Grey
/// pictures become RGB, so that shaders see grey rather than red.
class WebCamTexture : public Texture {
 public:
  /// The phone's camera, `AppWide<CameraFrames>()`.
  WebCamTexture();
  /// The pictures that another mailbox receives. It must outlive the texture.
  explicit WebCamTexture(CameraFrames& frames);
  /// A camera of its own, which runs while the texture plays.
  explicit WebCamTexture(std::unique_ptr<ICameraSource> source);
  ~WebCamTexture() override;

  /// Also shows the newest picture at once, if there is one.
  void Play();
  void Stop();
  bool IsPlaying() const { return _isPlaying; }

 private:
  void TakeNewest();

  std::unique_ptr<ICameraSource> _source;
  std::unique_ptr<CameraFrames> _ownFrames;
  CameraFrames* _frames;
  /// Whether `_frames` is `AppWide<CameraFrames>()`.
  bool _isPhonesCamera = false;
  /// Of the picture shown; 0 before the first.
  uint64_t _shown = 0;
  bool _isPlaying = false;
};

}  // namespace miravo::tracking
