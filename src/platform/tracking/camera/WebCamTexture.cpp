/*
 * Copies a mailbox's newest camera picture into a texture at each frame's input stage. `Play`
 * opens the mailbox, starts the texture's own source if it has one, and registers `TakeNewest`
 * with the frame loop; `Stop` undoes this. `_shown` holds the number of the last picture taken, so
 * an unchanged mailbox costs no upload.
 */
#include "platform/tracking/camera/WebCamTexture.h"

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/tracking/camera/CameraFrame.h"

namespace miravo::tracking {

WebCamTexture::WebCamTexture() : WebCamTexture(AppWide<CameraFrames>()) {}

WebCamTexture::WebCamTexture(CameraFrames& frames)
    : Texture(1, 1), _frames(&frames), _isPhonesCamera(&frames == FindAppWide<CameraFrames>()) {}

WebCamTexture::WebCamTexture(std::unique_ptr<ICameraSource> source)
    : Texture(1, 1),
      _source(std::move(source)),
      _ownFrames(std::make_unique<CameraFrames>()),
      _frames(_ownFrames.get()) {}

WebCamTexture::~WebCamTexture() {
  // Members are destroyed in reverse order, the texture's own mailbox before the source, so the
  // source must stop putting frames in first.
  if (_source) _source->Stop();
  // The phone's camera may be gone already when the application ends; another mailbox outlives
  // the texture.
  if (_isPlaying && (!_isPhonesCamera || FindAppWide<CameraFrames>() == _frames)) _frames->Close();
}

void WebCamTexture::Play() {
  if (_isPlaying) return;
  _isPlaying = true;
  _frames->Open();
  if (_source) _source->Start(*_frames);
  AppWide<FrameLoop>().On(Stage::Input).Add(this, &WebCamTexture::TakeNewest);
  // Without this, a picture already waiting would show only at the next input stage.
  TakeNewest();
}

void WebCamTexture::Stop() {
  if (!_isPlaying) return;
  _isPlaying = false;
  AppWide<FrameLoop>().On(Stage::Input).Remove(this, &WebCamTexture::TakeNewest);
  if (_source) _source->Stop();
  _frames->Close();
}

void WebCamTexture::TakeNewest() {
  const auto frame = _frames->Latest();
  if (!frame || frame->number == _shown || frame->width <= 0 || frame->height <= 0) return;
  // Noted before the size check, so a frame that is too short throws once, not again in every
  // frame until the next arrives.
  _shown = frame->number;
  const PixelView pixels = PixelsOf(*frame);
  if (frame->pixels.size() < pixels.RowBytes() * frame->height) {
    throw ArgumentOutOfRangeError(miravo::Format("A camera frame of {0} × {1} has only {2} bytes.",
                                                 frame->width, frame->height,
                                                 frame->pixels.size()));
  }
  if (pixels.format != PixelFormat::R8) {
    SetPixels(pixels);
    return;
  }
  // `rgb` owns the converted pixels that the view points to, so it has to live until `SetPixels`
  // returns.
  const CameraImage rgb = FromDeviceFrame(*frame).image.ConvertedTo(ImagePixelFormat::Rgb888);
  SetPixels(PixelView{.data = rgb.Row(0),
                      .width = rgb.Width(),
                      .height = rgb.Height(),
                      .format = PixelFormat::Rgb8});
}

}  // namespace miravo::tracking
