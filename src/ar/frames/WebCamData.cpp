/*
 * Hands out the frames of a live camera texture as raw pixels in two ways: GetRawPixels draws the
 * frame into a temporary target and reads that back at once, while GetRawDataAsync awaits the
 * texture's own read-back. Both end in AsArgbWords, so callers get the same byte order from
 * either. Without a camera texture the sizes are 0 and the pixels empty.
 */
#include "ar/frames/WebCamData.h"

#include <utility>

#include "platform/render/drawing/Blit.h"
#include "platform/render/gl/GpuObject.h"
#include "platform/tracking/camera/WebCamTexture.h"

namespace miravo {
namespace {

/// RGBA bytes as 32-bit ARGB words in memory: blue, green, red, alpha.
RawPixels AsArgbWords(const Bitmap& rgba) {
  // The result shares ownership of this copy, so its data pointer stays valid after the bitmap is
  // gone.
  auto bytes = std::make_shared<std::vector<uint8_t>>(rgba.Bytes().begin(), rgba.Bytes().end());
  // The bytes 10, 20, 30, 40 (red, green, blue, alpha) become 30, 20, 10, 40.
  for (size_t at = 0; at + 3 < bytes->size(); at += 4) std::swap((*bytes)[at], (*bytes)[at + 2]);
  return {.owner = bytes, .data = bytes->data(), .count = bytes->size() / 4, .stride = 4};
}

}  // namespace

void WebCamData::Initialize() {
  webcamTexture = Make<tracking::WebCamTexture>();
  webcamTexture->Play();
}

void WebCamData::Dispose() {
  if (webcamTexture) webcamTexture->Stop();
  webcamTexture = nullptr;
  grabTexture = nullptr;
}

Ref<Texture> WebCamData::CameraTexture() { return webcamTexture; }

void WebCamData::SetCameraTexture(const Ref<Texture>& texture) {
  const auto live = texture.As<tracking::WebCamTexture>();
  if (!live) return;
  // Setting the texture already in use must not stop it, so only a different one is stopped.
  if (webcamTexture && webcamTexture != live) webcamTexture->Stop();
  webcamTexture = live;
  webcamTexture->Play();
}

int WebCamData::Width() { return webcamTexture ? webcamTexture->Width() : 0; }

int WebCamData::Height() { return webcamTexture ? webcamTexture->Height() : 0; }

RawPixels WebCamData::GetRawPixels() {
  if (!webcamTexture) return {};
  const int width = webcamTexture->Width();
  const int height = webcamTexture->Height();
  const TemporaryTexture copy(width, height, PixelFormat::Rgba8);
  // Declared after the copy, so that the target before is back before the copy goes to the pool.
  const ActiveTargetScope restore;
  ActiveTarget::Set(*copy);
  Blit(*webcamTexture, *ActiveTarget::Get());
  const Bitmap pixels = ActiveTarget::Get()->ReadPixels(PixelFormat::Rgba8);
  // The grab follows the camera's size.
  if (grabTexture) {
    grabTexture->SetPixels(pixels);
  } else {
    grabTexture = Make<Texture>(pixels);
  }
  return AsArgbWords(pixels);
}

Task<RawPixels> WebCamData::GetRawDataAsync() {
  if (!webcamTexture) co_return RawPixels{};
  Bitmap pixels;
  try {
    pixels = co_await webcamTexture->ReadPixelsAsync(PixelFormat::Rgba8);
  } catch (const CanceledError&) {
    // Cancellation passes through as it is, so that it is not reported as a graphics failure.
    throw;
  } catch (const Error&) {
    throw GraphicsError("Failed to readback webcam texture");
  }
  co_return AsArgbWords(pixels);
}

}  // namespace miravo
