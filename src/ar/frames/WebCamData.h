#pragma once

#include <vector>

#include "ar/frames/ICameraData.h"
#include "platform/inject/Service.h"

namespace miravo {

namespace tracking {
class WebCamTexture;
}

/// Frames of a live camera texture, by default the phone's camera.
///
/// Its raw pixels are copies taken through the GPU, as 32-bit ARGB words in the processor's byte
/// order (blue, green, red, alpha in memory), rows from the top down and packed.
class WebCamData : public Service<ICameraData, IInitializable, IDisposable> {
 public:
  /// Starts the phone's camera.
  void Initialize() override;
  /// Stops the camera and lets go of both textures.
  void Dispose() override;

  Ref<Texture> CameraTexture() override;
  /// Takes only a live camera texture; anything else, and none, is ignored. The one before stops,
  /// and the new one starts.
  void SetCameraTexture(const Ref<Texture>& texture);

  int Width() override;
  int Height() override;
  int BufferWidth() override { return Width(); }
  int BufferHeight() override { return Height(); }
  /// In pixels, which is the width.
  int BufferStride() override { return Width(); }
  /// Textures hold sRGB-encoded bytes, so the sRGB form.
  GraphicsFormat RawDataFormat() override { return GraphicsFormat::B8G8R8A8_SRGB; }
  /// Empty without a camera texture. Throws `GraphicsError` without a renderer.
  RawPixels GetRawPixels() override;
  /// Fails with "Failed to readback webcam texture" when the GPU cannot read it.
  Task<RawPixels> GetRawDataAsync() override;

 private:
  Ref<tracking::WebCamTexture> webcamTexture;
  /// Receives the copies, in the camera's size.
  Ref<Texture> grabTexture;
};

}  // namespace miravo
